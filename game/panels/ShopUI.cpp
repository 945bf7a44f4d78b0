/*
 * Keeps one shop panel for the run, built on first request, which shows its title and closes when
 * a tap ends on it.
 */
#include "game/panels/ShopUI.h"

#include "engine/label/LabelTTF.h"
#include "framework/ScreenProfile.h"

namespace Corvale {

ShopUI* ShopUI::s_instance = nullptr;

ShopUI* ShopUI::getInstance() {
  if (s_instance == nullptr) {
    // The static keeps the first reference for the run.
    s_instance = new ShopUI();
    s_instance->init();
  }
  // After the first call the count is 2: one for the static, one for the caller.
  s_instance->retain();
  return s_instance;
}

bool ShopUI::init() {
  if (!engine::Layer::init()) return false;
  engine::LabelTTF* title = engine::LabelTTF::create("ShopUI", "fzmmt", 24);
  title->setPosition(phoneSize.width / 2, phoneSize.height * 0.75f);
  addChild(title);
  setTouchMode(engine::TouchMode::OneByOne);
  setKeypadEnabled(true);
  return true;
}

void ShopUI::onTouchEnded(engine::Touch*) {
  if (getCurrentUI() == this) popWindow(true);
}

}  // namespace Corvale
