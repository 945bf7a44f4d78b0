#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace engine {
class NativeHostBackend;
}

namespace desktop {

// The desktop's device facts and services: toasts as log lines, a device id
// made once per document directory, the machine's memory, and the
// application class's "initialised" call as a log line.
class DesktopDeviceServices {
 public:
  static constexpr const char* kDeviceIdFileName = "device-id";

  explicit DesktopDeviceServices(const std::string& docDir);

  // "desktop-" and 16 lower-case hex digits, random, kept in "device-id" in
  // the document directory (never in the config store); a file that lacks
  // that form, or is above 1 MiB (it is never read whole), is replaced.
  std::string getDeviceId();
  // Physical memory in MiB.
  static int getDeviceMemorySize();

  // GameHelper's showAndroidToast and getDeviceId, GameLogicJNI's
  // getDeviceMemorySize, GlimmerhuntII's initAndroidApp.
  static void registerMethods(engine::NativeHostBackend& backend,
                              std::shared_ptr<DesktopDeviceServices> services);

  static bool isDeviceId(const std::string& text);

 private:
  std::mutex m_mutex;
  std::string m_idPath;
  std::string m_id;
};

}  // namespace desktop
