/*
 * Plays a bean animation that starts at a given point and rises as it plays, then drops the
 * armature once the movement reports its first completion.
 */
#include "game/play/LuckyStar.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "framework/ScreenProfile.h"

namespace Corvale {
namespace {
constexpr const char* kBean = "Ani_LuckyBean";
constexpr float kRise = 40.0f;
constexpr float kRiseLength = 0.05f;
}  // namespace

LuckyStar* LuckyStar::create(const engine::Point& point, float angle) {
  return engine::createRef<LuckyStar>(point, angle);
}

bool LuckyStar::init(const engine::Point& point, float) {
  if (!engine::Node::init()) return false;
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      "animation/Ani8_2.png", "animation/Ani8_2.plist", "animation/Ani_LuckyBean.ExportJson");
  engine::Armature* armature = engine::Armature::create(kBean);
  // Registered before play, so that no event of the movement can go by unheard.
  armature->getAnimation()->setMovementEventCallFunc(this, &LuckyStar::animationSwitchEvent);
  addChild(armature);
  armature->setScale(artScale);
  armature->setPosition(point);
  armature->getAnimation()->play(kBean);
  // MoveTo takes an absolute target, hence the sum: a bean placed at (100, 200) ends at (100,
  // 240).
  armature->runAction(engine::EaseElasticIn::create(
      engine::MoveTo::create(kRiseLength, engine::Point(point.x, point.y + kRise))));
  return true;
}

void LuckyStar::animationSwitchEvent(engine::Armature* armature, engine::MovementEventType kind,
                                     const std::string&) {
  // Other events, such as the start, must not clear the node. A completed loop counts as the end
  // too, so looping data plays through just once.
  if (kind != engine::kMovementComplete && kind != engine::kMovementLoopComplete) return;
  // The delivery holds the armature through this call.
  armature->getAnimation()->stop();
  removeAllChildrenWithCleanup(true);
}

}  // namespace Corvale
