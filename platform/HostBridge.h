#pragma once

namespace Corvale {

// Free bridge functions: each calls one static host method; a host without the
// method gives false (or nothing). Results of purchases, shares, logins and
// videos come back through the host callbacks.

// Tells the host that native start-up has finished (GlimmerhuntII.initAndroidApp).
void initAndroid();

// The build is the carrier's (GameLogicJNI.isCMCC); false where the host does not say.
bool isCMCC();
// The carrier build's sound setting, for music and effects alike; false where the host does not say.
bool isCMCCEnableMusic();
void onCMCCMoreGame();
bool isDX();
bool is91Market();
void hide91Toolbar();
void feedback91();

// Starts the purchase of coin pack `pack`.
void buyCoin(int pack);
void showExitAlert();
// Shares "<text> <secondText>" with the picture (empty when null) as share `kind`.
void snsSendWeibo(const char* text, const char* secondText, const char* picturePath, int kind);
void loginWithWeiBo();
bool hasLoginedWeibo();
bool shouldEnableJumpURL();
// Plays a rewarded video worth `extraSeconds` of play time.
void playAndroidVideo(int extraSeconds);

// The offer wall is on: the online "IsOpenRewardWall" is exactly "1".
bool shouldShowWall();
// Always false on this platform.
bool shouldShowRate();
bool shouldHaveSmallPay();
bool shouldShowGameCenter();
// Nothing on this platform.
void showRedeemUI();

}  // namespace Corvale
