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
    return *ms_singleton;
  }
  static T* getSingletonPtr() { return ms_singleton; }

 protected:
  Singleton() {
    ENGINE_ASSERT(!ms_singleton);
    ms_singleton = static_cast<T*>(this);
  }
  ~Singleton() {
    ENGINE_ASSERT(ms_singleton);
    ms_singleton = nullptr;
  }

 private:
  static inline T* ms_singleton = nullptr;
};

}  // namespace Corvale
