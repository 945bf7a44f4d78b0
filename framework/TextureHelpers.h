#pragma once

#include <string>

#include "engine/label/LabelTTF.h"
#include "engine/render/PixelFormat.h"

namespace engine {
class Sprite;
}

namespace Corvale {

// A sprite whose texture is made in `format` (a file the texture cache holds
// already keeps its format); the default goes back to DEFAULT_TEXTURE_FORMAT_ALPHA.
engine::Sprite* createSpriteByFileName(const std::string& file, engine::PixelFormat format);

// A TrueType label whose text textures are RGBA4444, the first one included.
class LabelTTF16Bit : public engine::LabelTTF {
 public:
  // Empty, in the game's font.
  static LabelTTF16Bit* create();
  // No box, centred, top-aligned.
  static LabelTTF16Bit* create(const std::string& text, const std::string& fontName, float fontSize);
  // Top-aligned.
  static LabelTTF16Bit* create(const std::string& text, const std::string& fontName, float fontSize,
                               const engine::Size& dimensions, engine::TextHAlignment hAlignment);
  static LabelTTF16Bit* create(const std::string& text, const std::string& fontName, float fontSize,
                               const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                               engine::TextVAlignment vAlignment);

  void setString(const std::string& text) override;
};

}  // namespace Corvale
