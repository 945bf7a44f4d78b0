#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/effects/ArmatureData.h"

namespace engine {

// What one ".ExportJson" description holds (armature-format.md).
struct ArmatureDescription {
  // (frame list, picture; "" for the one the list names), to register first.
  std::vector<std::pair<std::string, std::string>> frameLists;
  std::vector<ArmatureDataPtr> armatures;
};

// Reads a description. False, with one log line naming the file, when the text
// is not JSON or not this format; otherwise the usable rest is kept and each
// bad part has its own log line.
bool parseArmatureDescription(const std::string& text, const std::string& file, ArmatureDescription& out);

}  // namespace engine
