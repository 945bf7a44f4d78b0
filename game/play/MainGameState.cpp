/*
 * Builds the layer that holds one level's world. The static scene calls create, which runs init,
 * and init picks the chapter, type and width from the mode and the player record before it creates
 * the world and adds it as a child. The screen profile is set before the world size is read, and
 * that order must stay. The type override is static, so it applies to every story level created
 * until it is set back to -1.
 */
#include "game/play/MainGameState.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "framework/AudioEngine.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/PlayerRecord.h"
#include "game/modes/GuidePlayWorld.h"
#include "game/play/GameWorld.h"
#include "platform/AnalyticsKit.h"

namespace Corvale {

int MainGameState::s_typeOverride = -1;

namespace {
const float kWidthFactors[8] = {1.0f, 1.05f, 1.05f, 1.1f, 1.15f, 1.2f, 1.25f, 1.25f};
}  // namespace

float MainGameState::widthFactorOf(int chapter) {
  // Chapter 4 gives 1.1; a number outside the table, such as 0 or 9, keeps the plain width.
  return chapter >= 1 && chapter <= 8 ? kWidthFactors[chapter - 1] : 1.0f;
}

LevelInfo::LevelType MainGameState::levelTypeOf(int chapter, int node) {
  // An override of 0 counts as well; only a negative value lets the level table answer, and
  // without a table the type is 0.
  if (s_typeOverride >= 0) return s_typeOverride;
  const LevelInfoManager* levels = LevelInfoManager::getSingletonPtr();
  return levels != nullptr ? levels->getLevelType(chapter, static_cast<unsigned>(node)) : 0;
}

engine::Scene* MainGameState::scene(int mode) {
  engine::Scene* scene = engine::Scene::create();
  if (MainGameState* layer = create(mode)) scene->addChild(layer);
  return scene;
}

MainGameState* MainGameState::create(int mode) {
  MainGameState* layer = new MainGameState();
  if (!layer->init(mode)) {
    // A failed layer has not been handed to the autorelease pool yet, so it is deleted directly.
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool MainGameState::init(int mode) {
  if (!engine::Layer::init()) return false;
  if (AudioEngine* audio = AudioEngine::getSingletonPtr()) audio->stopMusic();
  if (isPhone()) {
    if (isWideScreen())
      setWideScreenSpDSize();
    else
      setIphoneSpDSize();
  } else {
    setIPadSpDSize();
  }
  if (GameAcitivityManager* activities = GameAcitivityManager::getSingletonPtr())
    activities->isCheckActivityLast();
  // Stands ahead of the branch on the mode, so the tutorial and the endless mode also need the
  // record.
  if (!PlayerRecord::isAvalible()) return false;
  const PlayerRecord& r = PlayerRecord::getInstance();
  const float width = worldSize.width, height = worldSize.height, cell = static_cast<float>(WORLD_CELL_SIZE);
  if (mode == 9) {
    m_world = GuidePlayWorld::create(width * 1.05f, height, cell, 5, 1);
  } else if (mode == 6) {
    // The upper bound is held to 1 to 8, so a record with 0 unlocked chapters still yields the
    // valid range 1 to 1, and one with 12 yields 1 to 8.
    const int chapter = getRandomInt(1, std::max(1, std::min(8, r.getUnlockLevelNum())));
    m_world = GameWorld::create(width * 1.05f, height, cell, 6, chapter);
  } else {
    const int logic = PlayerRecord::getLogicBigLevel();
    // Above 100 the chapter sits in the hundreds: 305 is chapter 3, while 7 is chapter 7. The
    // reduced number serves only the range check; the analytics, the type lookup and the world
    // receive the unreduced value.
    const int chapter = logic > 100 ? logic / 100 : logic;
    if (chapter < 1 || chapter > 8) {
      ENGINE_LOG_WARNING("level scene: the record's chapter %d is outside 1 to 8; no level", logic);
      return false;
    }
    const int node = PlayerRecord::getLogicSmallLevel();
    AnalyticsKit::startLevel(r.divFlag == 1 ? AnalyticsKit::createLevelString(logic, node, r.divSmallLevel)
                                            : AnalyticsKit::createLevelString(logic, node, -1));
    const LevelInfo::LevelType type = levelTypeOf(logic, node);
    m_world = GameWorld::create(width * widthFactorOf(r.bigLevel), height, cell, type, logic);
  }
  m_world->setTouchMode(engine::TouchMode::AllAtOnce);
  m_world->setTouchEnabled(true);
  addChild(m_world);
  return true;
}

}  // namespace Corvale
