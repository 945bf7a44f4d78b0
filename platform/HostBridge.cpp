#include "platform/HostBridge.h"

#include "framework/HostMethodNames.h"

namespace Corvale {

void initAndroid() { callHostVoid(HostMethod::kInitAndroidApp); }

bool isCMCC() { return callHostBool(HostMethod::kIsCMCC); }

bool isCMCCEnableMusic() { return callHostBool(HostMethod::kIsCMCCEnableMusic); }

}  // namespace Corvale
