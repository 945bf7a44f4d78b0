// The desktop's JSON files, read from the document directory as the runner
// reads them: the first byte picks config-store.json (then every key read
// both ways) or online.json; the rest is the file.
#include <json/json.h>

#include <memory>

#include "desktop/DesktopConfigStore.h"
#include "desktop/DesktopOnlineParams.h"
#include "engine/base/JsonText.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// The keys of the file as JSON reads them, so each one is asked for.
std::vector<std::string> keysOf(const std::string& text) {
  Json::Value root;
  std::string error;
  if (!engine::parseJsonText(text, root, error) || !root.isObject()) return {};
  return root.getMemberNames();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzsupport::clearScratch();
  const std::string dir = fuzzsupport::scratchPath();
  const std::string text = fuzzsupport::text(data + 1, size - 1);
  if (data[0] & 1) {
    fuzzsupport::writeScratchFile(desktop::DesktopConfigStore::kFileName, data + 1, size - 1);
    desktop::DesktopConfigStore store(dir);
    for (const std::string& key : keysOf(text)) {
      store.getInt(key);
      store.getString(key);
    }
    fuzzsupport::check(store.size() <= size);
  } else {
    fuzzsupport::writeScratchFile(desktop::DesktopOnlineParams::kFileName, data + 1, size - 1);
    desktop::DesktopOnlineParams params(dir);
    for (const std::string& key : keysOf(text)) params.getConfigString(key);
  }
  return 0;
}
