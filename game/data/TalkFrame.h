#pragma once

#include "engine/scene/Layer.h"

namespace Corvale {

// Told when a dialogue box has ended.
class TalkFrameDelegate {
 public:
  virtual ~TalkFrameDelegate() = default;
  virtual void talkOver() = 0;
};

// The dialogue box over a level. Stand-in until the talks land: never shown.
class TalkFrame : public engine::Layer {
 public:
  void onTouchDown(int, int) {}
};

}  // namespace Corvale
