#pragma once

#include <cstddef>
#include <string>

namespace testsupport {

// Bytes that look like a binary file, next to incompressible: every byte value,
// in an order that varies with `seed`.
inline std::string binaryBytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  unsigned state = seed * 2654435761u + 1;
  for (char& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<char>(state >> 16);
  }
  return bytes;
}

}  // namespace testsupport
