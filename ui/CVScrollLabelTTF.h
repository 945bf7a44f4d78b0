#pragma once

#include <string>

#include "engine/label/LabelTTF.h"

// A TrueType label that sends its own quad through the renderer, as a sprite
// does, and checks the GL state after drawing. Nothing in it scrolls.
class CVScrollLabelTTF : public engine::LabelTTF {
 public:
  // Each null when the label's initialisation fails.
  static CVScrollLabelTTF* create();
  // No box, centred, top-aligned.
  static CVScrollLabelTTF* create(const std::string& text, const std::string& font, float size);
  // Top-aligned.
  static CVScrollLabelTTF* create(const std::string& text, const std::string& font, float size,
                                  const engine::Size& box, engine::TextHAlignment hAlignment);
  static CVScrollLabelTTF* create(const std::string& text, const std::string& font, float size,
                                  const engine::Size& box, engine::TextHAlignment hAlignment,
                                  engine::TextVAlignment vAlignment);
  static CVScrollLabelTTF* createWithFontDefinition(const std::string& text,
                                                    const engine::FontDefinition& definition);

  void draw() override;
};
