#pragma once

#include "engine/base/Assert.h"

namespace Corvale {

// One instance per type T, which derives from Singleton<T>. Constructing a T
// registers it and destroying it clears the slot; a second T while one lives,
// or getSingleton() while none does, stops the program with the expression,
// the file and the line.
//
// Users add a static create entry (the existing instance, else a new one) and
// a static destroy() that deletes the instance when there is one.
template <typename T>
class Singleton {
 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  static T& getSingleton() {
    ENGINE_ASSERT(ms_singleton);
    return static_cast<T&>(*ms_singleton);
  }
  static T* getSingletonPtr() { return static_cast<T*>(ms_singleton); }

 protected:
  // The base is kept, not a T: while this constructor runs the object is no
  // T yet, and a T with virtual functions may not be cast to before then.
  Singleton() {
    ENGINE_ASSERT(!ms_singleton);
    ms_singleton = this;
  }
  ~Singleton() {
    ENGINE_ASSERT(ms_singleton);
    ms_singleton = nullptr;
  }

 private:
  static inline Singleton* ms_singleton = nullptr;
};

}  // namespace Corvale
