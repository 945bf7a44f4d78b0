#pragma once

namespace engine {
class NativeHostBackend;
}

namespace desktop {

// The desktop's answers to the requests a phone's store, share sheet, login
// and video player answer later: purchases and shares succeed on the next
// frame, a login answers with a desktop account, a video ends 60 frames later
// (failing with the setting "desktopVideoFails"). Ads show nothing; the other
// screens only log.
void registerDesktopStoreServices(engine::NativeHostBackend& backend);

}  // namespace desktop
