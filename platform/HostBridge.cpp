/*
 * Carries game requests to the Android host: most functions here make one host call through
 * callHostVoid or callHostBool and keep no state between calls. The last few make no such call
 * themselves: the offer wall follows an online flag read through AnalyticsKit, and the others are
 * fixed answers for this platform.
 */
#include "platform/HostBridge.h"

#include "engine/base/Format.h"
#include "framework/HostMethodNames.h"
#include "platform/AnalyticsKit.h"

namespace Corvale {

void initAndroid() { callHostVoid(HostMethod::kInitAndroidApp); }

bool isCMCC() { return callHostBool(HostMethod::kIsCMCC); }
bool isCMCCEnableMusic() { return callHostBool(HostMethod::kIsCMCCEnableMusic); }
void onCMCCMoreGame() { callHostVoid(HostMethod::kOnCMCCMoreGame); }
bool isDX() { return callHostBool(HostMethod::kIsDX); }
bool is91Market() { return callHostBool(HostMethod::kIs91Market); }
void hide91Toolbar() { callHostVoid(HostMethod::kHide91ToolBar); }
void feedback91() { callHostVoid(HostMethod::kFeedback91); }

void buyCoin(int pack) { callHostVoid(HostMethod::kBuyCoin, {pack}); }
void showExitAlert() { callHostVoid(HostMethod::kShowExitAlert); }

void snsSendWeibo(const char* text, const char* secondText, const char* picturePath, int kind) {
  // Null texts become empty strings first, since printing a null with %s is undefined. The space
  // between them is written in any case, so "hi" with a null second text is shared as "hi ".
  const std::string joined = engine::formatString("%s %s", text ? text : "", secondText ? secondText : "");
  callHostVoid(HostMethod::kShareTo, {joined, std::string(picturePath ? picturePath : ""), kind});
}

void loginWithWeiBo() { callHostVoid(HostMethod::kLoginWithWeiBo); }
bool hasLoginedWeibo() { return callHostBool(HostMethod::kHasLoginedWeibo); }
bool shouldEnableJumpURL() { return callHostBool(HostMethod::kShouldEnableJumpURL); }
void playAndroidVideo(int extraSeconds) { callHostVoid(HostMethod::kPlayVideo, {extraSeconds}); }

bool shouldShowWall() { return AnalyticsKit::getConfigFlag(OnlineParams::kIsOpenRewardWall); }
bool shouldShowRate() { return false; }
bool shouldHaveSmallPay() { return false; }
bool shouldShowGameCenter() { return false; }
void showRedeemUI() {}

}  // namespace Corvale
