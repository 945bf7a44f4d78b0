/*
 * Brings the game's data layer up and takes it down. initGame creates the managers in an order
 * where later ones use earlier ones, then copies the online switches into the globals defined here
 * and corrects the record's revive countdown. initResource follows with sounds, textures and the
 * two lasting panels. Flags in s_flags make each guarded stage run once; destroyGame does not
 * clear them, so a restart in the same process also needs resetInitStageFlags before initGame does
 * anything.
 */
#include "game/data/DataInit.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "framework/AudioEngine.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "framework/EntityInfo.h"
#include "framework/KeywordStringVerifier.h"
#include "framework/LocaleManager.h"
#include "framework/PackTextureInfoManager.h"
#include "framework/Protocol.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "game/bosses/BossRandomAppearManager.h"
#include "game/data/AdHelper.h"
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
#include "game/data/StoreItemInfo.h"
#include "game/data/StoryManager.h"
#include "game/data/TipsManager.h"
#include "game/modes/MultiPlayDelegate.h"
#include "game/modes/MultiPlayerMatchKit.h"
#include "game/modes/Protocols.h"
#include "game/panels/PlayerEditUI.h"
#include "game/panels/ShopUI.h"
#include "game/play/PicInfoManager.h"
#include "platform/AnalyticsKit.h"
#include "platform/SocialGameEngine.h"
#include "ui/ModuleUI.h"

// Locked at start; initConst can open it but does not lock it again.
bool Corvale::s_isLockGambling = true;

namespace {

InitStageFlags s_flags;

// True the first time only: the stage's once-only flag.
bool enterStage(bool& done) {
  // The flag is set before the stage does its work, so a nested call returns at once and a stage
  // that stops halfway is not repeated.
  if (done) return false;
  done = true;
  return true;
}

// One line per manager initGame makes, so a run's log shows their order.
void made(const char* manager) { ENGINE_LOG_INFO("data init: %s", manager); }

// The switches of initGame, in the order of the switch table.
void readSwitches() {
  using namespace Corvale;
  namespace P = OnlineParams;
  SPShowAtLevelCard = AnalyticsKit::getConfigFlag(P::kSPShowAtLevelCard);
  SPShowAtPauseUI = AnalyticsKit::getConfigFlag(P::kSPShowAtPauseUI);
  SPShowAtEndFrame = AnalyticsKit::getConfigFlag(P::kSPShowAtEndFrame);
  // AdHelper asks AnalyticsKit for these two values itself, so changing the globals does not alter
  // its ad cadence.
  SPMaxShow = AnalyticsKit::getConfigInt(P::kSPMaxShow);
  SPMinShow = AnalyticsKit::getConfigInt(P::kSPMinShow);
  SPPauseLevel = AnalyticsKit::getConfigInt(P::kSPPauseLevel);
  SPPauseCount = AnalyticsKit::getConfigInt(P::kSPPauseCount);
  RateLevel = AnalyticsKit::getConfigInt(P::kRateLevel);
  RateDeltaDay = AnalyticsKit::getConfigInt(P::kRateDeltaDay);
  ShareDeltaDay = AnalyticsKit::getConfigInt(P::kShareDeltaDay);
  extraTimeAfterVideo = readExtraTimeAfterVideo();
  YoukuVideoURL = AnalyticsKit::getConfigString(P::kYoukuVideoURL);
  levelUpGetCoinK = AnalyticsKit::getConfigInt(P::kLevelUpGetCoinK);
  stageClearGetCoinK = AnalyticsKit::getConfigInt(P::kStageClearGetCoinK);
  missionShowPer = AnalyticsKit::getConfigInt(P::kMissionShowPercent);
  VSlevelUpK = AnalyticsKit::getConfigInt(P::kVSlevelUpK);
  VSwinFindObjNum = AnalyticsKit::getConfigInt(P::kVSwinFindObjNum);
  RechargeDeltaDay = AnalyticsKit::getConfigInt(P::kRechargeDeltaDay);
  // The checked setter keeps 3 and 300 for a negative count or a period below 1.
  setRebornRefill(AnalyticsKit::getConfigInt(P::kRebornAutoNum),
                  AnalyticsKit::getConfigInt(P::kRebornAutoCD));
  EnableSocial = AnalyticsKit::getConfigFlag(P::kEnableSocialBind);
}

// The record was built before the online revive period was known: take the
// stored countdown again, a never-stored one as the online period, and cut a
// longer one to it.
void reloadRebornCountdown() {
  if (!Corvale::PlayerRecord::isAvalible()) return;
  Corvale::PlayerRecord& record = Corvale::PlayerRecord::getInstance();
  record.loadRebornTime();
  // With a period of 300, a stored 900 becomes 300 while a stored 120 stays.
  if (record.rebornCountdown > Corvale::rebornCDTime) record.rebornCountdown = Corvale::rebornCDTime;
}

}  // namespace

namespace Corvale {
namespace P = OnlineParams;
// These values hold until readSwitches runs: the flags are off and the numbers carry the parameter
// table's defaults, so code that reads them earlier still finds a usable number.
bool SPShowAtLevelCard = false;
bool SPShowAtPauseUI = false;
bool SPShowAtEndFrame = false;
int SPMaxShow = P::kSPMaxShow.defaultValue;
int SPMinShow = P::kSPMinShow.defaultValue;
int SPPauseLevel = P::kSPPauseLevel.defaultValue;
int SPPauseCount = P::kSPPauseCount.defaultValue;
int RateLevel = P::kRateLevel.defaultValue;
int RateDeltaDay = P::kRateDeltaDay.defaultValue;
int ShareDeltaDay = P::kShareDeltaDay.defaultValue;
int extraTimeAfterVideo = P::kExtraTimeAfterVideo.defaultValue;
std::string YoukuVideoURL;
int levelUpGetCoinK = P::kLevelUpGetCoinK.defaultValue;
int stageClearGetCoinK = P::kStageClearGetCoinK.defaultValue;
int missionShowPer = P::kMissionShowPercent.defaultValue;
int VSlevelUpK = P::kVSlevelUpK.defaultValue;
int VSwinFindObjNum = P::kVSwinFindObjNum.defaultValue;
int RechargeDeltaDay = P::kRechargeDeltaDay.defaultValue;
bool EnableSocial = false;
// Filled by initConst, so it is known well before the switches are read.
std::string CV2_APP_URL;

// Copied from the constant in AdHelper; readSwitches does not change it.
int SPShowLevel = AdHelper::kSPShowLevel;
// Both positions depend on the screen size and mean nothing until initConst has run.
engine::Rect CARD_RECT;
engine::Point FOREST_CLOUD_POS;
}  // namespace Corvale

// The order matters: animations hold sprite frames and frames hold textures, so clearing from the
// top down lets each later step find entries that have just become unused.
void releaseCaches() {
  engine::AnimationCache::purgeSharedAnimationCache();
  engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
  engine::TextureCache::getInstance()->removeUnusedTextures();
}

void initConst() {
  using namespace Corvale;
  // phoneSize must be set by now. At 480 x 320 the card starts at (140, 105) and the cloud sits at
  // (0, 280).
  const float w = phoneSize.width;
  const float h = phoneSize.height;
  // A 400 x 320 card at half size, centred 25 points above the screen centre.
  CARD_RECT = engine::Rect(w / 2 - 100, h / 2 - 55, 200, 160);
  FOREST_CLOUD_POS = engine::Point(0, h - 40);
  // The online value is in hundredths: 150 gives a factor of 1.5.
  FAST_BUY_COIN_K = static_cast<float>(AnalyticsKit::getConfigInt(OnlineParams::kFastBuyK)) / 100.0f;
  CV2_APP_URL = AnalyticsKit::getConfigString(OnlineParams::kCV2StoreURL);
  // The lucky-spin reward stores 10 there.
  if (getConfigInt(ConfigKeys::kSlotMachineUnlock) == 10) s_isLockGambling = false;
}

void loadLanguage() {
  // By the record's language: English, Simplified Chinese, Traditional Chinese.
  static const char* const kLocaleFiles[] = {"data/en.locale", "data/chs.locale", "data/cht.locale"};
  Corvale::LocaleManager* locale = Corvale::LocaleManager::getSingletonPtr();
  // Without a locale manager or a record this quietly does nothing, so both must exist before the
  // language can take effect.
  if (locale == nullptr || !Corvale::PlayerRecord::isAvalible()) return;
  const int language = Corvale::PlayerRecord::getInstance().language;
  // Any other language keeps the table already loaded.
  if (language < 0 || language > 2) return;
  // The range test above keeps the index inside the array; language 1 loads data/chs.locale.
  locale->load(kLocaleFiles[language]);
}

void initGame() {
  if (!enterStage(s_flags.game)) return;
  // Counts only the calls that got past the flag.
  ++s_flags.gameRuns;
  Corvale::AudioEngine::create();
  made("AudioEngine");
  Corvale::SocialGameEngine::create();
  made("SocialGameEngine");
  initConst();
  GlobalSchedule::start(1, 0);
  made("GlobalSchedule");
  Corvale::CharacterInfo::load();
  Corvale::DivPointInfo::load();
  Corvale::SkillInfoManager::init();
  made("SkillInfoManager");
  Corvale::StoreItemInfo::load();
  Corvale::SkillInfoManager::getSingleton().updateLockState();
  // Never destroyed; a later run of initGame in the same process finds it.
  Corvale::EntityInfoManager::create();
  made("EntityInfoManager");
  setRandomSeedByTime();
  Corvale::PackTextureInfoManager::init();
  made("PackTextureInfoManager");
  Corvale::KeywordStringVerifier::getInstance()->init();
  made("KeywordStringVerifier");
  // The init call sits inside the log's arguments, so removing this log line would also remove the
  // creation of the level manager.
  ENGINE_LOG_INFO("level table: %zu maps", Corvale::LevelInfoManager::init()->size());
  made("LevelInfoManager");
  Corvale::TipsManager::init();
  made("TipsManager");
  // Needs the registry created above and the atlas pictures in it; a twin made before its source
  // would stay empty.
  addEntity();
  // The story managers first: the talk tables hand them their stages.
  Corvale::GuideManager::init();
  made("GuideManager");
  Corvale::StoryManager::init();
  made("StoryManager");
  // As with the level table, this log line also creates the manager.
  ENGINE_LOG_INFO("talk tables: %zu story talks",
                  Corvale::LevelTalkInfoManager::init()->getStoryTalks().size());
  made("LevelTalkInfoManager");
  // After the entity catalogue, whose frames give the kinds their sizes.
  Corvale::PicInfoManager::init();
  made("PicInfoManager");
  Corvale::BuffManager::init();
  made("BuffManager");
  Corvale::BossRandomAppearManager::init();
  made("BossRandomAppearManager");
  Corvale::GameAcitivityManager::init();
  made("GameAcitivityManager");
  Corvale::Protocols::initProtocols();
  // The new delegate is passed straight on and no pointer to it is kept here, so nothing in this
  // function can free it later.
  Corvale::MultiPlayerMatchKit::init(2, 4, 0, new Corvale::MultiPlayDelegate());
  made("MultiPlayerMatchKit");
  Corvale::ModuleUI::create();
  made("ModuleUI");
  // On the first run the managers above are built while the switch globals still hold their
  // defaults; a manager that needs an online value during its init cannot take it from those
  // globals.
  readSwitches();
  // Follows readSwitches, which supplies the revive period that the countdown is cut to.
  reloadRebornCountdown();
  initSoundFromRecord();
}

// The texture stages load nothing themselves; they only mark that they were reached.
void initTextureStage1() { enterStage(s_flags.textures[0]); }
void initTextureStage2() { enterStage(s_flags.textures[1]); }

void initTextureStage3() {
  initTextureStage2();
  enterStage(s_flags.textures[2]);
}

// Each call runs the stage before it first, down to stage 2. Calling this alone marks stages 2, 3
// and 4 but not stage 1.
void initTextureStage4() {
  initTextureStage3();
  enterStage(s_flags.textures[3]);
}

void initAnimation() { enterStage(s_flags.animation); }
void initStaticUI() {
  if (!enterStage(s_flags.staticUI)) return;
  // Both panels live for the run and hear every record change.
  Corvale::PlayerEditUI* profile = Corvale::PlayerEditUI::getInstance();
  profile->setMissionUI();
  Corvale::ShopUI* shop = Corvale::ShopUI::getInstance();
  // Without a record the panels exist but are not registered, and since the flag is already set a
  // later call does not add them.
  if (!Corvale::PlayerRecord::isAvalible()) return;
  Corvale::PlayerRecord::getInstance().addDelegate(profile);
  Corvale::PlayerRecord::getInstance().addDelegate(shop);
}

// Of the texture stages only the first runs here; 2 to 4 wait for their own calls.
void initResource() {
  initSoundStage1();
  initSoundStage2();
  initSoundStage3();
  initSoundStage4();
  initTextureStage1();
  initStaticUI();
}

void destroyGame() {
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
  // Its destructor writes the boss countdown to the config store.
  Corvale::BossRandomAppearManager::destroy();
  // The delegates go before the interface and the record are destroyed, so that the save made on
  // the way out no longer reaches a panel.
  if (Corvale::GameRecord* record = Corvale::GameRecord::getSingletonPtr())
    record->getPlayerRecord().removeAllDelegate();
  Corvale::ModuleUI::destroy();
  Corvale::TipsManager::destroy();
  Corvale::GuideManager::destroy();
  Corvale::StoryManager::destroy();
  // Saves the player record on the way.
  Corvale::GameRecord::destroy();
  // After the record, which needs the missions while it lives.
  Corvale::MissionManager::destroy();
  Corvale::SkillInfoManager::destroy();
  Corvale::LevelTalkInfoManager::destroy();
  Corvale::LevelInfoManager::destroy();
  Corvale::PicInfoManager::destroy();
  Corvale::PackTextureInfoManager::destroy();
  // initGame does not create this one itself, so a restart has to provide it again before
  // loadLanguage can work.
  Corvale::LocaleManager::destroy();
  Corvale::BuffManager::destroy();
  Corvale::MultiPlayerMatchKit::destroy();
  // The VS messages' prototypes.
  Corvale::Protocol::destroy();
  Corvale::AudioEngine::destroy();
  // Saves the activity state.
  Corvale::GameAcitivityManager::destroy();
}

// The reference is to the live flags, so a caller that keeps it sees later stages being marked.
const InitStageFlags& initStageFlags() { return s_flags; }

// Forgets which stages ran, and the run count with them, but destroys no manager; for a full
// restart call destroyGame as well.
void resetInitStageFlags() { s_flags = InitStageFlags(); }
