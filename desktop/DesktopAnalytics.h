#pragma once

namespace engine {
class NativeHostBackend;
}

namespace desktop {

// AnalyticKit's event calls, each written as one log line
// "analytics: <host method> <arguments>" (arguments separated by spaces).
void registerDesktopAnalytics(engine::NativeHostBackend& backend);

}  // namespace desktop
