/*
 * Puts a title and a close button in the middle of the screen. The button calls onClose(), which
 * takes the layer off its parent and then wakes the current ResultLayer, if there is one, through
 * the static s_resultLayer.
 */
#include "game/panels/GamBingLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "game/panels/ResultLayer.h"
#include "ui/CVUIMenuItemSingleImage.h"

namespace Corvale {

GamBingLayer* GamBingLayer::create() { return engine::createRef<GamBingLayer>(); }

bool GamBingLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::LabelTTF* title =
      engine::LabelTTF::create(LocaleManager::getLocalizedString("Slot machine"), "fzmmt", 24);
  title->setPosition(phoneSize.width / 2, phoneSize.height / 2 + 40);
  addChild(title);
  auto* close = CVUIMenuItemSingleImage::create(
      "UI/p32/btn_endless_continue.png", LocaleManager::getLocalizedString("Confirm"), this,
      &GamBingLayer::onClose, true, "fzmmt", 20, false, engine::Point(2, -2));
  close->setPosition(phoneSize.width / 2, phoneSize.height / 2 - 40);
  engine::Menu* menu = engine::Menu::createWithItem(close);
  menu->setPosition(0, 0);
  addChild(menu);
  return true;
}

void GamBingLayer::onClose(engine::Ref*) {
  // removeFromParent() may drop the last other reference; this one keeps the layer alive until
  // release().
  retain();
  removeFromParent();
  if (ResultLayer* result = ResultLayer::s_resultLayer) {
    // Touch comes back first, because showMissionComplete() turns it off again when a card is up.
    result->enableLayerTouch();
    result->showMissionComplete();
  }
  release();
}

}  // namespace Corvale
