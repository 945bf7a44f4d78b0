#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/host/HostValue.h"

namespace engine {

// A JNI method signature reduced to the types the host calls use:
// "I" int, "Z" boolean, "Ljava/lang/String;" string, and "V" for a void
// answer, e.g. "(Ljava/lang/String;I)Z".
struct HostSignature {
  std::vector<HostType> parameters;
  HostType answer = HostType::Void;

  // Nothing for a malformed signature or one with any other type.
  static std::optional<HostSignature> parse(const std::string& text);
};

}  // namespace engine
