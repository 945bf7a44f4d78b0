/*
 * Gives the bytes away without copying and turns the object into a missing one.
 */
#include "engine/io/FileData.h"

#include <utility>

namespace engine {

std::vector<unsigned char> FileData::release() {
  std::vector<unsigned char> out = std::move(m_bytes);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  m_bytes.clear();
  m_missing = true;
  return out;
}

}  // namespace engine
