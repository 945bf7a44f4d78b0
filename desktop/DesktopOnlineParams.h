#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class NativeHostBackend;
}

namespace desktop {

// The desktop host's online parameters, as a phone's host caches the remote
// configuration: "online.json" in the document directory, a JSON object from
// key to string (a JSON number counts as its decimal text), read once. A
// missing file leaves every parameter empty, so every default applies; a
// malformed one gives one error line and counts as empty. Values of another
// type and keys the game does not know give a warning each.
class DesktopOnlineParams {
 public:
  static constexpr const char* kFileName = "online.json";

  explicit DesktopOnlineParams(const std::string& docDir);

  // "" when unset.
  std::string getConfigString(const std::string& key) const;
  std::size_t size() const { return m_values.size(); }

  // AnalyticKit's getConfigString.
  static void registerMethods(engine::NativeHostBackend& backend,
                              std::shared_ptr<DesktopOnlineParams> params);

 private:
  std::map<std::string, std::string> m_values;
};

}  // namespace desktop
