#pragma once

#include "ui/ModuleUI.h"

namespace Corvale {

// The level's pause panel. Stand-in until the pause panel lands: the
// localised pause board; a tap or the back key closes it, and the level
// resumes when its last panel closes.
class PauseUI : public ModuleUI {
 public:
  // Allocated as panels are: one reference of its own, not autoreleased.
  explicit PauseUI(int levelType);

  void enableUItouch(bool enabled) override { m_touchOn = enabled; }
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  int getLevelType() const { return m_levelType; }

 private:
  void close();

  int m_levelType;
  bool m_touchOn = true;
};

}  // namespace Corvale
