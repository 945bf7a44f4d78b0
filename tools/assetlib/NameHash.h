#pragma once

#include <cstdint>
#include <string>

namespace assetlib {

// A stable hash of a file name (FNV-1a), for looks and sounds that differ by name
// and stay the same from build to build.
inline uint32_t nameHash(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace assetlib
