/*
 * Plays a bomb's armature and keeps the world in step with it. Both init overloads go through
 * createBombFormColor, which picks the art and hooks animationBombEvent to the armature. From then
 * on the movement events drive the bomb: the end of the begin movement starts the cycle, the end
 * of the cycle gives up the picture, and the end of "end" schedules the removal. The sounds run on
 * a separate timer. A bomb made without a world passes through the same handler but skips the
 * calls to the world.
 */
#include "game/play/BombEffect.h"

#include "engine/actions/CallFuncActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "framework/AudioEngine.h"
#include "framework/ScreenProfile.h"
#include "game/data/StoryManager.h"
#include "game/play/GameWorld.h"
#include "game/play/MyArmature.h"
#include "game/play/ShitEffect.h"

namespace Corvale {
namespace {

constexpr float kEndDelay = 0.02f;
// Seconds from the fuse sound to the explosion sound, counted by the node's own action and not by
// the armature's movements.
constexpr float kFuseLength = 0.7f;
constexpr AudioEngine::SoundId kFuseSound = 509;
constexpr AudioEngine::SoundId kExplodeSound = 510;
constexpr const char* kBegin = "Ani_Bombprops_Begin";
constexpr const char* kCycle = "Ani_Bombprops_Cycle";

struct BombArt {
  const char* png;
  const char* plist;
  const char* description;
  const char* armature;
};

// Indexed by colour - 1, so the order of the rows is the order of colours 1 to 3.
const BombArt kBombArt[] = {
    {"animation/Ani8_4.png", "animation/Ani8_4.plist", "animation/ZaDan_1.ExportJson", "ZaDan_1"},
    {"animation/Ani8_6.png", "animation/Ani8_6.plist", "animation/ZaDan_2.ExportJson", "ZaDan_2"},
    {"animation/Ani8_7.png", "animation/Ani8_7.plist", "animation/ZaDan_3.ExportJson", "ZaDan_3"},
};

}  // namespace

BombEffect* BombEffect::create(const engine::Point& point, float seconds, PicObject* picture,
                               GameWorld* world, float angle, int kind) {
  return engine::createRef<BombEffect>(point, seconds, picture, world, angle, kind);
}

BombEffect* BombEffect::create(const engine::Point& point, float seconds, float angle, int colour) {
  return engine::createRef<BombEffect>(point, seconds, angle, colour);
}

// The range check protects the table lookup: colour 3 reads row 2, the last one. On false the bomb
// is not built, and both init overloads fail with it.
bool BombEffect::createBombFormColor(int colour, float seconds, const engine::Point& point, float angle) {
  if (colour < 1 || colour > 3) {
    ENGINE_LOG_ERROR("bomb: no colour %d", colour);
    return false;
  }
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("animation/Ani32_7.plist",
                                                                   "animation/Ani32_7.png");
  const BombArt& art = kBombArt[colour - 1];
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(art.png, art.plist, art.description);
  m_armature = MyArmature::create(art.armature);
  if (m_armature == nullptr) return false;
  m_armature->getAnimation()->setMovementEventCallFunc(this, &BombEffect::animationBombEvent);
  m_armature->getAnimation()->play(kBegin, 1);
  // The larger of the two fitted scales, both artScale.
  m_armature->setScale(artScale);
  m_armature->setPosition(point);
  m_armature->setRotation(angle);
  // The given seconds go to the armature alone; the timing of the sounds does not depend on them.
  m_armature->setDelayTime(seconds);
  addChild(m_armature);
  m_position = point;
  return true;
}

// The colour comes from the current big level, so a level whose colour lies outside 1..3 fails
// before any sound is queued.
bool BombEffect::init(const engine::Point& point, float seconds, PicObject* picture, GameWorld* world,
                      float angle, int) {
  if (!engine::Node::init()) return false;
  if (!createBombFormColor(effectColorOfBigLevel(GameWorld::getBigLevel()), seconds, point, angle))
    return false;
  m_picture = picture;
  m_world = world;
  runAction(engine::Sequence::create(engine::CallFunc::create(this, &BombEffect::playClick),
                                     engine::DelayTime::create(kFuseLength),
                                     engine::CallFunc::create(this, &BombEffect::playExplode)));
  return true;
}

// World and picture stay null here, so the bomb never asks to be removed and its owner has to do
// it. Of the two sounds only the fuse is played.
bool BombEffect::init(const engine::Point& point, float seconds, float angle, int colour) {
  if (!engine::Node::init() || !createBombFormColor(colour, seconds, point, angle)) return false;
  playClick();
  return true;
}

void BombEffect::playClick() { AudioEngine::playSound(kFuseSound); }

void BombEffect::playExplode() { AudioEngine::playSound(kExplodeSound); }

// Both completion kinds count as an end. The null check drops events that arrive after endPlay.
void BombEffect::animationBombEvent(engine::Armature*, engine::MovementEventType kind,
                                    const std::string& name) {
  if ((kind != engine::kMovementComplete && kind != engine::kMovementLoopComplete) || m_armature == nullptr)
    return;
  if (name == kBegin) {
    m_armature->getAnimation()->play(kCycle, 1);
    m_storyTold = false;
  } else if (name == kCycle) {
    // The cycle can complete more than once; the flag lets only the first completion since the
    // begin movement show the story.
    if (StoryManager::currentMode() == STORY_MODE_TUTORIAL && !m_storyTold) {
      m_storyTold = true;
      if (m_world != nullptr) m_world->showStory();
    }
    m_armature->setBlendEnable(true);
    // The member is cleared before the world is called, so getPicture already returns null during
    // that call and a later completion cannot release the same picture twice.
    PicObject* picture = m_picture;
    m_picture = nullptr;
    if (m_world != nullptr) m_world->releaseEffectPicture(picture);
  } else if (name == "end") {
    // The short delay moves the removal out of the armature's own event delivery.
    scheduleOnce(&BombEffect::endOver, kEndDelay);
  }
}

void BombEffect::endOver(float) {
  if (m_world != nullptr) m_world->removeBomb(this);
}

// Halts the armature's animation only; the sound sequence and a scheduled endOver are not touched
// here.
void BombEffect::pause() {
  if (m_armature != nullptr) m_armature->getAnimation()->pause();
}

void BombEffect::resume() {
  if (m_armature != nullptr) m_armature->getAnimation()->resume();
}

// The pointer is cleared because the armature was a child and is gone; pause, resume and the event
// handler then do nothing. The world is not told, and the picture pointer is left as it was.
void BombEffect::endPlay() {
  removeAllChildrenWithCleanup(true);
  m_armature = nullptr;
}

}  // namespace Corvale
