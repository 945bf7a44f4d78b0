/*
 * Answers the host calls about the device and logs the toast and initialisation calls. The device
 * id is resolved on first request: from memory, else from its file, else newly drawn and written
 * back. The memory size is asked of the system on each call and needs no instance.
 */
#include "desktop/DesktopDeviceServices.h"

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <random>

#include "desktop/HostRegistration.h"
#include "desktop/JsonFile.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/host/NativeHostBackend.h"
#include "framework/HostMethodNames.h"

namespace desktop {
namespace {

constexpr const char* kIdPrefix = "desktop-";
// 16 hex digits hold exactly the 64 bits drawn in getDeviceId; the two must change together.
constexpr std::size_t kIdDigits = 16;

}  // namespace

DesktopDeviceServices::DesktopDeviceServices(const std::string& docDir)
    : m_idPath(docFilePath(docDir, kDeviceIdFileName)) {}

// Accepts exactly 24 characters: the 8 of the prefix and 16 digits. Upper-case hex is refused,
// which matches the lower-case %llx used to make an id.
bool DesktopDeviceServices::isDeviceId(const std::string& text) {
  const std::string prefix = kIdPrefix;
  if (text.size() != prefix.size() + kIdDigits || text.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < text.size(); ++i) {
    const char c = text[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string DesktopDeviceServices::getDeviceId() {
  // Held through reading, drawing and writing, so two first callers on different threads get the
  // same id.
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_id.empty()) return m_id;
  std::string stored;
  if (readHostFile(m_idPath, stored) == HostFileRead::TooLarge) {
    ENGINE_LOG_WARNING("device id file %s is larger than 1 MiB; a new id is made", m_idPath.c_str());
  } else {
    while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) stored.pop_back();
    if (isDeviceId(stored)) return m_id = stored;
    // A missing or empty file is the normal first start and gives no warning.
    if (!stored.empty())
      ENGINE_LOG_WARNING("device id file %s is not valid; a new id is made", m_idPath.c_str());
  }
  // Not the game's generator: the id must not shift the game's seeded draws.
  std::random_device entropy;
  // Two 32-bit draws fill the high and low halves.
  const uint64_t bits = (uint64_t(entropy()) << 32) | entropy();
  // The zero padding keeps the length fixed: bits 0x1f give "desktop-000000000000001f", which
  // isDeviceId accepts on the next start.
  m_id = engine::formatString("%s%016llx", kIdPrefix, static_cast<unsigned long long>(bits));
  replaceFileAtomically(m_idPath, m_id + "\n");
  return m_id;
}

int DesktopDeviceServices::getDeviceMemorySize() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf returns -1 on failure; the caller then gets 0.
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, so a 32-bit long cannot overflow: 1048576 pages of 4096 bytes give
  // 4096.
  const long long mebibytes = static_cast<long long>(pages) * pageSize / (1024 * 1024);
  return mebibytes > INT_MAX ? INT_MAX : static_cast<int>(mebibytes);
}

void DesktopDeviceServices::registerMethods(engine::NativeHostBackend& backend,
                                            std::shared_ptr<DesktopDeviceServices> services) {
  using engine::HostValue;
  namespace M = Corvale::HostMethod;
  registerHostMethod(backend, M::kShowAndroidToast, [](const HostArguments& a) {
    ENGINE_LOG_INFO("toast: %s", a[0].asString().c_str());
    return HostValue();
  });
  registerHostMethod(backend, M::kGetDeviceId,
                     [services](const HostArguments&) { return HostValue(services->getDeviceId()); });
  registerHostMethod(backend, M::kGetDeviceMemorySize,
                     [](const HostArguments&) { return HostValue(getDeviceMemorySize()); });
  registerHostMethod(backend, M::kInitAndroidApp, [](const HostArguments&) {
    ENGINE_LOG_INFO("host: game initialised");
    return HostValue();
  });
}

}  // namespace desktop
