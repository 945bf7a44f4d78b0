/*
 * Orders ids by class path, then name, then signature, for ordered containers.
 */
#include "engine/host/HostBackend.h"

#include <tuple>

namespace engine {

bool HostMethodId::operator<(const HostMethodId& other) const {
  return std::tie(classPath, name, signature) < std::tie(other.classPath, other.name, other.signature);
}

}  // namespace engine
