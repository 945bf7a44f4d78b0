#pragma once

#include "game/modes/MultiPlayerMatchKit.h"

namespace Corvale {

// The VS match kit's listener of the game. Stand-in until the VS mode lands:
// it hears nothing.
class MultiPlayDelegate : public IMultiPlayerMatchDelegate {};

}  // namespace Corvale
