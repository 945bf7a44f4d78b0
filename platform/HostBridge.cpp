#include "platform/HostBridge.h"

#include "framework/HostMethodNames.h"
#include "platform/AnalyticsKit.h"

namespace Corvale {

void initAndroid() { callHostVoid(HostMethod::kInitAndroidApp); }

bool isCMCC() { return callHostBool(HostMethod::kIsCMCC); }

bool isCMCCEnableMusic() { return callHostBool(HostMethod::kIsCMCCEnableMusic); }

bool shouldShowWall() { return AnalyticsKit::getConfigFlag(OnlineParams::kIsOpenRewardWall); }

bool shouldShowRate() { return false; }

bool shouldHaveSmallPay() { return false; }

}  // namespace Corvale
