#include "platform/HostBridge.h"

#include "framework/HostMethodNames.h"

namespace Corvale {

void initAndroid() { callHostVoid(HostMethod::kInitAndroidApp); }

}  // namespace Corvale
