/*
 * Shows a plain menu screen with the player's name, level and coins when a GameRecord exists, and
 * the title alone otherwise. scene() sets the screen profile and then builds a tagged scene around
 * a new layer, whose init() lays out the lines downwards from the middle of the screen. onEnter()
 * logs the same data, and the back key ends the director.
 */
#include "game/frontend/MainMenuState.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/ScreenProfile.h"
#include "game/data/GameRecord.h"
#include "game/data/GameResCopyLayer.h"

namespace Corvale {
namespace {

constexpr const char* kFont = "fzmmt";

engine::LabelTTF* addLine(engine::Node* parent, const std::string& text, float size, float y) {
  engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size);
  label->setPosition(phoneSize.width / 2, y);
  parent->addChild(label);
  return label;
}

}  // namespace

engine::Scene* MainMenuState::scene() {
  // Comes first, because init() and addLine() read phoneSize for their positions.
  setScreenProfileByFrame();
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneTag);
  if (MainMenuState* layer = create()) scene->addChild(layer);
  return scene;
}

MainMenuState* MainMenuState::create() { return engine::createRef<MainMenuState>(); }

bool MainMenuState::init() {
  if (!engine::Layer::init()) return false;
  const float h = phoneSize.height;
  // On a screen 320 points high the title stands at y 160, the name at 126, the level at 102 and
  // the coins at 80.
  addLine(this, "Main menu", 32, h / 2);
  if (GameRecord* game = GameRecord::getSingletonPtr()) {
    const PlayerRecord& record = game->getPlayerRecord();
    addLine(this, record.name, 18, h / 2 - 34);
    addLine(this, engine::formatString("%s (level %d)", record.getLevelString().c_str(), record.level), 16,
            h / 2 - 58);
    addLine(this, engine::formatString("%u coins", record.coins), 16, h / 2 - 80);
  }
  setKeypadEnabled(true);
  return true;
}

void MainMenuState::onEnter() {
  engine::Layer::onEnter();
  if (GameRecord* game = GameRecord::getSingletonPtr()) {
    const PlayerRecord& record = game->getPlayerRecord();
    ENGINE_LOG_INFO("main menu: enters, player '%s', %s, level %d, %u coins", record.name.c_str(),
                    record.getLevelString().c_str(), record.level, record.coins);
    if (record.iconId != 0 && dailyRewardState == 3) ENGINE_LOG_INFO("main menu: daily reward due");
  } else {
    ENGINE_LOG_INFO("main menu: enters");
  }
}

void MainMenuState::keyBackClicked() {
  ENGINE_LOG_INFO("main menu: back key ends the game");
  engine::Director::getInstance()->end();
}

}  // namespace Corvale
