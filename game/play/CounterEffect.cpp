/*
 * Plays the "three" armature above a point and tells the delegate when it has ended. init starts
 * "Action0", and the completion of that movement removes the armature and sends the report. The
 * node itself stays with its parent.
 */
#include "game/play/CounterEffect.h"

#include <algorithm>

#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "game/play/GameEffectDelegate.h"

namespace Corvale {
namespace {
constexpr float kBox = 140.0f;
constexpr float kRaise = 20.0f;
}  // namespace

CounterEffect* CounterEffect::create(const engine::Point& point, GameEffectDelegate* delegate) {
  return engine::createRef<CounterEffect>(point, delegate);
}

bool CounterEffect::init(const engine::Point& point, GameEffectDelegate* delegate) {
  if (!engine::Node::init()) return false;
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("effect/three.png", "effect/three.plist",
                                                                  "effect/three.ExportJson");
  m_armature = engine::Armature::create("three");
  m_armature->getAnimation()->setMovementEventCallFunc(this, &CounterEffect::animationEvent);
  m_armature->getAnimation()->play("Action0");
  const engine::Size size = m_armature->getBoundingBoxInArmature().size;
  // The larger ratio makes both sides at least kBox: a 70 x 100 armature gets max(2, 1.4) = 2 and
  // shows as 140 x 200. An empty box keeps the scale it has.
  if (size.width > 0 && size.height > 0)
    m_armature->setScale(std::max(kBox / size.width, kBox / size.height));
  m_armature->setPosition(engine::Point(point.x, point.y + kRaise));
  addChild(m_armature);
  m_delegate = delegate;
  return true;
}

void CounterEffect::animationEvent(engine::Armature*, engine::MovementEventType kind,
                                   const std::string& name) {
  if ((kind != engine::kMovementComplete && kind != engine::kMovementLoopComplete) || m_armature == nullptr)
    return;
  // This movement leads on to "BoxEnd", whose own end matches neither branch and so reports
  // nothing.
  if (name == "Counter") {
    m_armature->getAnimation()->play("BoxEnd", 0);
  } else if (name == "Action0") {
    m_armature->removeFromParentAndCleanup(true);
    // Cleared before the delegate is called, so getArmature returns null by then and later events
    // are dropped.
    m_armature = nullptr;
    if (m_delegate != nullptr) m_delegate->endPlayEffect(kCounterEffectEnd);
  }
}

}  // namespace Corvale
