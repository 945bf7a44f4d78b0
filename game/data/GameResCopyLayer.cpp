/*
 * Runs the first scene: it shows the front page, copies the resources archive when that is needed,
 * loads the game in stages and then opens the next screen. init() creates the managers and the
 * record and chooses where to begin; after that update() does one step per frame according to
 * m_state: 0 copies, 1 runs the init stages, 2 hands over. Small steps let the progress bar be
 * redrawn in between. The daily reward state is settled here as well, before any other screen
 * opens.
 */
#include "game/data/GameResCopyLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ZipArchiveReader.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "framework/DeviceServices.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "framework/TextureGlobals.h"
#include "game/data/DataInit.h"
#include "game/data/GameRecord.h"
#include "game/data/LevelRequest.h"
#include "game/data/MissionManager.h"
#include "game/data/SoundTable.h"
#include "game/frontend/MainMenuState.h"
#include "game/panels/ResultLayer.h"
#include "platform/HostBridge.h"
#include "ui/ScaleLabelTTFHelper.h"

// Set by decideDailyReward: 4 when the last claim is too recent, 3 when a reward can be claimed.
int dailyRewardState = 0;

namespace Corvale {

engine::Scene* GameResCopyLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (GameResCopyLayer* layer = create()) scene->addChild(layer);
  return scene;
}

GameResCopyLayer* GameResCopyLayer::create() { return engine::createRef<GameResCopyLayer>(); }

bool GameResCopyLayer::init() {
  if (!engine::Layer::init()) return false;
  setTextureGlobalsForMemory(getDeviceMemorySize());
  m_totalSize = 0;

  // The order matters: loadLanguage() picks its table by the record's language, so the record
  // comes first, and buildFrontPage() shows localized text, so it comes after both. The missions
  // are read from file only once the record exists.
  LocaleManager::init();
  MissionManager::init();
  GameRecord::create();
  MissionManager::getSingleton().loadMissionInfoFromFile();
  loadLanguage();

  buildFrontPage();
  m_state = 0;
  m_stage = 0;
  m_packageArchive = engine::FileUtils::getInstance()->getPackageReader();
  m_copying = false;
  startCopyUnlessReady();
  m_percent = 0;
  m_copied = 0;
  decideDailyReward();
  scheduleUpdate();
  return true;
}

void GameResCopyLayer::buildFrontPage() {
  const float w = phoneSize.width;
  const float h = phoneSize.height;
  engine::Sprite* page = engine::Sprite::create("copyResLoad/frontPage.png");
  const engine::Size pageSize = page->getContentSize();
  // The larger ratio makes the page cover the whole screen, cutting off what sticks out. A 320x480
  // page on a 768x1024 screen has ratios 2.4 and 2.13 and is scaled by 2.4.
  if (pageSize.width > 0 && pageSize.height > 0)
    page->setScale(std::max(w / pageSize.width, h / pageSize.height));
  page->setPosition(w / 2, h / 2);
  addChild(page);

  m_label = ScaleLabelTTFHelper::create(LocaleManager::getLocalizedString(kCopyText), "fzmmt", 20);
  m_label->setColor(engine::Color3B(36, 72, 97));
  m_label->setPosition(w / 2, h / 4);
  addChild(m_label);

  engine::Sprite* frame = engine::Sprite::create("copyResLoad/exp2.png");
  frame->setScale(0.5f);
  frame->setPosition(w / 2, h / 6);
  addChild(frame);
  // Fills from left to right.
  m_progressBar = engine::ProgressTimer::create(engine::Sprite::create("copyResLoad/exp1.png"));
  m_progressBar->setType(engine::ProgressTimer::Type::Bar);
  m_progressBar->setMidpoint(engine::Point(0, 1));
  m_progressBar->setBarChangeRate(engine::Point(1, 0));
  const engine::Size frameSize = frame->getContentSize();
  // Measured in the frame's own unscaled size, because the bar becomes its child and takes on the
  // 0.5 scale from it.
  m_progressBar->setPosition(frameSize.width / 2, frameSize.height / 2);
  frame->addChild(m_progressBar);
  setPercentage(0);
}

// Sets the starting state: a ready archive goes straight to the init stages, anything else stays
// in state 0 with m_copying set. Without a package the copy still "starts" with size 0, and the
// first copyStep() ends it, so the scene moves on.
void GameResCopyLayer::startCopyUnlessReady() {
  // The package entry, named in full also when the package lacks it.
  const std::string entry = std::string(engine::FileUtils::s_packageRoot) + engine::FileUtils::s_archiveName;
  if (m_packageArchive != nullptr && m_packageArchive->isCopyReady(entry, kReadyEntry)) {
    m_state = 1;
    showInitText();
    ENGINE_LOG_INFO("first scene: the resources archive is ready, no copy");
    return;
  }
  m_totalSize = startArchiveCopy(entry);
  m_copying = true;
  ENGINE_LOG_INFO("first scene: copying %s, %llu bytes", entry.c_str(),
                  static_cast<unsigned long long>(m_totalSize));
}

std::uint64_t GameResCopyLayer::startArchiveCopy(const std::string& entry) {
  if (m_packageArchive == nullptr) {
    ENGINE_LOG_ERROR("first scene: no package is open, so %s cannot be copied", entry.c_str());
    return 0;
  }
  return m_packageArchive->startSaveInsideZipToWriteablePath(entry, kCopyChunk);
}

int GameResCopyLayer::copyArchiveChunk() {
  // 0 also means "no more data" to copyStep(), so a missing reader ends the copy instead of
  // waiting forever.
  return m_packageArchive != nullptr ? m_packageArchive->progressSaveInsideZipToWriteablePath() : 0;
}

void GameResCopyLayer::endArchiveCopy() {
  if (m_packageArchive != nullptr) m_packageArchive->endSaveInsideZipToWriteablePath();
}

void GameResCopyLayer::decideDailyReward() {
  const int r = rewardTimeOut(getConfigString(ConfigKeys::kDailyRewardClaimTime));
  if (r == 0) {
    dailyRewardState = 4;
    return;
  }
  // A result of 2 breaks the streak and starts the day index again at 0; a result of 1 keeps the
  // index, and both allow a claim.
  if (r == 2) saveConfigInt(ConfigKeys::kDailyRewardDayIndex, 0);
  dailyRewardState = 3;
}

// Returns 0 when it is too early for a new claim, 1 when the streak goes on and 2 when it is
// broken or the text does not parse. Within a month whole hours are compared: after a claim on day
// 3 at 22h, day 4 at 21h is 23 hours and gives 0, day 4 at 22h is 24 and gives 1, day 5 at 22h is
// 48 and gives 2. A claim on 31 January seen on 1 February gives 1.
int GameResCopyLayer::rewardTimeOut(const std::string& claimTime) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(claimTime.c_str(), "%4d:%2d:%2d:%2d:%2d:%2d", &year, &month, &day, &hour, &minute,
                  &second) != 6)
    return 2;
  int nowYear = 0, nowMonth = 0, nowDay = 0, nowHour = 0, nowMinute = 0, nowSecond = 0;
  GetNowTime(nowYear, nowMonth, nowDay, nowHour, nowMinute, nowSecond);
  if (year != nowYear) return 2;
  if (month == nowMonth) {
    const int d = std::abs((day * 24 + hour) - (nowDay * 24 + nowHour));
    if (d <= 23) return 0;
    return d <= 47 ? 1 : 2;
  }
  // A claim dated after now (the clock set back) breaks the streak.
  if (nowMonth - month == 1 && (day == 1 || nowDay == 1)) return 1;
  return 2;
}

void GameResCopyLayer::setPercentage(float percent) {
  // The kept value loses its fraction, while the bar gets the exact one; the init stages add to
  // the kept value.
  m_percent = static_cast<int>(percent);
  m_progressBar->setPercentage(percent);
}

void GameResCopyLayer::showInitText() { m_label->setString(LocaleManager::getLocalizedString(kInitText)); }

void GameResCopyLayer::update(float) {
  ++m_frames;
  // Each frame runs one branch only, so a state set in this frame takes effect in the next.
  if (m_state == 0) {
    if (m_copying) copyStep();
  } else if (m_state == 1) {
    initGameData();
  } else {
    handOver();
  }
}

void GameResCopyLayer::copyStep() {
  // The copy runs until the reader reports the entry's end; the size only
  // scales the bar, so no rounding of it can leave the archive's tail behind.
  const int copied = copyArchiveChunk();
  if (copied > 0) {
    m_copied += static_cast<std::uint64_t>(copied);
    const float percent =
        m_totalSize > 0 ? static_cast<float>(m_copied) / static_cast<float>(m_totalSize) * 100.0f : 100.0f;
    // With an unknown size of 0 the bar stands at 100 from the first chunk; the cap covers a size
    // that is smaller than what was really copied.
    setPercentage(std::min(100.0f, percent));
    return;
  }
  endArchiveCopy();
  m_copying = false;
  m_state = 1;
  showInitText();
  // The init stages count from 0 again. The bar itself keeps its last value until stage 0 sets it
  // to 5.
  m_percent = 0;
  ENGINE_LOG_INFO("first scene: the copy of the resources archive ended");
}

// Runs one stage per call and moves m_stage on. The shares bring the bar to 5, 10, 15, 20, 30, 80,
// 90 and 100. Stage numbers go from 5 to 8, and an unknown number would leave the scene waiting,
// so a new stage must be linked in by the one before it.
void GameResCopyLayer::initGameData() {
  // Kept for the log line, since the switch has already changed m_stage by then.
  const int stage = m_stage;
  int added = 0;
  switch (m_stage) {
    case 0:
      initGame();
      initSoundStage1();
      added = 5;
      m_stage = 1;
      break;
    case 1:
      initSoundStage2();
      added = 5;
      m_stage = 2;
      break;
    case 2:
      initSoundStage3();
      added = 5;
      m_stage = 3;
      break;
    case 3:
      initSoundStage4();
      added = 5;
      m_stage = 4;
      break;
    case 4:
      initTextureStage1();
      added = 10;
      m_stage = 5;
      break;
    case 5:
      // No work, but half the bar.
      added = 50;
      m_stage = 8;
      break;
    case 8:
      initAnimation();
      added = 10;
      m_stage = 9;
      break;
    case 9:
      initStaticUI();
      added = 10;
      m_stage = 10;
      break;
    case 10:
      m_state = 2;
      // Fills whatever is left, so the bar ends at 100 even if the shares above are changed; with
      // the present ones this adds 0.
      added = 100 - m_percent;
      break;
    default: break;
  }
  setPercentage(static_cast<float>(m_percent + added));
  ENGINE_LOG_INFO("first scene: init stage %d, %d percent", stage, m_percent);
}

namespace {
struct StartResult {
  bool given = false;
  int kind = 0;
  bool win = false;
  int experience = 0;
  int coins = 0;
  int grade = 0;
};
// Outside the layer, so a result can be set before the first scene exists and is kept until
// handOver().
StartResult s_startResult;
}  // namespace

void GameResCopyLayer::setStartResult(int kind, bool win, int experience, int coins, int grade) {
  s_startResult = {true, kind, win, experience, coins, grade};
}

// Picks the next screen in a fixed order: a requested level, then a result given by
// setStartResult(), then the main menu. The flag lets the host be told and the scene be replaced
// only once per layer, even if update() is called again.
void GameResCopyLayer::handOver() {
  if (m_handedOver) return;
  m_handedOver = true;
  initAndroid();
  ENGINE_LOG_INFO("first scene: the host is told that the game is initialised");
  if (hasLevelRequest()) {
    engine::Scene* level = createRequestedLevelScene();
    // A request that yields no scene ends the game rather than falling back to the main menu.
    if (level == nullptr) {
      engine::Director::getInstance()->end();
      return;
    }
    engine::Director::getInstance()->replaceScene(level);
    ENGINE_LOG_INFO("first scene: the requested level replaces the first scene on its frame %d", m_frames);
    return;
  }
  if (s_startResult.given) {
    // Copied and cleared before use, so a later first scene in the same process does not show this
    // result again.
    const StartResult r = s_startResult;
    s_startResult = {};
    engine::Director::getInstance()->replaceScene(
        ResultLayer::scene(r.kind, r.win, r.experience, r.coins, r.grade));
    ENGINE_LOG_INFO("first scene: the result screen replaces the first scene on its frame %d", m_frames);
    return;
  }
  engine::Director::getInstance()->replaceScene(MainMenuState::scene());
  ENGINE_LOG_INFO("first scene: the main menu replaces the first scene on its frame %d", m_frames);
}

}  // namespace Corvale
