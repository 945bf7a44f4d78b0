/*
 * Runs a broom sweep and reports its two moments to the owner. init builds a hidden smog and a
 * hidden broom and starts only the smog. update polls their frames each tick: the smog's frame
 * starts the broom, and the broom's frame calls dirtEnd. The broom's completion event calls
 * animationEnd and schedules the node's removal. Two flags make sure each polled step happens once
 * per sweep.
 */
#include "game/play/CleanEffect.h"

#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "framework/ScreenProfile.h"
#include "game/data/StoryManager.h"
#include "game/play/GameWorld.h"

namespace Corvale {
namespace {
constexpr const char* kSmog = "Ani_magic_smog";
constexpr const char* kBroom = "AnimPropsBroom";
constexpr int kBroomStartFrame = 4;
constexpr int kDirtEndFrame = 71;
constexpr float kSmogScale = 0.5f;
// Seconds between the broom's end and the node's removal, which keeps the removal out of the
// broom's own event callback.
constexpr float kLeaveDelay = 0.02f;

bool isEnd(engine::MovementEventType kind) {
  return kind == engine::kMovementComplete || kind == engine::kMovementLoopComplete;
}
}  // namespace

CleanEffect* CleanEffect::create(engine::Node* owner, const engine::Point& point) {
  return engine::createRef<CleanEffect>(owner, point);
}

bool CleanEffect::init(engine::Node* owner, const engine::Point& point) {
  if (!engine::Node::init()) return false;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("animation/M32_4Clean.plist");
  auto* files = engine::ArmatureDataManager::getInstance();
  files->addArmatureFileInfo("animation/Ani_magic_smog.ExportJson");
  files->addArmatureFileInfo("animation/AnimPropsBroom.ExportJson");

  // The smog is never shown: its frames only time the broom.
  m_smog = engine::Armature::create(kSmog);
  m_smog->getAnimation()->play(kSmog);
  m_smog->setScale(kSmogScale);
  m_smog->setPosition(point);
  addChild(m_smog, 1);
  m_smog->setVisible(false);
  m_smog->getAnimation()->setMovementEventCallFunc(this, &CleanEffect::animationSmogEvent);

  m_broom = engine::Armature::create(kBroom);
  m_broom->setScale(artScale);
  m_broom->setPosition(point);
  addChild(m_broom, 1);
  m_broom->setVisible(false);
  m_broom->getAnimation()->setMovementEventCallFunc(this, &CleanEffect::animationCleanEvent);

  m_point = point;
  m_owner = owner;
  m_broomStarted = false;
  m_dirtEnded = false;
  // Without the per-frame update nothing would read the smog's frame and the broom would never
  // start.
  scheduleUpdate();
  return true;
}

void CleanEffect::playCleanAnimation() {
  m_dirtEnded = false;
  m_broom->setVisible(true);
  m_broom->getAnimation()->play(kBroom);
}

// The frames are compared with >= because a long tick can skip some: a smog going from frame 3 to
// 6 still starts the broom. The flags then keep the following ticks from repeating the step.
void CleanEffect::update(float) {
  if (m_smog->getAnimation()->getCurrentFrameIndex() >= kBroomStartFrame && !m_broomStarted) {
    m_broomStarted = true;
    playCleanAnimation();
  }
  if (m_broomStarted && m_broom->getAnimation()->getCurrentFrameIndex() >= kDirtEndFrame && !m_dirtEnded) {
    m_dirtEnded = true;
    dirtEnd();
  }
}

// The smog's end reports nothing; by itself it neither starts the broom nor removes the node.
void CleanEffect::animationSmogEvent(engine::Armature* armature, engine::MovementEventType kind,
                                     const std::string&) {
  if (!isEnd(kind)) return;
  armature->getAnimation()->stop();
  armature->setVisible(false);
}

// The owner is told first, while the node is still in its layer; polling stops next, and the
// removal comes last.
void CleanEffect::animationCleanEvent(engine::Armature* armature, engine::MovementEventType kind,
                                      const std::string&) {
  if (!isEnd(kind)) return;
  armature->getAnimation()->stop();
  armature->setVisible(false);
  animationEnd();
  // A finished sweep leaves rather than piling up hidden in its layer.
  unscheduleUpdate();
  scheduleOnce(&CleanEffect::leave, kLeaveDelay);
}

void CleanEffect::leave(float) { removeFromParentAndCleanup(true); }

// An owner that is not a GameWorld is ignored here. A subclass with another kind of owner can
// override this and animationEnd, and reach it through getOwner.
void CleanEffect::dirtEnd() {
  if (auto* world = dynamic_cast<GameWorld*>(m_owner)) world->endAllDirtEffect();
}

// The world clears its broom before the tutorial's story is shown. Without a StoryManager the
// sweep ends with no story.
void CleanEffect::animationEnd() {
  auto* world = dynamic_cast<GameWorld*>(m_owner);
  if (world == nullptr) return;
  world->clearBroom();
  const StoryManager* story = StoryManager::getSingletonPtr();
  if (story != nullptr && story->getMode() == STORY_MODE_TUTORIAL) world->showStory();
}

}  // namespace Corvale
