#pragma once

#include <string>

namespace iotest {

// The archive password of the fixtures: 32 lower-case hex digits, as the
// settings give it.
inline const std::string kPassword = "5e1f0a9c3b7d42e68f0c1a2b3c4d5e6f";

// Bytes that look like a binary file: every byte value, in a varying order.
inline std::string binaryBytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  unsigned state = seed * 2654435761u + 1;
  for (char& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<char>(state >> 16);
  }
  return bytes;
}

}  // namespace iotest
