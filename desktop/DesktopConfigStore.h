#pragma once

#include <json/json.h>

#include <memory>
#include <mutex>
#include <string>

namespace engine {
class NativeHostBackend;
}

namespace desktop {

// The desktop host's key-value store: "config-store.json" in the document
// directory, a JSON object from key to value (ints as JSON integers, strings
// as UTF-8 JSON strings). Every save rewrites the file atomically (a synced
// ".tmp" beside it, renamed over it, the directory synced). A damaged file
// (no JSON object, or above 1 MiB) is moved aside
// as "config-store.json.damaged-<YYYYmmdd-HHMMSS>" and the store starts
// empty. A key read or saved as the other type than it holds gives the
// neutral value or is replaced, with a warning naming the key.
// Safe to call from any thread.
class DesktopConfigStore {
 public:
  static constexpr const char* kFileName = "config-store.json";

  // docDir with or without a trailing separator; the file is read now.
  explicit DesktopConfigStore(const std::string& docDir);

  int getInt(const std::string& key);
  std::string getString(const std::string& key);
  void saveInt(const std::string& key, int value);
  void saveString(const std::string& key, const std::string& value);

  const std::string& filePath() const { return m_path; }
  std::size_t size();

  // GameHelper's getConfigString, saveConfigString, getConfigInt, saveConfigInt.
  static void registerMethods(engine::NativeHostBackend& backend, std::shared_ptr<DesktopConfigStore> store);

 private:
  void load();
  void save(const std::string& key, Json::Value value);

  std::string m_path;
  std::mutex m_mutex;
  Json::Value m_values{Json::objectValue};
};

}  // namespace desktop
