/*
 * Shows a dirt blot as a chain of armature movements. The big level picks a colour, the colour
 * picks the art, and init starts the first movement at the given point. From there animationEvent
 * drives the blot: the end of the third movement gives the picture back to the world, and the end
 * of the movement named "end" leads through endOver to the world's removal of the blot.
 */
#include "game/play/ShitEffect.h"

#include "engine/base/Log.h"
#include "engine/effects/ArmatureDataManager.h"
#include "framework/RandomHelpers.h"
#include "game/play/GameWorld.h"
#include "game/play/MyArmature.h"

namespace Corvale {
namespace {

constexpr float kEndDelay = 0.02f;

struct DirtArt {
  const char* png;
  const char* plist;
  const char* description;
  const char* armature;
};

const DirtArt kDirtArt[] = {
    {"animation/Ani32_4.png", "animation/Ani32_4.plist", "animation/BianBian_1.ExportJson", "BianBian_1"},
    {"animation/Ani32_2.png", "animation/Ani32_2.plist", "animation/BianBian_2.ExportJson", "BianBian_2"},
    {"animation/Ani32_5.png", "animation/Ani32_5.plist", "animation/BianBian_3.ExportJson", "BianBian_3"},
};

}  // namespace

int effectColorOfBigLevel(int bigLevel) {
  // One entry per big level: level 4 reads index 3 and gets colour 3, which is kDirtArt[2]. The 0
  // given outside 1 to 8 is refused by createArmatureFromColor, so such a blot fails to
  // initialise.
  static const int kColours[] = {2, 3, 1, 3, 1, 2, 3, 2};
  if (bigLevel < 1 || bigLevel > 8) return 0;
  return kColours[bigLevel - 1];
}

ShitEffect* ShitEffect::create(const engine::Point& point, float seconds, PicObject* picture,
                               GameWorld* world) {
  return engine::createRef<ShitEffect>(point, seconds, picture, world);
}

ShitEffect* ShitEffect::create(const engine::Point& point, float seconds, int colour) {
  return engine::createRef<ShitEffect>(point, seconds, colour);
}

bool ShitEffect::createArmatureFromColor(int colour) {
  if (colour < 1 || colour > 3) {
    ENGINE_LOG_ERROR("dirt: no colour %d", colour);
    return false;
  }
  const DirtArt& art = kDirtArt[colour - 1];
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(art.png, art.plist, art.description);
  m_armature = MyArmature::create(art.armature);
  return m_armature != nullptr;
}

bool ShitEffect::init(const engine::Point& point, float seconds, int colour) {
  if (!engine::Node::init() || !createArmatureFromColor(colour)) return false;
  m_armature->getAnimation()->setMovementEventCallFunc(this, &ShitEffect::animationEvent);
  m_armature->getAnimation()->play("Animation1");
  m_armature->setScale(getRandomInt(5, 8) / 10.0f);
  m_armature->setPosition(point);
  m_position = point;
  m_duration = seconds;
  m_armature->setDelayTime(seconds);
  addChild(m_armature);
  return true;
}

bool ShitEffect::init(const engine::Point& point, float seconds, PicObject* picture, GameWorld* world) {
  m_picture = picture;
  // The world is stored only after this succeeds, so a blot that could not be built is not
  // announced through addShit.
  if (!init(point, seconds, effectColorOfBigLevel(GameWorld::getBigLevel()))) return false;
  m_world = world;
  if (m_world != nullptr) m_world->addShit();
  return true;
}

void ShitEffect::animationEvent(engine::Armature*, engine::MovementEventType kind, const std::string& name) {
  if (kind != engine::kMovementComplete || m_armature == nullptr) return;
  if (name == "Animation1") {
    m_armature->getAnimation()->play("Animation1_Copy1");
  } else if (name == "Animation1_Copy1") {
    m_armature->getAnimation()->play("Animation1_Copy1_Copy1");
  } else if (name == "Animation1_Copy1_Copy1") {
    m_armature->setBlendEnable(true);
    // The field is cleared before the call, so the picture is handed over once and the blot keeps
    // no pointer to an object the world deletes.
    PicObject* picture = m_picture;
    m_picture = nullptr;
    if (m_world != nullptr) m_world->releaseEffectPicture(picture);
  } else if (name == "end") {
    // The short wait moves the blot's removal out of the armature's callback, which is still
    // running here.
    scheduleOnce(&ShitEffect::endOver, kEndDelay);
  }
}

void ShitEffect::endOver(float) {
  if (m_world != nullptr) m_world->endShitEffcet(this);
}

void ShitEffect::pause() {
  if (m_armature == nullptr) return;
  m_armature->getAnimation()->pause();
  m_armature->setBlendEnable(false);
}

void ShitEffect::resume() {
  if (m_armature == nullptr) return;
  m_armature->getAnimation()->resume();
  m_armature->setBlendEnable(true);
}

void ShitEffect::endPlay() {
  if (m_armature == nullptr) return;
  m_armature->removeFromParentAndCleanup(true);
  // The armature is gone with its parent's hold on it; the null makes pause, resume,
  // animationEvent and a second endPlay return early.
  m_armature = nullptr;
}

}  // namespace Corvale
