/*
 * Removes an overlay from its parent through a short one-time schedule after its last stage.
 */
#include "game/play/GameCommonEffect.h"

namespace Corvale {
namespace {
constexpr float kRemoveDelay = 0.02f;
}  // namespace

void GameCommonEffect::preEndEffect() { scheduleOnce(&GameCommonEffect::endRemove, kRemoveDelay); }

void GameCommonEffect::endRemove(float) { removeFromParentAndCleanup(true); }

}  // namespace Corvale
