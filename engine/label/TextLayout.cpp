/*
 * Breaks text into lines and positions them in a box. The text is decoded, stripped of control
 * characters and split at line feeds; LineBreaker cuts each paragraph into units and fills lines
 * with them, measuring through the rasterizer. Once all lines exist, the constructor derives the
 * overall size from the box or the text, then aligns the lines and drops those below the bottom
 * edge. The font size is clamped first, so advances and metrics are asked for at the same size.
 */
#include "engine/label/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/label/TextRasterizer.h"
#include "engine/label/Utf8.h"

namespace engine {
namespace {

// Float sums of advances may land a hair past an exact fit.
constexpr float kFitSlack = 0.001f;

bool isCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // radicals, punctuation, kana, ideographs
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
         (cp >= 0xFE30 && cp <= 0xFE4F) ||  // compatibility forms
         (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
         (cp >= 0x20000 && cp <= 0x2FA1F);  // supplementary ideographs
}

// Break units of one paragraph: a run of spaces, one CJK character, or a run
// of anything else (a word).
struct Unit {
  // Half-open: end is one past the last character.
  std::size_t begin, end;
  bool space;
};

// "ab  c" gives [0, 2), the spaces [2, 4) and [4, 5). A CJK character ends the word before it and
// is never extended, so a line may break on either side of it.
std::vector<Unit> unitsOf(const std::u32string& text, std::size_t begin, std::size_t end) {
  std::vector<Unit> units;
  std::size_t i = begin;
  while (i < end) {
    const bool space = text[i] == U' ';
    std::size_t j = i + 1;
    if (!isCjk(text[i])) {
      while (j < end && (text[j] == U' ') == space && !isCjk(text[j])) ++j;
    }
    units.push_back({i, j, space});
    i = j;
  }
  return units;
}

// Fills lines of one paragraph, wrapping at `boxWidth` (0: no wrapping).
class LineBreaker {
 public:
  // Holds references to the text, style and line list, which must outlive it.
  LineBreaker(const std::u32string& text, const TextStyle& style, float size, TextRasterizer& rasterizer,
              std::vector<TextLine>& lines)
      : m_text(text), m_style(style), m_size(size), m_rasterizer(rasterizer), m_lines(lines) {}

  void paragraph(std::size_t begin, std::size_t end) {
    // Clearing the flag keeps spaces that open a paragraph as an indent; only those following a
    // wrap are dropped.
    m_afterWrap = false;
    for (const Unit& unit : unitsOf(m_text, begin, end)) place(unit);
    // Runs even when the paragraph has no characters, so an empty paragraph still yields a line
    // and takes up its height.
    finishLine(false);
  }

 private:
  float advance(char32_t cp) { return m_rasterizer.advance(m_style.fontName, m_size, cp); }
  bool wraps() const { return m_style.boxWidth > 0; }
  bool fits(float width) const { return !wraps() || width <= m_style.boxWidth + kFitSlack; }

  void append(char32_t cp, float advance, bool space) {
    // A glyph's x is the pen before its own advance. Spaces move the pen but not the ink marks,
    // which lets finishLine cut them off at a wrap.
    m_line.glyphs.push_back({cp, m_pen});
    m_pen += advance;
    if (!space) {
      m_inked = m_line.glyphs.size();
      m_inkWidth = m_pen;
    }
  }

  void place(const Unit& unit) {
    if (unit.space) {
      if (m_line.glyphs.empty() && m_afterWrap) return;  // spaces at a wrap are dropped
      for (std::size_t i = unit.begin; i < unit.end; ++i) append(m_text[i], advance(m_text[i]), true);
      return;
    }
    float width = 0;
    m_advances.clear();
    for (std::size_t i = unit.begin; i < unit.end; ++i) {
      m_advances.push_back(advance(m_text[i]));
      width += m_advances.back();
    }
    // In a box 100 wide with the pen at 70, a word 40 wide would reach 110, so the line ends
    // first. A line holding nothing but spaces isn't ended, which would leave a blank line.
    if (m_inked > 0 && !fits(m_pen + width)) finishLine(true);
    // Tested again because the pen may now be back at 0. A word still too wide is split between
    // characters below.
    const bool whole = fits(m_pen + width);
    for (std::size_t i = unit.begin; i < unit.end; ++i) {
      const float a = m_advances[i - unit.begin];
      // In a box 25 wide, four characters of 10 become two lines of two, as the third would reach
      // 30. Requiring ink puts at least one character on each line, even one wider than the box.
      if (!whole && m_inked > 0 && !fits(m_pen + a)) finishLine(true);
      append(m_text[i], a, false);
    }
  }

  void finishLine(bool wrapped) {
    if (wrapped) {
      // Trailing spaces go at a wrap, so they don't shift a centred or right-aligned line; the
      // last line of a paragraph keeps them and their width.
      m_line.glyphs.resize(m_inked);
      m_line.width = m_inkWidth;
    } else {
      m_line.width = m_pen;
    }
    m_lines.push_back(std::move(m_line));
    m_line = TextLine{};
    m_pen = 0;
    m_inked = 0;
    m_inkWidth = 0;
    m_afterWrap = wrapped;
  }

  const std::u32string& m_text;
  const TextStyle& m_style;
  const float m_size;
  TextRasterizer& m_rasterizer;
  std::vector<TextLine>& m_lines;
  TextLine m_line;
  std::vector<float> m_advances;
  float m_pen = 0;
  std::size_t m_inked = 0;  // glyphs up to the last non-space
  float m_inkWidth = 0;     // pen after the last non-space
  bool m_afterWrap = false;
};

// The share of the free space that goes before the text: none, half or all of it.
float alignmentShare(TextHAlignment a) {
  return a == TextHAlignment::Left ? 0.0f : a == TextHAlignment::Center ? 0.5f : 1.0f;
}

float alignmentShare(TextVAlignment a) {
  return a == TextVAlignment::Top ? 0.0f : a == TextVAlignment::Center ? 0.5f : 1.0f;
}

float checkedBoxSide(float side, const char* name) {
  // NaN, infinite and negative sides become 0, which means no box on that side.
  if (std::isfinite(side) && side >= 0) return side;
  ENGINE_LOG_WARNING("label box %s %g is not a size; the text sets it", name, side);
  return 0;
}

// Fonts draw control characters as missing-glyph boxes: a tab shows as a
// space, the others but "\n" not at all ("\r\n" ends a line as "\n" does).
std::u32string printable(std::u32string text) {
  // Compacts in place: kept never passes the character being read, so nothing unread is
  // overwritten.
  std::size_t kept = 0;
  for (char32_t cp : text) {
    if (cp == U'\t') cp = U' ';
    if ((cp < 0x20 && cp != U'\n') || cp == 0x7F) continue;
    text[kept++] = cp;
  }
  text.resize(kept);
  return text;
}

}  // namespace

float clampFontSize(float size) {
  // NaN fails both comparisons and ends up at 1.
  if (size >= 1 && size <= kMaxFontSize) return size;
  if (size > kMaxFontSize) {
    ENGINE_LOG_WARNING("font size %g is above %g; drawn at %g", size, kMaxFontSize, kMaxFontSize);
    return kMaxFontSize;
  }
  ENGINE_LOG_WARNING("font size %g is below 1; drawn at 1", size);
  return 1;
}

TextLayout::TextLayout(const std::string& text, const TextStyle& style, TextRasterizer& rasterizer)
    : m_fontName(style.fontName), m_fontSize(clampFontSize(style.fontSize)) {
  const std::u32string codePoints = printable(decodeUtf8(text));
  if (codePoints.empty()) return;
  TextStyle checked = style;
  checked.boxWidth = checkedBoxSide(style.boxWidth, "width");
  checked.boxHeight = checkedBoxSide(style.boxHeight, "height");

  LineBreaker breaker(codePoints, checked, m_fontSize, rasterizer, m_lines);
  std::size_t begin = 0;
  // The <= gives a final line feed its empty line: for "a\n", begin goes 0, 2, 3, and the pass at
  // 2 adds an empty paragraph.
  while (begin <= codePoints.size()) {
    std::size_t end = codePoints.find(U'\n', begin);
    if (end == std::u32string::npos) end = codePoints.size();
    breaker.paragraph(begin, end);
    begin = end + 1;
  }

  const FontMetrics metrics = rasterizer.metrics(m_fontName, m_fontSize);
  float widest = 0;
  for (const TextLine& line : m_lines) widest = std::max(widest, line.width);
  const float textHeight = metrics.lineHeight * static_cast<float>(m_lines.size());
  m_width = checked.boxWidth > 0 ? checked.boxWidth : widest;
  m_height = checked.boxHeight > 0 ? checked.boxHeight : textHeight;

  // A text taller than its box starts at the top; the rest is cut.
  const float top = std::max(0.0f, (m_height - textHeight) * alignmentShare(checked.vertical));
  std::size_t kept = 0;
  for (TextLine& line : m_lines) {
    line.top = top + metrics.lineHeight * static_cast<float>(kept);
    if (line.top >= m_height) break;
    line.baseline = line.top + metrics.ascent;
    line.x = (m_width - line.width) * alignmentShare(checked.horizontal);
    ++kept;
  }
  m_lines.resize(kept);
}

}  // namespace engine
