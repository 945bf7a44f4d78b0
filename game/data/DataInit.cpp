#include "game/data/DataInit.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "framework/AudioEngine.h"
#include "framework/EntityInfo.h"
#include "framework/KeywordStringVerifier.h"
#include "framework/LocaleManager.h"
#include "framework/PackTextureInfoManager.h"
#include "framework/Protocol.h"
#include "framework/RandomHelpers.h"
#include "game/bosses/BossRandomAppearManager.h"
#include "game/data/BuffManager.h"
#include "game/data/BuiltInEntities.h"
#include "game/data/CharacterInfo.h"
#include "game/data/DivPointInfo.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/GameRecord.h"
#include "game/data/GlobalSchedule.h"
#include "game/data/GuideManager.h"
#include "game/data/LevelInfoManager.h"
#include "game/data/LevelTalkInfoManager.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SkillInfoManager.h"
#include "game/data/SoundTable.h"
#include "game/data/StoryManager.h"
#include "game/data/TipsManager.h"
#include "game/modes/MultiPlayDelegate.h"
#include "game/modes/MultiPlayerMatchKit.h"
#include "game/modes/Protocols.h"
#include "game/play/PicInfoManager.h"
#include "platform/AnalyticsKit.h"
#include "platform/SocialGameEngine.h"
#include "ui/ModuleUI.h"

bool Corvale::s_isLockGambling = true;

namespace {

InitStageFlags s_flags;

// True the first time only: the stage's once-only flag.
bool enterStage(bool& done) {
  if (done) return false;
  done = true;
  return true;
}

// The switches of initGame that exist so far, in the data init's order.
void readSwitches() {
  using Corvale::AnalyticsKit;
  namespace P = Corvale::OnlineParams;
  Corvale::extraTimeAfterVideo = Corvale::readExtraTimeAfterVideo();
  Corvale::missionShowPer = AnalyticsKit::getConfigInt(P::kMissionShowPercent);
  Corvale::setRebornRefill(AnalyticsKit::getConfigInt(P::kRebornAutoNum),
                           AnalyticsKit::getConfigInt(P::kRebornAutoCD));
  Corvale::SPPauseCount = AnalyticsKit::getConfigInt(P::kSPPauseCount);
}

}  // namespace

int Corvale::missionShowPer = Corvale::OnlineParams::kMissionShowPercent.defaultValue;
int Corvale::extraTimeAfterVideo = Corvale::OnlineParams::kExtraTimeAfterVideo.defaultValue;
int Corvale::SPPauseCount = Corvale::OnlineParams::kSPPauseCount.defaultValue;

void releaseCaches() {
  engine::AnimationCache::purgeSharedAnimationCache();
  engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
  engine::TextureCache::getInstance()->removeUnusedTextures();
}

void initConst() {
  using Corvale::AnalyticsKit;
  Corvale::FAST_BUY_COIN_K =
      static_cast<float>(AnalyticsKit::getConfigInt(Corvale::OnlineParams::kFastBuyK)) / 100.0f;
}

void loadLanguage() {
  // By the record's language: English, Simplified Chinese, Traditional Chinese.
  static const char* const kLocaleFiles[] = {"data/en.locale", "data/chs.locale", "data/cht.locale"};
  Corvale::LocaleManager* locale = Corvale::LocaleManager::getSingletonPtr();
  if (locale == nullptr || !Corvale::PlayerRecord::isAvalible()) return;
  const int language = Corvale::PlayerRecord::getInstance().language;
  // Any other language keeps the table already loaded.
  if (language < 0 || language > 2) return;
  locale->load(kLocaleFiles[language]);
}

void initGame() {
  if (!enterStage(s_flags.game)) return;
  ++s_flags.gameRuns;
  Corvale::AudioEngine::create();
  Corvale::SocialGameEngine::create();
  initConst();
  GlobalSchedule::start(1, 0);
  Corvale::CharacterInfo::load();
  Corvale::DivPointInfo::load();
  Corvale::SkillInfoManager::init();
  Corvale::SkillInfoManager::getSingleton().updateLockState();
  // Never destroyed; a later run of initGame in the same process finds it.
  Corvale::EntityInfoManager::create();
  setRandomSeedByTime();
  Corvale::PackTextureInfoManager::init();
  Corvale::KeywordStringVerifier::getInstance()->init();
  ENGINE_LOG_INFO("level table: %zu maps", Corvale::LevelInfoManager::init()->size());
  addEntity();
  // The story managers first: the talk tables hand them their stages.
  Corvale::GuideManager::init();
  Corvale::StoryManager::init();
  ENGINE_LOG_INFO("talk tables: %zu story talks",
                  Corvale::LevelTalkInfoManager::init()->getStoryTalks().size());
  // After the entity catalogue, whose frames give the kinds their sizes.
  Corvale::PicInfoManager::init();
  Corvale::TipsManager::init();
  Corvale::BuffManager::init();
  Corvale::BossRandomAppearManager::init();
  Corvale::GameAcitivityManager::init();
  Corvale::Protocols::initProtocols();
  Corvale::MultiPlayerMatchKit::init(2, 4, 0, new Corvale::MultiPlayDelegate());
  Corvale::ModuleUI::create();
  readSwitches();
  initSoundFromRecord();
}

void initTextureStage1() { enterStage(s_flags.textures[0]); }
void initTextureStage2() { enterStage(s_flags.textures[1]); }

void initTextureStage3() {
  initTextureStage2();
  enterStage(s_flags.textures[2]);
}

void initTextureStage4() {
  initTextureStage3();
  enterStage(s_flags.textures[3]);
}

void initAnimation() { enterStage(s_flags.animation); }
void initStaticUI() { enterStage(s_flags.staticUI); }

void destroyGame() {
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
  Corvale::BossRandomAppearManager::destroy();
  if (Corvale::GameRecord* record = Corvale::GameRecord::getSingletonPtr())
    record->getPlayerRecord().removeAllDelegate();
  Corvale::TipsManager::destroy();
  Corvale::ModuleUI::destroy();
  Corvale::GuideManager::destroy();
  Corvale::StoryManager::destroy();
  // Saves the player record on the way.
  Corvale::GameRecord::destroy();
  Corvale::MissionManager::destroy();
  Corvale::SkillInfoManager::destroy();
  Corvale::LevelTalkInfoManager::destroy();
  Corvale::LevelInfoManager::destroy();
  Corvale::PicInfoManager::destroy();
  Corvale::PackTextureInfoManager::destroy();
  Corvale::LocaleManager::destroy();
  Corvale::BuffManager::destroy();
  Corvale::MultiPlayerMatchKit::destroy();
  // The VS messages' prototypes.
  Corvale::Protocol::destroy();
  Corvale::AudioEngine::destroy();
  // Saves the activity state.
  Corvale::GameAcitivityManager::destroy();
}

const InitStageFlags& initStageFlags() { return s_flags; }

void resetInitStageFlags() { s_flags = InitStageFlags(); }
