/*
 * Marks a picture in two stages. EyePicObjUpEffect plays the eye armature over the picture, and
 * its completion event creates one EyePicObjDownEffect, which spins a ring there and makes the
 * picture's sprite wiggle. Both stages copy the sprite's size and position once, in init, and do
 * not follow it afterwards.
 */
#include "game/play/EyePicObjEffect.h"

#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/sprite/Sprite.h"
#include "game/play/GameWorld.h"
#include "game/play/PicObject.h"
#include "game/play/ScrollLayer.h"

namespace Corvale {
namespace {
constexpr const char* kEye = "AnimEyeSkill";
constexpr float kRingTurn = 0.8f;
constexpr float kWiggleStep = 0.05f;
constexpr float kWiggleAngle = 5.0f;

// Content size times scale, with rotation left out, so a tilted picture measures the same as an
// upright one.
engine::Size displayedSize(const engine::Node* node) {
  return engine::Size(node->getContentSize().width * node->getScaleX(),
                      node->getContentSize().height * node->getScaleY());
}
}  // namespace

EyePicObjUpEffect* EyePicObjUpEffect::create(GameWorld* world, PicObject* picture) {
  return engine::createRef<EyePicObjUpEffect>(world, picture);
}

bool EyePicObjUpEffect::init(GameWorld* world, PicObject* picture) {
  if (!engine::Node::init() || picture == nullptr || picture->getSprite() == nullptr) return false;
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      "animation/AnimEyeSkill0.png", "animation/AnimEyeSkill0.plist", "animation/AnimEyeSkill.ExportJson");
  engine::Armature* armature = engine::Armature::create(kEye);
  armature->getAnimation()->play(kEye, 0);
  armature->getAnimation()->setMovementEventCallFunc(this, &EyePicObjUpEffect::animationEndEvent);
  // Fitted to the picture's larger side.
  const engine::Node* sprite = picture->getSprite();
  const engine::Size shown = displayedSize(sprite);
  const engine::Size own = armature->getContentSize();
  // A 200 x 100 picture under a 100 x 100 eye takes the width branch and scale 2. Equal sides go
  // by width too, and an armature with a zero side keeps its scale.
  if (shown.height > shown.width) {
    if (own.height > 0) armature->setScale(shown.height / own.height);
  } else if (own.width > 0) {
    armature->setScale(shown.width / own.width);
  }
  // The sprite's position is in its parent's space, so this node must be placed in a matching
  // space for the eye to land on the picture.
  armature->setPosition(sprite->getPosition());
  addChild(armature);
  m_world = world;
  m_picture = picture;
  return true;
}

void EyePicObjUpEffect::animationEndEvent(engine::Armature*, engine::MovementEventType kind,
                                          const std::string&) {
  // The second test keeps a repeated completion from making another ring.
  if (kind != engine::kMovementComplete || m_downEffect != nullptr) return;
  m_downEffect = EyePicObjDownEffect::create(m_world, m_picture);
  if (m_downEffect == nullptr) return;
  // The ring goes into the scroll layer and not under this node, so removing the eye does not
  // remove it.
  if (m_world != nullptr && m_world->getScrollLayer() != nullptr)
    m_world->getScrollLayer()->addChild(m_downEffect, 11);
}

EyePicObjDownEffect* EyePicObjDownEffect::create(GameWorld* world, PicObject* picture) {
  return engine::createRef<EyePicObjDownEffect>(world, picture);
}

bool EyePicObjDownEffect::init(GameWorld*, PicObject* picture) {
  if (!engine::Node::init() || picture == nullptr || picture->getSprite() == nullptr) return false;
  engine::Sprite* picSprite = picture->getSprite();
  engine::Sprite* ring = engine::Sprite::create("UI/p32/Pic_Eyeskills_Lightswitch.png");
  // Checked before any action is started, so a failed ring leaves the picture still.
  if (ring == nullptr) return false;
  // Fitted to the picture's smaller side and a tenth larger.
  const engine::Size shown = displayedSize(picSprite);
  const engine::Size own = ring->getContentSize();
  // A 200 x 100 picture with a 50 x 50 ring goes by height: 100 / 50 = 2, and the extra tenth
  // makes 2.2, a ring of 110 x 110. A ring with a zero side falls back to 1.
  float scale = 1.0f;
  if (shown.height > shown.width) {
    if (own.width > 0) scale = shown.width / own.width;
  } else if (own.height > 0) {
    scale = shown.height / own.height;
  }
  ring->setScale(scale * 1.1f);
  ring->setPosition(picSprite->getPosition());
  addChild(ring);
  ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(kRingTurn, 360.0f)));
  // The steps turn the sprite to +5, 0, -5 and back to 0 degrees in 0.2 s; they add up to zero, so
  // the angle does not drift. The action belongs to the picture's sprite, so removing this effect
  // does not stop it.
  picSprite->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::RotateBy::create(kWiggleStep, kWiggleAngle),
                               engine::RotateBy::create(kWiggleStep, -kWiggleAngle),
                               engine::RotateBy::create(kWiggleStep, -kWiggleAngle),
                               engine::RotateBy::create(kWiggleStep, kWiggleAngle))));
  return true;
}

}  // namespace Corvale
