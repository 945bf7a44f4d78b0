#pragma once

namespace Corvale {

// Tells the host that native start-up has finished (GlimmerhuntII.initAndroidApp).
void initAndroid();

// The build is the carrier's (GameLogicJNI.isCMCC); false where the host does not say.
bool isCMCC();
// The carrier build's sound setting, for music and effects alike; false where the host does not say.
bool isCMCCEnableMusic();

// The offer wall is open: the online "IsOpenRewardWall" is exactly "1".
bool shouldShowWall();
// Always false on this platform.
bool shouldShowRate();
bool shouldHaveSmallPay();

}  // namespace Corvale
