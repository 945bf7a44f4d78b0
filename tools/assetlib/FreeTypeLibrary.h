#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetlib {

// The process's FreeType library. Cairo keeps font faces in its caches past
// their last user, so the library that made them lives until the process ends.
FT_Library freeTypeLibrary();

}  // namespace assetlib
