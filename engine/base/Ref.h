#pragma once

#include <memory>
#include <new>
#include <utility>

namespace engine {

// Intrusive reference count for every engine object. Game thread only: worker
// threads never create, retain or release a Ref.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  // Frees the object when the count reaches zero.
  void release();
  // Hands one reference to the current autorelease pool; released at its drain.
  Ref* autorelease();
  unsigned getReferenceCount() const { return m_referenceCount; }

  // Shared flag that reads false once the object is destroyed (WeakRef uses it).
  std::shared_ptr<const bool> aliveFlag() const;

 protected:
  Ref() = default;

 private:
  unsigned m_referenceCount = 1;
  mutable std::shared_ptr<bool> m_alive;
};

// The `create` pattern: allocate, init(args...); a false init frees the object
// and answers null, otherwise the object comes back autoreleased.
template <class T, class... Args>
T* createRef(Args&&... args) {
  T* object = new (std::nothrow) T();
  if (object == nullptr) return nullptr;
  if (!object->init(std::forward<Args>(args)...)) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

// Retains for the length of a scope: keeps a target alive through a call that
// may drop the last other reference to it.
class RefGuard {
 public:
  explicit RefGuard(Ref* ref) : m_ref(ref) {
    if (m_ref) m_ref->retain();
  }
  ~RefGuard() {
    if (m_ref) m_ref->release();
  }
  RefGuard(const RefGuard&) = delete;
  RefGuard& operator=(const RefGuard&) = delete;

 private:
  Ref* m_ref;
};

}  // namespace engine
