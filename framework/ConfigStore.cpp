/*
 * Forwards reads and writes of named values to the host, one host call each, with the arguments as
 * a braced list; nothing is cached, so a read asks the host again.
 */
#include "framework/ConfigStore.h"

#include "framework/HostMethodNames.h"

namespace Corvale {

std::string getConfigString(const std::string& key) {
  return callHostString(HostMethod::kGetConfigString, {key});
}

void saveConfigString(const std::string& key, const std::string& value) {
  callHostVoid(HostMethod::kSaveConfigString, {key, value});
}

int getConfigInt(const std::string& key) { return callHostInt(HostMethod::kGetConfigInt, {key}); }

void saveConfigInt(const std::string& key, int value) {
  callHostVoid(HostMethod::kSaveConfigInt, {key, value});
}

}  // namespace Corvale
