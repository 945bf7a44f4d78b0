#pragma once

#include <memory>

#include "engine/base/Ref.h"

namespace engine {

// Does not own; get() reads null once the object has been destroyed.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) { reset(object); }  // NOLINT: implicit by design
  void reset(T* object = nullptr) {
    m_object = object;
    m_alive = object ? object->aliveFlag() : nullptr;
  }
  T* get() const { return m_alive && *m_alive ? m_object : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* m_object = nullptr;
  std::shared_ptr<const bool> m_alive;
};

}  // namespace engine
