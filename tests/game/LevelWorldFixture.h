#pragma once

// A level on the null device: the record of a fresh document directory, the
// shipped picture table over the build's atlases, the shipped level table, the
// wide phone profile and a fixed seed. startLevel runs the level scene of the
// record's chapter and node; playLevel also waits for the board and touches
// the loading layer.

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "game/bosses/BossRandomAppearManager.h"
#include "game/data/BuffManager.h"
#include "game/data/LevelInfoManager.h"
#include "game/data/StoryManager.h"
#include "game/play/GameWorld.h"
#include "game/play/MainGameState.h"
#include "game/play/PicObject.h"
#include "tests/game/PicTableFixture.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/FrameDriver.h"
#include "ui/ModuleUI.h"

namespace gametest {

class LevelWorldFixture : public RecordFixture {
 protected:
  // Frames until the board is built: 2 s at 1/60 s, and one to spare.
  static constexpr int kLoadingFrames = 122;

  void SetUp() override {
    RecordFixture::SetUp();
    if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "built without GH_BUILD_ASSETS";
    setWideScreenSizeResource();
    Corvale::EntityInfoManager::create();
    ASSERT_TRUE(loadGeneratedAtlases());
    loadShippedPictureTable();
    Corvale::LevelInfoManager::init();
    Corvale::BuffManager::init();
    Corvale::ModuleUI::create();
    record();
    setRandomFixedSeed(1);
    setRandomSeedByTime();
  }
  void TearDown() override {
    driver.director()->exitScenes();
    Corvale::MainGameState::setLevelTypeOverride(-1);
    Corvale::GameWorld::m_bigLevelID = -1;
    Corvale::StoryManager::destroy();
    Corvale::BossRandomAppearManager::destroy();
    Corvale::LevelInfoManager::destroy();
    Corvale::PicInfoManager::destroy();
    Corvale::EntityInfoManager::destroy();
    clearQueuedRandomDraws();
    clearRandomFixedSeed();
    RecordFixture::TearDown();
  }

  // The level scene of chapter (or side map) and node; the live world or null.
  Corvale::GameWorld* startLevel(int map, int node, int type = -1, int mode = 0) {
    Corvale::PlayerRecord& r = record();
    if (map > 100) {
      r.divFlag = 1;
      r.divBigLevel = map;
      r.divSmallLevel = node;
      r.bigLevel = map / 100;
    } else {
      r.divFlag = 0;
      r.bigLevel = map;
      r.smallLevel = node;
    }
    Corvale::MainGameState::setLevelTypeOverride(type);
    driver.start(Corvale::MainGameState::scene(mode));
    return Corvale::GameWorld::getWorld();
  }
  // The level built and played: the loading layer touched.
  Corvale::GameWorld* playLevel(int map, int node, int type = -1, int mode = 0) {
    Corvale::GameWorld* world = startLevel(map, node, type, mode);
    if (world == nullptr) return nullptr;
    driver.frames(kLoadingFrames);
    touchLoadingLayer();
    return world;
  }
  // The touch, then the count until play starts (at most 10 s).
  void touchLoadingLayer() {
    driver.tap(engine::Point(284, 10));
    for (int i = 0; i < 600; ++i) {
      const Corvale::GameWorld* world = Corvale::GameWorld::getWorld();
      if (world == nullptr || world->getGameStage() != Corvale::GameWorld::STAGE_LOADING) return;
      driver.frames(1);
    }
  }

  enginetest::FrameDriver driver;
};

}  // namespace gametest
