/*
 * Picks language-dependent art paths through the player's record, with fixed English paths until
 * one is available, and makes sprites that are usable even when their picture cannot be loaded.
 */
#include "game/play/EffectFiles.h"

#include "engine/sprite/Sprite.h"
#include "game/data/PlayerRecord.h"

namespace Corvale {

// Before a record exists, "a.png" becomes "animation/en/a.png".
std::string localeAniFile(const std::string& file) {
  if (PlayerRecord::isAvalible()) return PlayerRecord::getInstance().getLocaleResAniFilePng(file);
  return "animation/en/" + file;
}

std::string localePng32File(const std::string& file) {
  if (PlayerRecord::isAvalible()) return PlayerRecord::getInstance().getLocaleResPng32File(file);
  return "UI/p32/localizedRes32/en/" + file;
}

int recordLanguage() { return PlayerRecord::isAvalible() ? PlayerRecord::getInstance().language : 0; }

engine::Sprite* spriteOrEmpty(const std::string& file) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  return sprite ? sprite : engine::Sprite::create();
}

}  // namespace Corvale
