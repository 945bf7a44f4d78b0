/*
 * Hangs the animation that GameCommonLoadingLayer builds for the spDPhoneSize area on the effect
 * itself, once the base's init succeeds.
 */
#include "game/play/GameLoadingEffect.h"

#include "framework/ScreenProfile.h"
#include "game/play/GameCommonLoadingLayer.h"

namespace Corvale {

bool GameLoadingEffect::init() {
  if (!GameCommonEffect::init()) return false;
  GameCommonLoadingLayer::createAnimation(spDPhoneSize, this);
  return true;
}

}  // namespace Corvale
