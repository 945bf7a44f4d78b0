#pragma once

#include "game/play/GameCommonEffect.h"

namespace Corvale {

// The small "loading" sign with its spinner in the lower right corner.
class GameLoadingEffect : public GameCommonEffect {
 public:
  static GameLoadingEffect* create() { return engine::createRef<GameLoadingEffect>(); }
  bool init() override;
};

}  // namespace Corvale
