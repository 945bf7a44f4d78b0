/*
 * Covers a level from the start of loading to the end of the count. init puts up an intro chosen
 * by level type, the background and the count effect, which reports back to this layer.
 * endLoading(false) clears the intro, fills the animation caches and sets m_ready; then the first
 * touch, or online VS by itself, goes through onStartEnterBtnClick to start the count and its
 * sounds. When the count reports its end, endPlayEffect tells the delegate and removes the layer.
 * The flags m_ready, m_counting and m_over keep these steps in order and stop repeats.
 */
#include "game/play/GameLoadingLayer.h"

#include "engine/actions/Blink.h"
#include "engine/actions/CallFuncActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "framework/AudioEngine.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "game/data/PlayerRecord.h"
#include "game/play/EffectFiles.h"
#include "game/play/GameBossLoadingEffect.h"
#include "game/play/GameCommonLoadingLayer.h"
#include "game/play/GameLoadingDelegate.h"
#include "game/play/GameLoadingEffect.h"
#include "game/play/GameReadyCountEffect.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace Corvale {
namespace {

// Level types of the world.
constexpr int kStoryLevel = 0;
constexpr int kCoinLevel = 1;
constexpr int kBossLevel = 2;
constexpr int kStoryNode = 5;
constexpr int kEndless = 6;
constexpr int kTwoPlayers = 7;
constexpr int kOnlineVs = 8;

constexpr AudioEngine::SoundId kTouchSound = 0;
constexpr AudioEngine::SoundId kCountSound = 501;
// Seconds between two count sounds: the three beats fall at 0, 0.67 and 1.34.
constexpr float kBeatLength = 0.67f;
constexpr float kBlinkLength = 0.8f;
constexpr int kIntroZ = 4;
constexpr int kBossIntroZ = 3;
constexpr int kCountZ = 3;

const engine::Color3B kThemeColours[8] = {{221, 66, 121}, {251, 226, 178}, {110, 233, 255}, {118, 55, 17},
                                          {38, 26, 109},  {210, 240, 185}, {117, 56, 34},   {221, 66, 121}};
// Indexed by chapter - 1 and used for the main map only: chapter 3 gives boss 6.
constexpr int kChapterBosses[8] = {4, 3, 6, 1, 2, 5, 7, 12};

void cacheArmature(const char* description, const char* name) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(description);
  // Made only to fill the caches.
  engine::Armature::create(name);
}

}  // namespace

// Level 1 reads entry 0 and level 8 entry 7; the check keeps the index inside the table.
engine::Color3B GameLoadingLayer::getTextColour(int bigLevel) {
  if (bigLevel < 1 || bigLevel > 8) return engine::Color3B(0, 0, 0);
  return kThemeColours[bigLevel - 1];
}

// The chapter is corrected before the map is looked at, so chapter 9 gives boss 4 on the main map
// and 101 in a side map.
int GameLoadingLayer::getBossIdOfChapter(int chapter, bool sideMap) {
  if (chapter < 1 || chapter > 8) {
    ENGINE_LOG_WARNING("GameLoadingLayer: chapter %d outside 1 to 8, showing chapter 1's boss", chapter);
    chapter = 1;
  }
  return sideMap ? 100 + chapter : kChapterBosses[chapter - 1];
}

GameLoadingLayer* GameLoadingLayer::create(LevelInfo::LevelType levelType, int bigLevel) {
  return engine::createRef<GameLoadingLayer>(levelType, bigLevel);
}

// The fields are set before the create calls because those read them: the intro takes its colour
// from m_bigLevel, the background its kind from m_levelType. The background is added after the
// intro but lies under it by its z of 0.
bool GameLoadingLayer::init(LevelInfo::LevelType levelType, int bigLevel) {
  if (!TouchLayer::init()) return false;
  m_countEffect = nullptr;
  m_loadingEffect = nullptr;
  m_bigLevel = bigLevel;
  m_levelType = levelType;
  m_touchCount = 0;
  createLoadingEffect(levelType);
  createLoadingBg();
  createReadyCount(levelType);
  if (AudioEngine* audio = AudioEngine::getSingletonPtr())
    audio->loadSound("sounds/GameStart321.wav", kCountSound);
  return true;
}

// An unlisted level type gets no intro; m_loadingEffect then stays null, which endLoading allows
// for.
void GameLoadingLayer::createLoadingEffect(LevelInfo::LevelType levelType) {
  m_ready = false;
  m_textColour = getTextColour(m_bigLevel);
  switch (levelType) {
    case kStoryLevel:
    case kEndless:
      m_loadingEffect = GameCommonLoadingLayer::createCommonLoadingAnimation(m_bigLevel, m_textColour);
      addChild(m_loadingEffect, kIntroZ);
      break;
    case kCoinLevel:
    case kStoryNode:
    case kTwoPlayers:
    case kOnlineVs:
      m_loadingEffect = GameLoadingEffect::create();
      addChild(m_loadingEffect, kIntroZ);
      break;
    case kBossLevel: {
      // The boss follows the record's own chapter, not the m_bigLevel passed to init. Without a
      // record the intro falls back to icon 1 and chapter 1 of the main map, which is boss 4.
      const bool record = PlayerRecord::isAvalible();
      const int icon = record ? PlayerRecord::getInstance().getIconId() : 1;
      const int chapter = record ? PlayerRecord::getInstance().bigLevel : 1;
      const bool sideMap = record && PlayerRecord::getInstance().divFlag == 1;
      // A plain node holds the picture and the loading sign together, so that endLoading can take
      // away the sign by its tag and leave the picture.
      m_loadingEffect = engine::Node::create();
      m_loadingEffect->addChild(
          GameBossLoadingEffect::create(icon, getBossIdOfChapter(chapter, sideMap), true, false, nullptr));
      m_loadingEffect->addChild(GameLoadingEffect::create(), 0, kBossLoadingSignTag);
      addChild(m_loadingEffect, kBossIntroZ);
      break;
    }
    default: break;
  }
}

void GameLoadingLayer::createLoadingBg() {
  engine::Sprite* background = m_levelType == kOnlineVs
                                   ? GameCommonLoadingLayer::createMutiPlayLoading()
                                   : GameCommonLoadingLayer::createCommonLoading(m_bigLevel);
  addChild(background, 0, kBackgroundTag);
}

// With this layer as its delegate, the effect's end arrives in endPlayEffect; without that the
// layer would never remove itself.
void GameLoadingLayer::createReadyCount(LevelInfo::LevelType levelType) {
  m_countEffect = GameReadyCountEffect::create(levelType);
  m_countEffect->setDelegate(this);
  addChild(m_countEffect, kCountZ);
}

void GameLoadingLayer::setDoubleClick(bool on, int side, float scale, float offset) {
  m_doubleClick = on;
  m_doubleSide = side;
  m_doubleScale = scale;
  m_doubleOffset = offset;
}

void GameLoadingLayer::setObjective(std::string* texts) {
  if (m_countEffect) m_countEffect->setObjective(texts);
}

// A repeated call does no harm to the display: the intro pointer is null by then, or the boss sign
// already gone, and an existing touch text is kept.
void GameLoadingLayer::endLoading(bool skip) {
  if (skip) return;
  if (m_loadingEffect) {
    if (m_levelType == kBossLevel) {
      // The versus picture stays until the count ends.
      m_loadingEffect->removeChildByTag(kBossLoadingSignTag);
    } else {
      m_loadingEffect->removeFromParentAndCleanup(true);
      m_loadingEffect = nullptr;
    }
  }
  cacheAnimation();
  // Must come before the online VS start below, as onStartEnterBtnClick returns at once while this
  // is false.
  m_ready = true;
  if (m_levelType == kOnlineVs) {
    onStartEnterBtnClick(nullptr);
    return;
  }
  if (m_touchText) return;
  m_touchText = ScaleLabelTTFHelper::create(
      LocaleManager::getLocalizedString("Touch any where to be continued"), "fzmmt", 28);
  m_touchText->setColor(m_textColour);
  // Half the scaled height is the y: a text 40 high at scale 0.5 is placed at y 10.
  m_touchText->setPosition(engine::Point(
      spDPhoneSize.width / 2, m_touchText->getContentSize().height * m_touchText->getScaleY() / 2));
  addChild(m_touchText);
  m_touchText->runAction(engine::RepeatForever::create(engine::Blink::create(kBlinkLength, 1)));
}

// Loads the sheets and armatures into the shared caches while the player still waits, so that the
// load does not fall into play.
void GameLoadingLayer::cacheAnimation() {
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("animation/Ani32_3.plist", "animation/Ani32_3.png");
  frames->addSpriteFramesWithFile("animation/M32_4Clean.plist");
  frames->addSpriteFramesWithFile("animation/Ani32_6.plist", "animation/Ani32_6.png");
  frames->addSpriteFramesWithFile("animation/Ani8_2.plist", "animation/Ani8_2.png");
  frames->addSpriteFramesWithFile("animation/Ani_thing_AppearsWay0.plist",
                                  "animation/Ani_thing_AppearsWay0.png");
  cacheArmature("animation/Ani_thing_AppearsWay.ExportJson", "Ani_thing_AppearsWay");
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      "animation/Ani32_3.png", "animation/Ani32_3.plist", "animation/Ani_Stage_TimeGold.ExportJson");
  engine::Armature::create("Ani_Stage_TimeSkills");
  cacheArmature("animation/Ani_thing_TimeGold.ExportJson", "Ani_thing_TimeGold");
  cacheArmature("animation/Ani_AddTimeSkills.ExportJson", "Ani_AddTimeSkills");
  frames->addSpriteFramesWithFile(localeAniFile("Ani8_1.plist"), localeAniFile("Ani8_1.png"));
  cacheArmature("animation/Ani_common_TargetBoard.ExportJson", "Ani_common_TargetBoard");
}

bool GameLoadingLayer::onTouchBegan(engine::Touch*) {
  if (!m_ready) return true;
  // Touches made before m_ready returned above and are not counted, so an early tap does not use
  // up the one that starts the count.
  if (++m_touchCount > 1) return true;
  AudioEngine::playSound(kTouchSound);
  // Removed, not stopped: a stopped blink would leave it as it was.
  if (m_touchText) {
    m_touchText->removeFromParentAndCleanup(true);
    m_touchText = nullptr;
  }
  onStartEnterBtnClick(nullptr);
  return true;
}

// Reached from a touch and from endLoading; m_counting lets only the first call that passes start
// the count, so the effect and its sounds never run twice.
void GameLoadingLayer::onStartEnterBtnClick(engine::Ref*) {
  if (!m_ready || m_countEffect == nullptr || m_counting) return;
  m_counting = true;
  m_countEffect->play();
  // Makes a new action at each call, so the sequence gets three separate ones instead of one
  // object used three times.
  auto beat = [this] { return engine::CallFunc::create(this, &GameLoadingLayer::playCountSound); };
  runAction(engine::Sequence::create(beat(), engine::DelayTime::create(kBeatLength), beat(),
                                     engine::DelayTime::create(kBeatLength), beat()));
}

void GameLoadingLayer::playCountSound() { AudioEngine::playSound(kCountSound); }

// Reports under another name are ignored. m_over is set before the delegate is called, so a second
// report, even one made during that call, does nothing.
void GameLoadingLayer::endPlayEffect(std::string name) {
  if (name != kGameReadyCountEffectBoundence || m_over) return;
  m_over = true;
  // Held, so that a delegate that removes the layer itself leaves it alive
  // until its own removal, the last thing it does.
  engine::RefGuard self(this);
  if (m_delegate) m_delegate->loadingOver();
  removeFromParentAndCleanup(true);
}

// Only passes the reward on; the count and the wait for a touch go on unchanged.
void GameLoadingLayer::onPlayVideoAdOK() {
  ENGINE_LOG_INFO("GameLoadingLayer::onPlayVideoAdOK");
  if (m_delegate) m_delegate->getGiftFromLoadingLayer();
}

// A failed request changes no state and the delegate is not told, so no gift is given.
void GameLoadingLayer::onVideoAdRequsetFailed() {
  ENGINE_LOG_INFO("GameLoadingLayer::onVideoAdRequsetFailed");
}

void GameLoadingLayer::onVideoAdViewClosed() { ENGINE_LOG_INFO("GameLoadingLayer::onVideoAdViewClosed"); }

}  // namespace Corvale
