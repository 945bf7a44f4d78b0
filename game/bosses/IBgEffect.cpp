/*
 * Answers null for every background kind, whatever world and size are passed.
 */
#include "game/bosses/IBgEffect.h"

namespace Corvale {

IBgEffect* IBgEffect::createEffectFromType(int, GameWorld*, int, int, int) { return nullptr; }

}  // namespace Corvale
