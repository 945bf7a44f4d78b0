#pragma once

#include "game/data/PlayerRecord.h"
#include "ui/ModuleUI.h"

namespace Corvale {

// Stand-in for the shop until the player panels land: its name; a tap or the
// back key closes it.
class ShopUI : public ModuleUI, public PlayerRecordDelegate {
 public:
  // Created on the first call and kept for the run; every call adds one reference.
  static ShopUI* getInstance();

  bool init() override;
  void changeRecord(int) override {}
  void enableUItouch(bool enabled) override { setTouchEnabled(enabled); }
  bool onTouchBegan(engine::Touch*) override { return true; }
  void onTouchEnded(engine::Touch*) override;

 private:
  static ShopUI* s_instance;
};

}  // namespace Corvale
