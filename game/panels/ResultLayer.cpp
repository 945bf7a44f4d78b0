#include "game/panels/ResultLayer.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/ScreenProfile.h"
#include "game/data/GameAcitivityManager.h"
#include "game/frontend/MainMenuState.h"
#include "game/play/GameWorld.h"

namespace Corvale {

int ResultLayer::m_type = 0;
bool ResultLayer::m_result = false;
int ResultLayer::m_addExp = 0;
int ResultLayer::m_addCoin = 0;
int ResultLayer::m_grade = 0;
ResultLayer* ResultLayer::s_resultLayer = nullptr;

engine::Scene* ResultLayer::scene(int kind, bool win, int experience, int coins, int grade) {
  m_type = kind;
  m_result = win;
  m_addExp = s_doubleExp ? experience * 2 : experience;
  m_addCoin = coins;
  m_grade = grade;
  engine::Scene* scene = engine::Scene::create();
  if (ResultLayer* layer = create()) scene->addChild(layer);
  return scene;
}

ResultLayer* ResultLayer::create() { return engine::createRef<ResultLayer>(); }

bool ResultLayer::init() {
  if (!engine::Layer::init()) return false;
  const std::string text =
      engine::formatString("Result: kind %d, %s, experience %d, coins %d, grade %d", m_type,
                           m_result ? "won" : "lost", m_addExp, m_addCoin, m_grade);
  engine::LabelTTF* label = engine::LabelTTF::create(text, "fzmmt", 18);
  label->setPosition(phoneSize.width / 2, phoneSize.height / 2);
  addChild(label);
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchEnabled(true);
  setKeypadEnabled(true);
  return true;
}

void ResultLayer::onEnter() {
  engine::Layer::onEnter();
  s_resultLayer = this;
  ENGINE_LOG_INFO("result screen: enters, kind %d, win %d, experience %d, coins %d, grade %d", m_type,
                  m_result ? 1 : 0, m_addExp, m_addCoin, m_grade);
}

void ResultLayer::onExit() {
  if (s_resultLayer == this) s_resultLayer = nullptr;
  engine::Layer::onExit();
}

bool ResultLayer::onTouchBegan(engine::Touch*) { return true; }

void ResultLayer::onTouchEnded(engine::Touch*) { leave(); }

void ResultLayer::keyBackClicked() { leave(); }

void ResultLayer::leave() {
  if (m_left) return;
  m_left = true;
  engine::Director::getInstance()->replaceScene(MainMenuState::scene());
}

void ResultLayer::saveSnapshot() {
  GameWorld::saveSnapShotInEndFrame(GameWorld::STAGE_FINISHED, m_type, m_result, m_addExp, m_addCoin,
                                    m_grade);
}

bool ResultLayer::haveSnapshot() { return GameWorld::haveSnapShotInEndFrame(m_type); }

void ResultLayer::deleteSnapshot() { GameWorld::deleteSnapShotInEndFrame(m_type); }

}  // namespace Corvale
