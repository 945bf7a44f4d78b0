/*
 * Plays a single burst at a point. init fails if the armature cannot be made; otherwise the burst
 * starts at once, and its completion event removes the armature and leaves the node empty. No one
 * is told of the end.
 */
#include "game/play/DispearEffect.h"

#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "framework/ScreenProfile.h"

namespace Corvale {
namespace {
constexpr const char* kBurst = "Ani_thing_AppearsWay";
}  // namespace

DispearEffect* DispearEffect::create(const engine::Point& point) {
  return engine::createRef<DispearEffect>(point);
}

bool DispearEffect::init(const engine::Point& point) {
  if (!engine::Node::init()) return false;
  // Its frame list is loaded by the level's loading layer.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      "animation/Ani_thing_AppearsWay.ExportJson");
  m_armature = engine::Armature::create(kBurst);
  if (m_armature == nullptr) return false;
  m_armature->getAnimation()->play(kBurst, 0);
  m_armature->setScale(artScale);
  m_armature->setPosition(point);
  addChild(m_armature);
  m_armature->getAnimation()->setMovementEventCallFunc(this, &DispearEffect::animationEvent);
  return true;
}

void DispearEffect::animationEvent(engine::Armature* armature, engine::MovementEventType kind,
                                   const std::string&) {
  // Once the member is null, the comparison also turns away a late event from the removed
  // armature.
  if (kind != engine::kMovementComplete || armature != m_armature) return;
  // The delivery holds the armature through this call.
  m_armature->removeFromParentAndCleanup(true);
  m_armature = nullptr;
}

}  // namespace Corvale
