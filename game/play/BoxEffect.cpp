/*
 * Shows a chest opening in place of a picture and passes the result to the world. init picks the
 * art by the big level's colour, fits the chest to the picture's sprite and hides that sprite.
 * When the opening movement completes, animationEvent hands the world the chest's pose, the
 * content and the picture, then takes the whole node away.
 */
#include "game/play/BoxEffect.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/sprite/Sprite.h"
#include "game/play/GameWorld.h"
#include "game/play/PicObject.h"
#include "game/play/ShitEffect.h"

namespace Corvale {
namespace {

constexpr const char* kOpen = "Ani_TreasureChest";
constexpr float kOpenSpeed = 0.5f;

struct ChestArt {
  const char* png;
  const char* plist;
  const char* description;
  const char* armature;
};

// Indexed by colour - 1, which is why init turns colour 0 away first.
const ChestArt kChestArt[] = {
    {"animation/Ani8_4.png", "animation/Ani8_4.plist", "animation/two_1.ExportJson", "two_1"},
    {"animation/Ani8_6.png", "animation/Ani8_6.plist", "animation/two_2.ExportJson", "two_2"},
    {"animation/Ani8_7.png", "animation/Ani8_7.plist", "animation/two_3.ExportJson", "two_3"},
};

}  // namespace

BoxEffect* BoxEffect::create(const engine::Point& point, PicObject* picture, GameWorld* world, int content) {
  return engine::createRef<BoxEffect>(point, picture, world, content);
}

bool BoxEffect::init(const engine::Point& point, PicObject* picture, GameWorld* world, int content) {
  if (!engine::Node::init()) return false;
  const int colour = effectColorOfBigLevel(GameWorld::getBigLevel());
  if (colour == 0) {
    ENGINE_LOG_ERROR("chest: no colour for big level %d", GameWorld::getBigLevel());
    return false;
  }
  const ChestArt& art = kChestArt[colour - 1];
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(art.png, art.plist, art.description);
  m_armature = engine::Armature::create(art.armature);
  m_armature->getAnimation()->setMovementEventCallFunc(this, &BoxEffect::animationEvent);
  m_armature->getAnimation()->setSpeedScale(kOpenSpeed);
  m_armature->getAnimation()->play(kOpen, 0);
  // A null picture or one without a sprite is accepted: the chest then keeps its own scale and
  // rotation.
  engine::Sprite* sprite = picture != nullptr ? picture->getSprite() : nullptr;
  const engine::Size box = m_armature->getBoundingBoxInArmature().size;
  // The size test avoids a division by zero. The larger ratio makes the chest cover the picture
  // both ways: a 120 x 60 sprite under a 100 x 100 chest gives max(1.2, 0.6) = 1.2, a chest of 120
  // x 120.
  if (sprite != nullptr && box.width > 0 && box.height > 0) {
    const engine::Rect shown = sprite->boundingBox();
    m_armature->setScale(std::max(shown.size.width / box.width, shown.size.height / box.height));
    m_armature->setRotation(sprite->getRotation());
    sprite->setVisible(false);
  }
  m_armature->setPosition(point);
  addChild(m_armature);
  m_picture = picture;
  m_world = world;
  m_content = content;
  return true;
}

void BoxEffect::animationEvent(engine::Armature*, engine::MovementEventType kind, const std::string& name) {
  if (kind != engine::kMovementComplete || name != kOpen || m_armature == nullptr) return;
  // Removing the node below may drop its last reference; the guard keeps it alive until this
  // function returns.
  engine::RefGuard keep(this);
  PicObject* picture = m_picture;
  if (m_world != nullptr) {
    const engine::Sprite* sprite = picture != nullptr ? picture->getSprite() : nullptr;
    // The sprite's unscaled height, or 0 without a sprite; the scales passed beside it are the
    // chest's.
    const float height = sprite != nullptr ? sprite->getContentSize().height : 0.0f;
    m_world->endOpenBoxEffect(m_armature->getPosition(), m_armature->getRotation(), m_armature->getScaleX(),
                              m_armature->getScaleY(), height, m_content, picture);
    // Cleared between the two calls: isOpening still matches the picture while the world takes the
    // content, and no longer does when the picture is released.
    m_picture = nullptr;
    // A bomb content keeps the picture locked under the bomb, which takes it off.
    if (m_content != 3) m_world->releaseEffectPicture(picture);
  }
  // Covers the path without a world, where nothing above has cleared it.
  m_picture = nullptr;
  m_armature->removeFromParentAndCleanup(true);
  m_armature = nullptr;
  removeFromParentAndCleanup(true);
}

}  // namespace Corvale
