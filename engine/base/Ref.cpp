/*
 * Counts references from 1 at creation and deletes the object at zero; both count changes assert
 * that it is still held.
 */
#include "engine/base/Ref.h"

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() {
  if (m_alive) *m_alive = false;
}

void Ref::retain() {
  ENGINE_ASSERT(m_referenceCount > 0);
  ++m_referenceCount;
}

void Ref::release() {
  ENGINE_ASSERT(m_referenceCount > 0);
  if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::current().addObject(this);
  return this;
}

std::shared_ptr<const bool> Ref::aliveFlag() const {
  // Made on first request, so objects nobody watches pay no allocation.
  if (!m_alive) m_alive = std::make_shared<bool>(true);
  return m_alive;
}

}  // namespace engine
