#pragma once

#include <memory>
#include <string>

namespace engine {
class NativeHostBackend;
}

namespace desktop {

class DesktopConfigStore;
class DesktopDeviceServices;
class DesktopOnlineParams;

// Every host service of the desktop, over one document directory: the
// key-value store, the device facts, the online parameters and the analytics
// log. The registered methods share ownership of the services, so they stay
// valid as long as the backend holds them.
struct DesktopHostServices {
  std::shared_ptr<DesktopConfigStore> configStore;
  std::shared_ptr<DesktopDeviceServices> deviceServices;
  std::shared_ptr<DesktopOnlineParams> onlineParams;

  // Reads the document directory's files and registers every method into the
  // backend.
  static DesktopHostServices install(engine::NativeHostBackend& backend, const std::string& docDir);
};

}  // namespace desktop
