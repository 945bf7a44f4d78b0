#pragma once

#include "engine/scene/Layer.h"

namespace Corvale {

// The bubble bonus stage. Stand-in until that stage lands: it has no dirt
// nor bombs to end.
class BubblePlayState : public engine::Layer {
 public:
  void endAllDirtEffect() {}
};

}  // namespace Corvale
