#pragma once

#include <string>
#include <vector>

namespace engine {

class TextRasterizer;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// What a TrueType label lays out with. A box side of 0 follows the text:
// no box width means no wrapping, no box height means no cut. A negative or
// infinite side counts as 0, with a log line.
struct TextStyle {
  std::string fontName;
  float fontSize = 12;
  float boxWidth = 0;
  float boxHeight = 0;
  TextHAlignment horizontal = TextHAlignment::Center;
  TextVAlignment vertical = TextVAlignment::Top;
};

struct PlacedGlyph {
  char32_t codePoint = 0;
  float x = 0;  // pen position from the line's left
};

struct TextLine {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;     // pen extent, without the spaces dropped at a wrap
  float x = 0;         // left edge in the content, after alignment
  float top = 0;       // from the content's top, y downward
  float baseline = 0;  // from the content's top, y downward
};

// A font size below 1 (or not a number) is drawn at 1, one above
// kMaxFontSize at that size, each with one log line.
constexpr float kMaxFontSize = 1024;
float clampFontSize(float size);

// Lays out a UTF-8 text: lines break at "\n"; in a box they also wrap at
// spaces, between CJK characters (each its own break unit) and inside a
// word longer than the box. Lines that start below the box are cut; one
// that starts inside is kept and cut by the box's edge when drawn.
//
// Content size: without a box the widest line by lines x line height, with
// a box the box; an empty text is (0, 0) and has no lines.
class TextLayout {
 public:
  TextLayout() = default;
  TextLayout(const std::string& text, const TextStyle& style, TextRasterizer& rasterizer);

  float width() const { return m_width; }
  float height() const { return m_height; }
  bool empty() const { return m_lines.empty(); }
  const std::vector<TextLine>& lines() const { return m_lines; }
  // The font and the size the glyphs are drawn with (the size clamped).
  const std::string& fontName() const { return m_fontName; }
  float fontSize() const { return m_fontSize; }

 private:
  std::vector<TextLine> m_lines;
  std::string m_fontName;
  float m_fontSize = 0;
  float m_width = 0;
  float m_height = 0;
};

}  // namespace engine
