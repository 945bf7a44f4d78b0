#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
}

namespace Corvale {

// Stand-in for the slot machine until it lands: a title and a close button.
// Closing removes it and hands the result screen back its touch and its
// mission cards, as the machine does when it closes.
class GamBingLayer : public engine::Layer {
 public:
  static GamBingLayer* create();
  bool init() override;
  void onClose(engine::Ref* sender);
};

}  // namespace Corvale
