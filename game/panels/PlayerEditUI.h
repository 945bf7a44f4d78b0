#pragma once

#include "game/data/PlayerRecord.h"
#include "ui/ModuleUI.h"

namespace engine {
class LabelTTF;
}

namespace Corvale {

// Stand-in for the player profile until the panels land: its name and the
// four mission lines; a tap or the back key closes it.
class PlayerEditUI : public ModuleUI, public PlayerRecordDelegate {
 public:
  static constexpr int kMissionLines = 4;
  static constexpr float kMissionLineWidth = 250.0f;

  // Created on the first call and kept for the run; every call adds one reference.
  static PlayerEditUI* getInstance();

  bool init() override;
  void changeRecord(int) override {}
  void enableUItouch(bool enabled) override { setTouchEnabled(enabled); }
  bool onTouchBegan(engine::Touch*) override { return true; }
  void onTouchEnded(engine::Touch*) override;

  // Blanks the four lines, then writes each running mission's description in
  // ascending id, each shrunk to 250 points.
  void setMissionUI();
  engine::LabelTTF* getMissionLine(int i) const { return m_missionLines[i]; }

 private:
  engine::LabelTTF* m_missionLines[kMissionLines] = {};
  static PlayerEditUI* s_instance;
};

}  // namespace Corvale
