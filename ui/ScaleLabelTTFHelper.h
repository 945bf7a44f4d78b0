#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/label/TextLayout.h"
#include "framework/TextureHelpers.h"

namespace engine {
class LabelTTF;
class UILabel;
}  // namespace engine

// The game's label makers. While s_enableRetinaText is on, every label made
// here is rendered at twice the font size (and twice the box) and shown at
// scale 0.5.
class ScaleLabelTTFHelper {
 public:
  // With retina text the font becomes "fzmmt", whatever font was asked for.
  static Corvale::LabelTTF16Bit* create(const std::string& text, const std::string& font, float size);
  // Scaled down when its text is higher than the box.
  static Corvale::LabelTTF16Bit* create(const std::string& text, const std::string& font, float size,
                                        const engine::Size& box, engine::TextHAlignment hAlignment);
  // Not fitted.
  static Corvale::LabelTTF16Bit* create(const std::string& text, const std::string& font, float size,
                                        const engine::Size& box, engine::TextHAlignment hAlignment,
                                        engine::TextVAlignment vAlignment);

  // Sets the text, then shrinks the font (never below 1) until the text is at
  // most maxWidth wide as shown. It only shrinks: a later shorter text keeps
  // the shrunk size.
  static void setShrinkString(engine::LabelTTF* label, const std::string& text, float maxWidth);
  // Sets the text at font size `size`, then shrinks the same way; each call
  // starts again from `size`.
  static void setShrinkString(engine::UILabel* label, float size, const std::string& text, float maxWidth);
};

// A boxed label whose font is cut so that the text's bytes fit the box's lines.
class CVAutoScaleLabelHelper {
 public:
  // The font size never goes below 1, also for a box lower than one line.
  static Corvale::LabelTTF16Bit* create(const std::string& text, const std::string& font, float size,
                                        const engine::Size& box, engine::TextHAlignment hAlignment);
};
