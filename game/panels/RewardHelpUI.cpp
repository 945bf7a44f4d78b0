/*
 * Builds a pop-up that shows reward icons in a centred row, a text under them and a menu of one or
 * two buttons, all laid out in the constructor. Button mode 1 leads through onReceive, which hands
 * the stored reward string to GetRewardHelper before closing; the other modes lead both buttons to
 * onClose. Both routes end in close, which pops the window. The reward string has to be set before
 * the receive button is pressed, since it is read at that moment.
 */
#include "game/panels/RewardHelpUI.h"

#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "framework/ScreenProfile.h"
#include "game/data/GetRewardHelper.h"

namespace Corvale {

namespace {

constexpr float kIconGap = 90.0f;

engine::MenuItemSprite* textButton(const std::string& text, RewardHelpUI* target,
                                   void (RewardHelpUI::*handler)(engine::MenuItem*)) {
  return engine::MenuItemSprite::create(engine::LabelTTF::create(text, "fzmmt", 20), nullptr, target,
                                        handler);
}

}  // namespace

RewardHelpUI::RewardHelpUI(int rewardType, int buttonMode, int iconCount, engine::Node* const* icons,
                           const std::string& text, const std::string& left, const std::string& middle,
                           const std::string& right)
    : m_rewardType(rewardType), m_buttonMode(buttonMode) {
  engine::Layer::init();
  const engine::Size& screen = phoneSize;
  // Half the row's width to the left of centre: with 3 icons the first stands 90 left of the
  // middle, the second on it and the third 90 right.
  const float firstX = screen.width / 2 - kIconGap * (iconCount - 1) / 2;
  for (int i = 0; i < iconCount; ++i) {
    // A null icon is skipped but its place stays empty, because positions follow i and not the
    // number of icons added.
    if (icons == nullptr || icons[i] == nullptr) continue;
    icons[i]->setPosition(firstX + kIconGap * i, screen.height * 0.6f);
    addChild(icons[i]);
    m_icons.push_back(icons[i]);
  }
  engine::LabelTTF* label = engine::LabelTTF::create(text, "fzmmt", 18);
  label->setPosition(screen.width / 2, screen.height * 0.42f);
  addChild(label);
  engine::Menu* menu = engine::Menu::create();
  if (buttonMode == 1) {
    engine::MenuItemSprite* receive = textButton(middle, this, &RewardHelpUI::onReceive);
    receive->setPosition(0, 0);
    menu->addChild(receive);
  } else {
    engine::MenuItemSprite* leftButton = textButton(left, this, &RewardHelpUI::onClose);
    leftButton->setPosition(-80, 0);
    menu->addChild(leftButton);
    engine::MenuItemSprite* rightButton = textButton(right, this, &RewardHelpUI::onClose);
    rightButton->setPosition(80, 0);
    menu->addChild(rightButton);
  }
  menu->setPosition(screen.width / 2, screen.height * 0.25f);
  addChild(menu);
  m_menu = menu;
  setKeypadEnabled(true);
}

void RewardHelpUI::enableUItouch(bool enabled) { m_menu->setTouchEnabled(enabled); }

void RewardHelpUI::onReceive(engine::MenuItem*) {
  if (!m_reward.empty()) GetRewardHelper::getRewardToUser(m_reward);
  close();
}

void RewardHelpUI::onClose(engine::MenuItem*) { close(); }

void RewardHelpUI::close() {
  // Pops only while this panel is the current one, so a late press cannot pop a window opened
  // above it.
  if (getCurrentUI() == this) popWindow(true);
}

}  // namespace Corvale
