#pragma once

#include "game/play/GameFrame.h"

namespace Corvale {

// Stand-in until the two-player mode brings its HUD: the base HUD with the
// shared purchase of the buy board, which logs the item and buys nothing.
class DoubleGameFrame : public GameFrame {
 public:
  // The buy board's listener on a shared two-player device.
  virtual void buyItem(int type);
};

}  // namespace Corvale
