#pragma once

#include <cstddef>

#include "framework/OctetsStream.h"

namespace Corvale {

// Reads a list's int count and checks it before anything is allocated: a
// negative count, or one whose elements (at least `elementBytes` each) cannot
// fit in the bytes left, throws like a short read.
inline int readStreamCount(const OctetsStream& stream, std::size_t elementBytes) {
  int count = 0;
  stream >> count;
  if (count < 0 || static_cast<std::size_t>(count) > stream.bytesLeft() / elementBytes) {
    throw ProtocolException();
  }
  return count;
}

}  // namespace Corvale
