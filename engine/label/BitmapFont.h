#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct BitmapFontChar {
  char32_t id = 0;
  int x = 0;  // rectangle in the page picture, pixels, y downward
  int y = 0;
  int width = 0;
  int height = 0;
  int xOffset = 0;  // pen to the glyph's left edge
  int yOffset = 0;  // line top down to the glyph's top edge
  int xAdvance = 0;
  int page = 0;
};

// One glyph of a laid-out text: its character and the top-left corner of
// its rectangle in the content, pixels, y downward from the content's top.
struct BitmapGlyph {
  const BitmapFontChar* character = nullptr;
  float x = 0;
  float y = 0;
};

struct BitmapTextLayout {
  std::vector<BitmapGlyph> glyphs;
  float width = 0;   // the widest line's pen advance
  float height = 0;  // lines x line height; an empty text is (0, 0)
};

// A bitmap font in the common text format: lines of a tag and key=value
// fields ("info", "common", "page", "chars", "char", "kernings",
// "kerning"); values may be quoted. One page picture is used: a font with
// more logs one line and keeps page 0 (characters on other pages are
// dropped); a font without page 0 is empty.
class BitmapFont {
 public:
  // `fontPath` names the file in log lines; page files are relative to its folder.
  bool parse(const std::string& text, const std::string& fontPath);

  bool empty() const { return m_chars.empty(); }
  const std::string& face() const { return m_face; }
  int size() const { return m_size; }
  int lineHeight() const { return m_lineHeight; }
  int base() const { return m_base; }
  int pageWidth() const { return m_pageWidth; }
  int pageHeight() const { return m_pageHeight; }
  // Page 0's picture, with the font file's folder in front.
  const std::string& pageFile() const { return m_pageFile; }

  const BitmapFontChar* character(char32_t id) const;
  std::size_t characterCount() const { return m_chars.size(); }
  // Pen adjustment between two characters; 0 without a kerning pair.
  int kerning(char32_t first, char32_t second) const;

  // Lays out a UTF-8 text: "\n" starts a line; a character the font lacks
  // is skipped, with one log line per character.
  BitmapTextLayout layOut(const std::string& text) const;

 private:
  void clear();

  std::string m_face;
  int m_size = 0;
  int m_lineHeight = 0;
  int m_base = 0;
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  std::string m_pageFile;
  std::unordered_map<char32_t, BitmapFontChar> m_chars;
  std::unordered_map<std::uint64_t, int> m_kerning;
  std::string m_path;
  mutable std::set<char32_t> m_reportedMissing;
};

}  // namespace engine
