/*
 * Loads the parameters from a JSON file into a string map in the constructor and answers lookups
 * from it. The map does not change afterwards, so lookups take no lock.
 */
#include "desktop/DesktopOnlineParams.h"

#include "desktop/HostRegistration.h"
#include "desktop/JsonFile.h"
#include "engine/base/Log.h"
#include "platform/OnlineParams.h"

namespace desktop {

DesktopOnlineParams::DesktopOnlineParams(const std::string& docDir) {
  const std::string path = docFilePath(docDir, kFileName);
  Json::Value parsed;
  const JsonFileState state = readJsonObjectFile(path, parsed);
  if (state == JsonFileState::Malformed || state == JsonFileState::TooLarge) {
    ENGINE_LOG_ERROR("online parameters: %s %s; every parameter takes its default", path.c_str(),
                     jsonFileProblem(state));
  }
  // A missing file ends here without a log line; the damaged states were reported above.
  if (state != JsonFileState::Read) return;
  for (const std::string& key : parsed.getMemberNames()) {
    const Json::Value& value = parsed[key];
    // An unknown key only warns: its value is still stored below and can be looked up.
    if (!Corvale::findOnlineParam(key)) {
      ENGINE_LOG_WARNING("online parameters: %s has the unknown key %s", path.c_str(), key.c_str());
    }
    if (value.isString()) {
      m_values[key] = value.asString();
    } else if (value.isNumeric() && !value.isBool()) {
      // The number's JSON text becomes the value, so 5 is stored as "5" and callers see only
      // strings.
      std::string text = writeJsonCompact(value);
      m_values[key] = text;
    } else {
      ENGINE_LOG_WARNING("online parameters: %s: key %s holds neither a string nor a number; ignored",
                         path.c_str(), key.c_str());
    }
  }
}

std::string DesktopOnlineParams::getConfigString(const std::string& key) const {
  auto found = m_values.find(key);
  // An absent key and a key stored as "" look the same to the caller.
  return found == m_values.end() ? std::string() : found->second;
}

void DesktopOnlineParams::registerMethods(engine::NativeHostBackend& backend,
                                          std::shared_ptr<DesktopOnlineParams> params) {
  registerHostMethod(backend, Corvale::HostMethod::kGetOnlineConfigString, [params](const HostArguments& a) {
    return engine::HostValue(params->getConfigString(a[0].asString()));
  });
}

}  // namespace desktop
