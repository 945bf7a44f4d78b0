/*
 * Assembles the parts of a loading screen and returns them to the caller, keeping no state of its
 * own. The background comes as one sprite; title, tip and spinner come together under one node.
 * Both depend on the sign of the level, which picks the area they are laid out in, so the same
 * level should be passed for both.
 */
#include "game/play/GameCommonLoadingLayer.h"

#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/sprite/Sprite.h"
#include "framework/ScreenProfile.h"
#include "framework/TextureGlobals.h"
#include "framework/TextureHelpers.h"
#include "game/data/TipsManager.h"
#include "game/play/EffectFiles.h"
#include "game/play/GameResource.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace Corvale {
namespace {

constexpr float kTipWidth = 350;
constexpr float kTipFontSize = 18;
// The English title stands a little lower, so its fire is raised.
constexpr float kEnglishFireLift = 7;

// Width and height are scaled apart, so the picture covers the target exactly and may be
// distorted: 960 by 640 on a target of 480 by 360 gets 0.5 and 0.5625. A picture that cannot be
// created is replaced by an empty sprite, and a zero size is left unscaled to avoid dividing by
// zero.
engine::Sprite* coveringSprite(const std::string& file, const engine::Size& target) {
  engine::Sprite* sprite = createSpriteByFileName(file, DEFAULT_TEXTURE_16BIT_FORMAT_NO_ALPHA);
  if (sprite == nullptr) sprite = engine::Sprite::create();
  const engine::Size size = sprite->getContentSize();
  if (size.width > 0 && size.height > 0) {
    sprite->setScaleX(target.width / size.width);
    sprite->setScaleY(target.height / size.height);
  }
  sprite->setPosition(engine::Point(target.width / 2, target.height / 2));
  return sprite;
}

engine::Armature* playingArmature(const std::string& png, const std::string& plist, const std::string& json,
                                  const char* name, const char* movement) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(png, plist, json);
  engine::Armature* armature = engine::Armature::create(name);
  armature->getAnimation()->play(movement);
  armature->setScale(artScale);
  return armature;
}

}  // namespace

engine::Sprite* GameCommonLoadingLayer::createCommonLoading(int level) {
  if (level < 0) return coveringSprite("copyResLoad/frontPage.png", phoneSize);
  return coveringSprite(GameResource::getLevelBg(level), spDPhoneSize);
}

engine::Sprite* GameCommonLoadingLayer::createMutiPlayLoading() {
  return coveringSprite("Background/Level/space.jpg", spDPhoneSize);
}

engine::Node* GameCommonLoadingLayer::createCommonLoadingAnimation(int level, const engine::Color3B& colour) {
  engine::Node* node = engine::Node::create();
  // Must match the area createCommonLoading covers for the same level, or the parts would sit off
  // the background.
  const engine::Size size = level < 0 ? phoneSize : spDPhoneSize;
  if (level >= 0) createLoadingTitle(size, node);
  // Without a tips manager, or with an empty tip, no label is made and the rest is still built.
  const std::string tip = TipsManager::getSingletonPtr() ? TipsManager::getSingleton().getRandomTip() : "";
  if (!tip.empty()) {
    LabelTTF16Bit* label = ScaleLabelTTFHelper::create("", "fzmmt", kTipFontSize);
    ScaleLabelTTFHelper::setShrinkString(label, tip, kTipWidth);
    label->setColor(colour);
    label->setPosition(engine::Point(size.width / 2, size.height / 4));
    node->addChild(label);
  }
  createAnimation(size, node);
  return node;
}

void GameCommonLoadingLayer::createLoadingTitle(const engine::Size& size, engine::Node* node) {
  engine::Armature* title =
      playingArmature(localeAniFile("Ani8_5.png"), localeAniFile("Ani8_5.plist"),
                      localeAniFile("Ani_title.ExportJson"), "Ani_title", "Ani_title_play");
  title->setPosition(engine::Point(size.width / 2, size.height / 2));
  engine::Armature* fire = playingArmature("animation/Ani8_2.png", "animation/Ani8_2.plist",
                                           "animation/Ani_Fire.ExportJson", "Ani_Fire", "Ani_Fire_play");
  // Sizes are multiplied by artScale because getContentSize leaves out the scale that
  // playingArmature has set.
  const engine::Size t = title->getContentSize() * artScale;
  const engine::Size f = fire->getContentSize() * artScale;
  const float lift = recordLanguage() == 0 ? kEnglishFireLift : 0;
  // Puts the fire near the title's lower right corner. With a shown title of 200 by 100 and a fire
  // of 40 by 60, it stands 95 right of the centre and 4 above it, before the lift.
  fire->setPosition(engine::Point(size.width / 2 + t.width / 2 - f.width / 8,
                                  size.height / 2 - t.height / 2 + f.height * 0.9f + lift));
  // Added first so that the title is drawn over the fire.
  node->addChild(fire);
  node->addChild(title);
}

void GameCommonLoadingLayer::createAnimation(const engine::Size& size, engine::Node* node) {
  engine::Sprite* plate = spriteOrEmpty("UI/p32/pic_loading.png");
  plate->setScale(artScale);
  engine::Armature* spinner =
      playingArmature("animation/Ani8_2.png", "animation/Ani8_2.plist",
                      "animation/ani_common_Loading.ExportJson", "ani_common_Loading", "ani_common_Loading");
  const engine::Size p = plate->getContentSize() * artScale;
  // With a width of 480 and a plate 100 wide, the plate is centred at 360 and the spinner at 420,
  // just to the right of the plate's edge at 410.
  plate->setPosition(engine::Point(size.width - p.width - 20, p.height / 2));
  spinner->setPosition(engine::Point(size.width - p.width / 2 - 10, p.height / 2));
  node->addChild(plate);
  node->addChild(spinner);
}

}  // namespace Corvale
