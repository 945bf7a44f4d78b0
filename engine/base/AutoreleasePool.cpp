/*
 * Keeps pooled objects until a drain, and keeps the live pools on one process-wide stack whose
 * last entry is the current pool. Constructing a pool pushes it there; destroying it drains it and
 * takes it out.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {
namespace {

std::vector<AutoreleasePool*>& poolStack() {
  static std::vector<AutoreleasePool*> stack;
  return stack;
}

}  // namespace

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
  clear();
  auto& stack = poolStack();
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::clear() {
  std::vector<Ref*> drained;
  // Swapped out first: a release may run a destructor that autoreleases, and a push into m_objects
  // would invalidate this loop.
  drained.swap(m_objects);
  for (Ref* object : drained) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

AutoreleasePool& AutoreleasePool::current() {
  auto& stack = poolStack();
  if (stack.empty()) {
    // Never destroyed: objects still pooled at exit are the process's to reclaim.
    static AutoreleasePool* bottom = new AutoreleasePool();
    (void)bottom;
  }
  return *stack.back();
}

}  // namespace engine
