#pragma once

#include "ui/ModuleUI.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

namespace Corvale {

// Stand-in for the level-up panel until the player panels land: "Level %d"
// of the player's new level; OK and the back key close it. It grants nothing.
class LevelupUI : public ModuleUI {
 public:
  // Allocated as panels are: one reference of its own, not autoreleased.
  LevelupUI();

  int getShownLevel() const { return m_level; }
  void enableUItouch(bool enabled) override;
  void onOK(engine::MenuItem*);

 private:
  int m_level = 0;
  engine::Menu* m_menu = nullptr;
};

}  // namespace Corvale
