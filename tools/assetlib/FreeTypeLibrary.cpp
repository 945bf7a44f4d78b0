/*
 * Starts FreeType once, on the first call from whichever thread, and returns null on every call if
 * that start fails.
 */
#include "tools/assetlib/FreeTypeLibrary.h"

#include <mutex>

#include "engine/base/Log.h"

namespace assetlib {

FT_Library freeTypeLibrary() {
  static FT_Library s_library = nullptr;
  static std::once_flag s_once;
  std::call_once(s_once, [] {
    if (FT_Init_FreeType(&s_library) != 0) {
      ENGINE_LOG_ERROR("FreeType does not start");
      s_library = nullptr;
    }
  });
  return s_library;
}

}  // namespace assetlib
