#pragma once

#include <string>

namespace iotest {

// The archive password of the fixtures: 32 lower-case hex digits, as the
// settings give it.
inline const std::string kPassword = "5e1f0a9c3b7d42e68f0c1a2b3c4d5e6f";

}  // namespace iotest
