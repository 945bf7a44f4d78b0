#pragma once

#include <string>

namespace engine {

// Moves a damaged file aside as "<path>.damaged-<YYYYmmdd-HHMMSS>" (local time
// of the game's clock), with "-2", "-3", ... added when that name is taken, so
// nothing is ever overwritten or deleted. True with the new name in `aside`;
// false when the rename failed (`aside` then holds the name tried).
bool moveDamagedFileAside(const std::string& path, std::string& aside);

}  // namespace engine
