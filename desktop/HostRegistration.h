#pragma once

#include <utility>
#include <vector>

#include "engine/host/NativeHostBackend.h"
#include "framework/HostMethodNames.h"

namespace desktop {

using HostArguments = std::vector<engine::HostValue>;

// Registers a desktop host method under the name the library calls it by.
inline void registerHostMethod(engine::NativeHostBackend& backend, const Corvale::HostMethodName& method,
                               engine::NativeHostMethod fn) {
  backend.registerMethod(method.classPath, method.name, method.signature, std::move(fn));
}

}  // namespace desktop
