#pragma once

#include <string>

namespace engine {
class Sprite;
}

namespace Corvale {

// The per-language animation file "animation/<lang>/<file>" of the player's
// language; English before a record exists.
std::string localeAniFile(const std::string& file);
// The per-language picture "UI/p32/localizedRes32/<lang>/<file>", likewise.
std::string localePng32File(const std::string& file);
// The record's language (0 English) before a record exists too.
int recordLanguage();
// A sprite of the picture; an empty sprite when the file is missing, so an
// effect still builds (the texture cache has logged the file).
engine::Sprite* spriteOrEmpty(const std::string& file);

}  // namespace Corvale
