#pragma once

#include <string>
#include <vector>

#include "ui/ModuleUI.h"

namespace engine {
class Menu;
class MenuItem;
class Node;
}  // namespace engine

namespace Corvale {

// Stand-in for the reward pop-up until the reward panels land: the icons in a
// row with the text. Mode 1 has one receive button that applies the reward
// string (an empty one grants nothing) and closes; other modes have two
// buttons that only close. The back key closes it.
class RewardHelpUI : public ModuleUI {
 public:
  // Allocated as panels are: one reference of its own, not autoreleased.
  RewardHelpUI(int rewardType, int buttonMode, int iconCount, engine::Node* const* icons,
               const std::string& text, const std::string& left, const std::string& middle,
               const std::string& right);

  void setRewardString(const std::string& reward) { m_reward = reward; }
  const std::string& getRewardString() const { return m_reward; }
  int getRewardType() const { return m_rewardType; }
  int getButtonMode() const { return m_buttonMode; }
  const std::vector<engine::Node*>& getIcons() const { return m_icons; }

  void enableUItouch(bool enabled) override;
  // The buttons' handlers.
  void onReceive(engine::MenuItem*);
  void onClose(engine::MenuItem*);

 private:
  void close();

  int m_rewardType;
  int m_buttonMode;
  std::vector<engine::Node*> m_icons;  // children
  std::string m_reward;
  engine::Menu* m_menu = nullptr;
};

}  // namespace Corvale
