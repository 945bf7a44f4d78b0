/*
 * Builds a level behind a loading layer, starts and pauses its play, and takes it down. init()
 * fixes the chapter, puts up the loading layer and schedules initGameLoading(), which sets the
 * clock, the story stage and then the screen; the clock comes first because the HUD takes its time
 * from it. loadingOver() starts the music, the keypad and the HUD and sets STAGE_PLAYING. m_stage
 * guards the later steps: the back key, the panels' resume and the end of loading look at it
 * before they act.
 */
#include "game/play/GameWorld.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "framework/AudioEngine.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "framework/TextureGlobals.h"
#include "game/bosses/BossEffect.h"
#include "game/bosses/IBgEffect.h"
#include "game/data/AdHelper.h"
#include "game/data/BuffManager.h"
#include "game/data/DataInit.h"
#include "game/data/PlayerRecord.h"
#include "game/data/StoryManager.h"
#include "game/panels/PauseUI.h"
#include "game/play/BombEffect.h"
#include "game/play/GameFrame.h"
#include "game/play/GameLoadingLayer.h"
#include "game/play/GameResource.h"
#include "game/play/ObjBoardFlyEffect.h"
#include "game/play/PicInfoManager.h"
#include "game/play/PicObject.h"
#include "game/play/ScrollLayer.h"
#include "game/play/ShitEffect.h"
#include "ui/ModuleUI.h"

namespace Corvale {

GameWorld* GameWorld::s_world = nullptr;
int GameWorld::m_bigLevelID = -1;
const char* const GameWorld::specialGoalPic[7] = {"normal", "coin", "shit", "bomb", "box", "time", "bean"};

namespace {

// Music names by chapter 1 to 8.
const char* const kMusicNames[8] = {
    "magic-love-ocean-part", "magic-love-ocean-part",  "city-space-icea-part",   "egypt-forest-west-part",
    "city-space-icea-part",  "egypt-forest-west-part", "egypt-forest-west-part", "magic-love-ocean-part"};
// The theme background effect (kind, n) by chapter 1 to 8.
const int kBgEffectKinds[8][2] = {{3, 16}, {2, 16}, {0, 1}, {1, 16}, {4, 16}, {5, 16}, {6, 16}, {3, 16}};

// Null when there is no player record; callers then fall back on 60 seconds or skip the extras.
PlayerRecord* record() { return PlayerRecord::isAvalible() ? &PlayerRecord::getInstance() : nullptr; }

}  // namespace

// Ordering by serial instead of address keeps walks over the pictures in creation order. Lookups
// read the serial too, so a picture must still be alive when it is searched for or erased, and two
// with one serial would count as the same entry.
bool GameWorld::PictureOrder::operator()(const PicObject* a, const PicObject* b) const {
  return a->serial < b->serial;
}

GameWorld* GameWorld::create(float width, float height, float cellSize, LevelInfo::LevelType type,
                             int bigLevel) {
  GameWorld* world = new GameWorld();
  world->init(width, height, cellSize, type, bigLevel);
  world->autorelease();
  return world;
}

GameWorld::GameWorld() {
  if (PicInfoManager* pictures = PicInfoManager::getSingletonPtr())
    pictures->initLimitTexture(TEXTURE_LIMITS);
  m_pauseCount = 0;
  s_world = this;
  m_randomBossId = -1;
  m_bossSpeedFactor = 1.0f;
}

GameWorld::~GameWorld() {
  engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("UI2/textureUI.plist");
  m_pauseCount = 0;
  // The story's stage counter is this world's member.
  if (StoryManager* story = StoryManager::getSingletonPtr()) story->unbindStageCounter(&m_currentStage);
  for (ObjBoardFlyEffect* board : m_goalBoards) board->release();
  m_goalBoards.clear();
  m_touchedPic = nullptr;
  // Each picture's destructor unlocks it through this world.
  PictureSet pictures;
  // The swap empties m_pictures before the deletes, so unlockPicObj(), called back from the
  // destructors, does not search a set that holds deleted pictures.
  pictures.swap(m_pictures);
  for (PicObject* picture : pictures) delete picture;
  m_cells.clear();
  // A newer world may have taken s_world over already, and then it has to stay.
  if (s_world == this) s_world = nullptr;
  ENGINE_LOG_INFO("gameworld delloc");
  releaseCaches();
}

bool GameWorld::isTutorial() const {
  const StoryManager* story = StoryManager::getSingletonPtr();
  return story != nullptr && story->getMode() == STORY_MODE_TUTORIAL;
}

bool GameWorld::init(float width, float height, float cellSize, LevelInfo::LevelType type, int bigLevel) {
  engine::Layer::init();
  initTextureStage4();
  ModuleUI::setParentLayer(nullptr);
  ModuleUI::setParentLayer(this);
  // Ids above 100 hold the chapter in their hundreds: 305 becomes 3.
  if (bigLevel > 100) bigLevel /= 100;
  m_bigLevelID = bigLevel;
  m_worldSize = engine::Size(width, height);
  const PlayerRecord* r = record();
  m_timeLeft = r != nullptr ? r->levelTime : 60.0f;
  m_levelType = type;
  m_cellSize = static_cast<int>(cellSize);
  m_initialPlacement = true;
  m_bossTimerRunning = true;
  m_bossAttackCount = 0;
  // A snapshot of this level type may name another chapter (1 to 8 only).
  const int snapshotChapter = getBigLevelFromSnapshot();
  if (snapshotChapter >= 1 && snapshotChapter <= 8) m_bigLevelID = snapshotChapter;
  if (PicInfoManager* pictures = PicInfoManager::getSingletonPtr()) pictures->setLevelID(m_bigLevelID);
  addGameLoadingLayer();
  scheduleOnce(&GameWorld::initGameLoading, kLoadingDelay);
  if (BuffManager* buffs = BuffManager::getSingletonPtr()) buffs->setGameMode(2);
  return true;
}

void GameWorld::addGameLoadingLayer() {
  m_loadingLayer = GameLoadingLayer::create(m_levelType, m_bigLevelID);
  if (m_loadingLayer == nullptr) return;
  addChild(m_loadingLayer, kLoadingLayerZ);
  m_loadingLayer->setDelegate(this);
  if (m_splitOn) m_loadingLayer->setDoubleClick(m_splitOn, m_splitSide, m_splitScale, getPositionX());
}

// Stores the values alone; addGameLoadingLayer() and initScrollView() pass on the switch, side and
// scale, so a change made after them does not reach those layers.
void GameWorld::SetDoubleClick(bool on, float scale, int side, int fourth) {
  m_splitOn = on;
  m_splitScale = scale;
  m_splitSide = side;
  m_splitFourth = fourth;
}

void GameWorld::initGameLoading(float) {
  m_stage = STAGE_LOADING;
  initGameTime();
  setStoryMode();
  initGameScreen();
  // Loading a snapshot can leave the level finished. The loading layer is then removed here,
  // without endLoading(), and play is not started.
  if (m_stage == STAGE_FINISHED) {
    if (m_loadingLayer != nullptr) m_loadingLayer->removeFromParent();
    m_loadingLayer = nullptr;
  } else if (m_loadingLayer != nullptr) {
    m_loadingLayer->endLoading(false);
  }
}

void GameWorld::initGameTime() {
  const PlayerRecord* r = record();
  m_timeLeft = r != nullptr ? r->levelTime : 60.0f;
  if (m_levelType == 6) m_timeLeft = 60;
  if (m_levelType == 1) m_timeLeft = 15;
  if (m_levelType == 7 || m_levelType == 8) {
    m_timeLeft = 90;
    return;
  }
  addSkillAddtionalTime();
}

// Coin levels get their own extra time and no buffs; endless levels (type 6) get theirs in place
// of the revive time, then the buffs. The casts drop fractions: an endless level with 60 seconds,
// an extra of 7.9 and buff 4 active starts at 60 + 7 + 5 = 72.
void GameWorld::addSkillAddtionalTime() {
  const PlayerRecord* r = record();
  if (r == nullptr) return;
  if (m_levelType == 1) {
    m_timeLeft += static_cast<int>(r->coinLevelExtraTime);
    return;
  }
  if (m_levelType == 6)
    m_timeLeft += static_cast<int>(r->endlessExtraTime);
  else if (r->revived)
    m_timeLeft += r->reviveAddTime;
  if (BuffManager::isBuffActive(4)) m_timeLeft += 5;
  if (BuffManager::isBuffActive(5)) m_timeLeft += 10;
}

// Story levels (type 5) count stages from 1, the others from 0. The story manager is handed this
// world's own counter, which is why the destructor unbinds it.
void GameWorld::setStoryMode() {
  StoryManager* story = StoryManager::getSingletonPtr();
  if (story != nullptr) story->setMode(STORY_MODE_NORMAL);
  m_currentStage = 0;
  if (story == nullptr) {
    if (m_levelType == 5) m_currentStage = 1;
    return;
  }
  if (m_levelType == 5) {
    m_currentStage = 1;
    story->SetStoryLevel(PlayerRecord::getLogicBigLevel(), PlayerRecord::getLogicSmallLevel(),
                         m_currentStage);
  } else {
    story->SetStoryLevel(0, 0, m_currentStage);
  }
}

void GameWorld::initGameScreen() {
  m_worldLayer = engine::Layer::create();
  addChild(m_worldLayer, 3);
  m_overlayLayer = engine::Layer::create();
  addChild(m_overlayLayer, 12);
  // Both sizes are cut to whole cells: a width of 1010 with cells of 20 gives 50 columns, and the
  // last 10 units belong to none.
  m_gridSize = engine::Size(static_cast<int>(m_worldSize.width / m_cellSize),
                            static_cast<int>(m_worldSize.height / m_cellSize));
  initGameFrame();
  createScrollView();

  StoryManager* story = StoryManager::getSingletonPtr();
  const int storyMaxStage = story != nullptr ? story->getMaxStage() : 0;
  const int width = static_cast<int>(m_worldSize.width), height = static_cast<int>(m_worldSize.height);
  bool fresh = true;
  // Types 7 and 8 and the tutorial skip the snapshot and fill a new board. For the rest
  // loadSnapshot() both tests and restores, and a false result leads to the fresh fill.
  if (m_levelType == 7 || m_levelType == 8 || isTutorial()) {
    if (m_levelType != 1) randomPlaceMissionAll(width, height);
    randomPlaceAll(width, height);
    m_maxStage = storyMaxStage != 0 ? storyMaxStage : computeMaxStage();
  } else if (!loadSnapshot()) {
    randomPlaceMissionAll(width, height);
    randomPlaceAll(width, height);
    m_maxStage = m_levelType == 5 ? storyMaxStage : computeMaxStage();
  } else {
    fresh = false;
    if (m_stage == STAGE_FINISHED) return;
  }
  // Goals are drawn for a fresh board alone; a restored one must not have its goals drawn anew.
  if (fresh) getRandomObjective(true, _getStartObjectives(m_maxStage));
  initScrollView();

  if (m_randomBossId == -1) {
    if (m_levelType == 2) createBossEffectFromFactory(0, true);
    if (m_boss != nullptr) {
      m_boss->setBossMode(0);
      m_bossTimer = 0;
    }
  }
  engine::Sprite* background = engine::Sprite::create(GameResource::getLevelBg(m_bigLevelID));
  const engine::Size& art = background->getContentSize();
  // Width and height are scaled apart to fill the screen; the check keeps an image without a size
  // from causing a division by zero.
  if (art.width > 0 && art.height > 0)
    background->setScale(spDPhoneSize.width / art.width, spDPhoneSize.height / art.height);
  background->setPosition(spDPhoneSize.width / 2, spDPhoneSize.height / 2);
  addChild(background, 0);

  m_initialTime = m_timeLeft;
  schedule(&GameWorld::updateGameEffectTime);
  if (m_bigLevelID >= 1 && m_bigLevelID <= 8) {
    const int* kind = kBgEffectKinds[m_bigLevelID - 1];
    setBgEffect(IBgEffect::createEffectFromType(kind[0], this, static_cast<int>(spDPhoneSize.width),
                                                static_cast<int>(spDPhoneSize.height), kind[1]));
  }
  m_initialPlacement = false;
  // boardKindOf() gives these three types the ordinary board, the one that shows goals. A goal
  // named bean with count 3 becomes "bean X 3", and an unused slot stays an empty text.
  if ((m_levelType == 0 || m_levelType == 2 || m_levelType == 6) && m_loadingLayer != nullptr) {
    std::string texts[kMaxGoals];
    for (int i = 0; i < kMaxGoals; ++i)
      if (!m_goalNames[i].empty())
        texts[i] = engine::formatString("%s X %s", m_goalNames[i].c_str(), m_goalCountTexts[i].c_str());
    m_loadingLayer->setObjective(texts);
  }
  m_bossAttackCount = 0;
}

void GameWorld::setBgEffect(IBgEffect* effect) {
  if (m_bgEffect != nullptr) m_bgEffect->removeFromParent();
  m_bgEffect = effect;
  if (effect != nullptr && m_worldLayer != nullptr) m_worldLayer->addChild(effect, 4);
}

void GameWorld::initGameFrame() {
  m_gameFrame = GameFrame::create(this);
  if (m_gameFrame == nullptr) return;
  m_worldLayer->addChild(m_gameFrame, 9);
  m_gameFrame->setInitTime(m_timeLeft);
  // onExit() takes the HUD off again under the same tutorial check; the two have to match.
  if (!isTutorial() && PlayerRecord::isAvalible()) PlayerRecord::getInstance().addDelegate(m_gameFrame);
  // Held until loadingOver() resumes it, so the HUD does not run behind the loading layer.
  m_gameFrame->pauseGame();
}

void GameWorld::createScrollView() {
  m_scrollLayer = ScrollLayer::create();
  m_scrollLayer->setContentSize(engine::Size(m_worldSize.width, spDPhoneSize.height));
  m_scrollLayer->setViewSize(spDPhoneSize);
  m_scrollLayer->setDelegate(this);
  m_worldLayer->addChild(m_scrollLayer, 5, 0);
  m_touchMarker = engine::Sprite::create("animation/find.png");
  m_touchMarker->setVisible(false);
  m_scrollLayer->addChild(m_touchMarker, 0);
}

void GameWorld::initScrollView() {
  if (isTutorial()) m_scrollLayer->setCanMove(false);
  if (m_splitOn) m_scrollLayer->setDoubleClick(m_splitOn, m_splitSide, m_splitScale, getPositionX());
  if (m_levelType != 5) updateGoalLabel(false, 0);
  m_effectsLayer = engine::Layer::create();
  m_worldLayer->addChild(m_effectsLayer, 11);
  for (PicObject* picture : m_pictures) {
    picture->initPicObject();
    if (picture->getSprite() != nullptr) m_scrollLayer->addChild(picture->getSprite(), 1);
  }
}

void GameWorld::loadingOver() {
  m_loadingLayer = nullptr;
  if (m_stage == STAGE_FINISHED) return;
  // The HUD got its time in initGameFrame(), before a gift from the loading layer could add to
  // m_timeLeft.
  if (m_gameFrame != nullptr) m_gameFrame->setTime(m_timeLeft);
  playGameSound();
  setKeypadEnabled(true);
  if (m_gameFrame != nullptr) m_gameFrame->resumeGame();
  if (m_levelType != 6 && m_levelType != 7) {
    StoryManager* story = StoryManager::getSingletonPtr();
    const LevelTalkInfo* talk = story != nullptr ? story->getStageTalkInfo() : nullptr;
    changeTalkShow(talk);
    if (m_levelType == 5 && talk == nullptr) flyObjBoard();
  }
  m_stage = STAGE_PLAYING;
  // Cleared after initGameTime() has used it, so the revive time is not granted again in the next
  // level.
  if (PlayerRecord* r = record()) r->revived = false;
}

void GameWorld::getGiftFromLoadingLayer() { m_timeLeft += extraTimeAfterVideo + 1; }

// Type 8, and a themed level outside chapters 1 to 8, gives an empty name, on which
// playGameSound() does nothing. The number at the end is drawn anew on each call: chapter 3 gives
// city-space-icea-part followed by that number, so keep the returned name instead of asking twice.
std::string GameWorld::levelMusic() {
  if (m_levelType == 2) return "sounds/bgm/boss-battle.mp3";
  if (m_levelType == 1) return "sounds/bgm/levelcoin.mp3";
  const bool themed = m_levelType == 0 || m_levelType == 5 || m_levelType == 6 || m_levelType == 7;
  if (!themed || m_bigLevelID < 1 || m_bigLevelID > 8) return std::string();
  return engine::formatString("sounds/bgm/%s%d.mp3", kMusicNames[m_bigLevelID - 1], getRandomInt(1, 2));
}

void GameWorld::playGameSound() {
  const std::string music = levelMusic();
  if (music.empty()) return;
  if (m_levelType != 1 && m_levelType != 2) ENGINE_LOG_INFO("bgm %s", music.c_str());
  if (AudioEngine* audio = AudioEngine::getSingletonPtr()) audio->playMusic(music, true);
}

void GameWorld::keyBackClicked() {
  if (isTutorial() || ModuleUI::hasUI() || m_stage != STAGE_PLAYING) return;
  pauseGameMenu();
}

// When the count of pauses in this world reaches SPPauseCount, the ad check runs and the count
// starts again. The boss and the effects are paused here because pauseGame(), which panels also
// reach through disableLayerTouch(), stops just touches and the HUD.
void GameWorld::pauseGameMenu() {
  if (++m_pauseCount >= SPPauseCount) {
    m_pauseCount = 0;
    AdHelper::checkPauseShowAds();
  }
  m_stage = STAGE_PAUSED;
  if (m_boss != nullptr) m_boss->pause();
  // A blot's fade holds; a bomb's keeps running.
  for (engine::Node* effect : m_dirtEffects) static_cast<ShitEffect*>(effect)->pause();
  for (engine::Node* effect : m_bombEffects) static_cast<BombEffect*>(effect)->pause();
  pauseGame();
  ModuleUI::addModuleUI(new PauseUI(m_levelType), true);
}

void GameWorld::resumeGameMenu() {
  ModuleUI::popWindow(true);
  resumeGame();
}

void GameWorld::pauseGame() {
  setTouchEnabled(false);
  if (m_scrollLayer != nullptr) m_scrollLayer->setTouchEnabled(false);
  if (m_gameFrame != nullptr) m_gameFrame->pauseGame();
}

void GameWorld::resumeGame() {
  // A panel closing outside play (loading, finished) brings nothing back.
  if (m_stage != STAGE_PLAYING && m_stage != STAGE_PAUSED) return;
  // Undoes both pauseGame() and pauseGameMenu(), so the boss and the effects are resumed even when
  // a panel had stopped touches and the HUD alone.
  m_stage = STAGE_PLAYING;
  if (m_boss != nullptr) m_boss->resume();
  if (m_gameFrame != nullptr) m_gameFrame->resumeGame();
  for (engine::Node* effect : m_dirtEffects) static_cast<ShitEffect*>(effect)->resume();
  for (engine::Node* effect : m_bombEffects) static_cast<BombEffect*>(effect)->resume();
  setTouchEnabled(true);
  if (m_scrollLayer != nullptr) m_scrollLayer->setTouchEnabled(true);
}

void GameWorld::onEnter() { StateEnableModuleUI::onEnter(); }

void GameWorld::onExit() {
  StateEnableModuleUI::onExit();
  if (!isTutorial() && m_gameFrame != nullptr && PlayerRecord::isAvalible())
    PlayerRecord::getInstance().removeDelegate(m_gameFrame);
}

std::vector<PicObject*> GameWorld::getPictures() const {
  return std::vector<PicObject*>(m_pictures.begin(), m_pictures.end());
}

// Locks are a set, not a count: a picture locked twice is free after one unlock.
void GameWorld::lockPicObj(PicObject* picture) {
  if (picture != nullptr) m_lockedPics.insert(picture);
}

void GameWorld::unlockPicObj(PicObject* picture) {
  m_lockedPics.erase(picture);
  // A picture going away is never acted on at the release.
  if (m_touchedPic == picture && m_pictures.count(picture) == 0) m_touchedPic = nullptr;
}

bool GameWorld::isObjLocked(PicObject* picture) const { return m_lockedPics.count(picture) != 0; }

}  // namespace Corvale
