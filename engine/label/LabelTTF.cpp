/*
 * Renders text into a texture and shows it through the sprite base. The creation paths that take
 * text or a definition end in initWithStringAndTextDefinition, which stores the definition and
 * passes the text to setString; that leads to updateTexture, where layout, coverage, colouring and
 * texture creation follow one another. Changing a property reruns this whole chain, so each change
 * costs a full render.
 */
#include "engine/label/LabelTTF.h"

#include <cmath>
#include <vector>

#include "engine/label/TextRasterizer.h"
#include "engine/label/TextRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

FontDefinition definitionOf(const std::string& fontName, float fontSize, const Size& dimensions,
                            TextHAlignment h, TextVAlignment v) {
  FontDefinition d;
  d.fontName = fontName;
  d.fontSize = fontSize;
  d.dimensions = dimensions;
  d.alignment = h;
  d.vertAlignment = v;
  return d;
}

// The coverage as straight-alpha RGBA in one colour.
Image colouredImage(const AlphaBitmap& coverage, const Color3B& fill) {
  // Each coverage byte becomes four: with fill (255, 0, 0), coverage 0 and 128 give 255, 0, 0, 0
  // and 255, 0, 0, 128. The colour is not multiplied by the alpha, so it is the same in every
  // pixel.
  std::vector<uint8_t> rgba;
  rgba.reserve(coverage.coverage.size() * 4);
  for (uint8_t a : coverage.coverage) rgba.insert(rgba.end(), {fill.r, fill.g, fill.b, a});
  Image image;
  image.initWithRawData(std::move(rgba), coverage.width, coverage.height, true);
  return image;
}

}  // namespace

LabelTTF* LabelTTF::create() { return createRef<LabelTTF>(); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
  return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment) {
  return create(text, fontName, fontSize, dimensions, hAlignment, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return createInitialized<LabelTTF>([&](LabelTTF* label) {
    return label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
  });
}

LabelTTF* LabelTTF::createWithFontDefinition(const std::string& text, const FontDefinition& definition) {
  return createInitialized<LabelTTF>(
      [&](LabelTTF* label) { return label->initWithStringAndTextDefinition(text, definition); });
}

// Goes through the full initialisation with an empty text, so the label has a valid definition and
// later setters can render at once.
bool LabelTTF::init() {
  return initWithString("", "", 12, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return initWithStringAndTextDefinition(
      text, definitionOf(fontName, fontSize, dimensions, hAlignment, vAlignment));
}

bool LabelTTF::initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition) {
  if (!Sprite::init()) return false;
  // The definition must be in place before setString, since the rendering it starts reads the
  // font, box and colour from it.
  m_definition = definition;
  m_text.clear();
  // Without this reset, setting an empty text would match the cleared m_text and return early, and
  // a label initialised a second time would keep its old texture.
  m_rendered = false;
  // A virtual call: a subclass's override runs here, so whatever it reads must be set before the
  // initialisation starts.
  setString(text);
  return true;
}

void LabelTTF::setString(const std::string& text) {
  if (m_rendered && text == m_text) return;
  m_text = text;
  updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
  if (fontName == m_definition.fontName) return;
  m_definition.fontName = fontName;
  updateTexture();
}

void LabelTTF::setFontSize(float fontSize) {
  if (fontSize == m_definition.fontSize) return;
  m_definition.fontSize = fontSize;
  updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
  if (dimensions == m_definition.dimensions) return;
  m_definition.dimensions = dimensions;
  updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
  if (alignment == m_definition.alignment) return;
  m_definition.alignment = alignment;
  updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
  if (alignment == m_definition.vertAlignment) return;
  m_definition.vertAlignment = alignment;
  updateTexture();
}

void LabelTTF::setFontFillColor(const Color3B& color) {
  if (color == m_definition.fontFillColor) return;
  m_definition.fontFillColor = color;
  updateTexture();
}

// Replaces all the properties with one render, where the single setters would render once each.
// Nothing is compared, so an equal definition renders again too.
void LabelTTF::setTextDefinition(const FontDefinition& definition) {
  m_definition = definition;
  updateTexture();
}

void LabelTTF::updateTexture() {
  // Set even if no texture comes out below, so that setting the same empty text again returns
  // early in setString.
  m_rendered = true;
  TextStyle style;
  style.fontName = m_definition.fontName;
  style.fontSize = m_definition.fontSize;
  style.boxWidth = m_definition.dimensions.width;
  style.boxHeight = m_definition.dimensions.height;
  style.horizontal = m_definition.alignment;
  style.vertical = m_definition.vertAlignment;
  // Layout and coverage must use the same rasterizer, or the glyphs would be drawn with other
  // measures than the ones that placed them.
  TextRasterizer& rasterizer = TextRasterizer::shared();
  TextLayout layout(m_text, style, rasterizer);
  AlphaBitmap coverage = renderTextCoverage(layout, rasterizer);
  Texture* texture = nullptr;
  if (!layout.empty() && coverage.width > 0 && coverage.height > 0) {
    texture =
        Texture::createWithImage(colouredImage(coverage, m_definition.fontFillColor), "(label) " + m_text);
  }
  if (texture == nullptr) {
    // The rectangle is cleared along with the texture; otherwise the label would keep the extent
    // of its previous text. The qualified call runs Sprite's own version, whatever a subclass
    // overrides.
    Sprite::setTexture(nullptr);
    setTextureRect(Rect());
    return;
  }
  Sprite::setTexture(texture);
  // The picture is the layout rounded up to whole pixels; the label is the layout.
  setTextureRect(Rect(0, 0, layout.width(), layout.height()));
}

}  // namespace engine
