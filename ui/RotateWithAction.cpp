/*
 * Wraps another action and derives the target's rotation from the movement that action produces.
 * Timing belongs to the inner action: step drives it directly and isDone asks it, while the base
 * class only receives its duration. The delegate hears of the end through isDone, so someone must
 * keep polling it.
 */
#include "ui/RotateWithAction.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kPi = 3.14159f;
constexpr float kTurn = 45;
}  // namespace

RotateWithAction* RotateWithAction::create(engine::ActionInterval* inner, RotationDelegate* delegate) {
  return engine::createRef<RotateWithAction>(inner, delegate);
}

bool RotateWithAction::init(engine::ActionInterval* inner, RotationDelegate* delegate) {
  if (inner == nullptr) {
    ENGINE_LOG_WARNING("RotateWithAction: no inner action");
    return false;
  }
  m_delegate = delegate;
  setInnerAction(inner);
  return initWithDuration(inner->getDuration());
}

RotateWithAction::~RotateWithAction() {
  if (m_inner) m_inner->release();
}

void RotateWithAction::setInnerAction(engine::ActionInterval* inner) {
  if (inner == m_inner) return;
  // Retained before the old action is released, in case the old one holds the last reference to
  // the new.
  if (inner) inner->retain();
  if (m_inner) m_inner->release();
  m_inner = inner;
}

void RotateWithAction::startWithTarget(engine::Node* target) {
  m_rotationTarget = target;
  engine::ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RotateWithAction::step(float dt) {
  if (!m_rotationTarget) return;
  const engine::Point p0 = m_rotationTarget->getPosition();
  m_inner->step(dt);
  const engine::Point p1 = m_rotationTarget->getPosition();
  const float dx = p1.x - p0.x;
  const float dy = p1.y - p0.y;
  // atan covers only -90 to 90 degrees, so leftward steps get another 180. A step of (3, 3) gives
  // 45 and a rotation of 90; (-3, 3) gives -45 + 180 = 135 and a rotation of 180.
  float angle = dx != 0 ? std::atan(dy / dx) / kPi * 180 : (dy > 0 ? 90.0f : -90.0f);
  if (dx < 0) angle += 180;
  m_rotationTarget->setRotation(angle + kTurn);
}

void RotateWithAction::stop() {
  m_inner->stop();
  engine::ActionInterval::stop();
}

bool RotateWithAction::isDone() {
  if (!m_inner->isDone()) return false;
  // Asked again after completion, the delegate is not told twice.
  if (!m_told) {
    m_told = true;
    if (m_delegate) m_delegate->endAction(m_rotationTarget);
  }
  return true;
}

engine::Action* RotateWithAction::copyWithZone() {
  auto* inner = dynamic_cast<engine::ActionInterval*>(m_inner->copyWithZone());
  // The copy has its own inner action but shares the delegate, and will tell it again on its own
  // completion.
  return create(inner, m_delegate);
}
