#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/label/TextLayout.h"
#include "engine/sprite/Sprite.h"

namespace engine {

// Everything a TrueType label is made with in one value.
struct FontDefinition {
  std::string fontName;
  float fontSize = 12;
  Size dimensions;  // (0, 0): the label sizes itself
  TextHAlignment alignment = TextHAlignment::Center;
  TextVAlignment vertAlignment = TextVAlignment::Top;
  Color3B fontFillColor;
};

// A TrueType label: a sprite whose texture is its text, rendered through the
// shared TextRasterizer in the default pixel format of the moment, white
// glyphs in the fill colour (node colour and opacity tint on top). Its quad
// and draw are a sprite's, so a subclass may replace them.
//
// Content size: without a box the text's extent, with a box the box; an
// empty text is (0, 0) and draws nothing. A font size below 1 is drawn at 1
// (logged). Anchor (0.5, 0.5).
class LabelTTF : public Sprite {
 public:
  // Empty text; no box, centred, top-aligned.
  static LabelTTF* create();
  // No box, centred, top-aligned.
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
  // Top-aligned.
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                          const Size& dimensions, TextHAlignment hAlignment);
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                          const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
  static LabelTTF* createWithFontDefinition(const std::string& text, const FontDefinition& definition);

  bool init() override;
  // The first text is set through setString, so an override of it applies.
  bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                      const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
  bool initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition);

  // Renders the text again; the text already shown does nothing.
  virtual void setString(const std::string& text);
  const std::string& getString() const { return m_text; }

  // Each renders the text again when the value changes.
  void setFontName(const std::string& fontName);
  const std::string& getFontName() const { return m_definition.fontName; }
  void setFontSize(float fontSize);
  float getFontSize() const { return m_definition.fontSize; }
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return m_definition.dimensions; }
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return m_definition.alignment; }
  void setVerticalAlignment(TextVAlignment alignment);
  TextVAlignment getVerticalAlignment() const { return m_definition.vertAlignment; }
  void setFontFillColor(const Color3B& color);
  const Color3B& getFontFillColor() const { return m_definition.fontFillColor; }
  FontDefinition getTextDefinition() const { return m_definition; }
  void setTextDefinition(const FontDefinition& definition);

 protected:
  // Lays the text out and makes its texture.
  void updateTexture();

 private:
  std::string m_text;
  FontDefinition m_definition;
  bool m_rendered = false;  // m_text has a texture (or is known empty)
};

}  // namespace engine
