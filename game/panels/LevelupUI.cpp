/*
 * Shows the player's level with an OK button as a ModuleUI panel. The constructor reads the level
 * from PlayerRecord once, so a later change is not shown; enableUItouch() switches the menu, and
 * onOK() closes the panel.
 */
#include "game/panels/LevelupUI.h"

#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "framework/StringFormat.h"
#include "game/data/PlayerRecord.h"

namespace Corvale {

LevelupUI::LevelupUI() {
  engine::Layer::init();
  // Without a player record the panel shows level 0.
  m_level = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().level : 0;
  const std::string text =
      formatFromData(LocaleManager::getLocalizedString("Level %d"), {m_level}, "level-up text");
  engine::LabelTTF* label = engine::LabelTTF::create(text, "fzmmt", 24);
  label->setPosition(phoneSize.width / 2, phoneSize.height * 0.55f);
  addChild(label);
  engine::MenuItemSprite* ok = engine::MenuItemSprite::create(
      engine::LabelTTF::create(LocaleManager::getLocalizedString("OK"), "fzmmt", 20), nullptr, this,
      &LevelupUI::onOK);
  m_menu = engine::Menu::createWithItem(ok);
  ok->setPosition(0, 0);
  m_menu->setPosition(phoneSize.width / 2, phoneSize.height * 0.3f);
  addChild(m_menu);
  setKeypadEnabled(true);
}

void LevelupUI::enableUItouch(bool enabled) { m_menu->setTouchEnabled(enabled); }

void LevelupUI::onOK(engine::MenuItem*) {
  // Pops only while this panel is the current one, so that a late tap doesn't close another panel.
  if (getCurrentUI() == this) popWindow(true);
}

}  // namespace Corvale
