/*
 * Parses a text font description line by line into character and kerning tables, then places the
 * glyphs of a text with them. Each line is split into a tag and fields, and the tag decides what
 * it fills; a bad character or kerning line is dropped without ending the parse. Layout reads
 * these tables, so a parse comes first, and its glyphs point into the character table: they are
 * valid only until the font is parsed again or destroyed.
 */
#include "engine/label/BitmapFont.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/label/Utf8.h"

namespace engine {
namespace {

// The order counts: (65, 86) and (86, 65) give different keys, with the first code in the upper 32
// bits.
std::uint64_t pairKey(char32_t first, char32_t second) { return std::uint64_t(first) << 32 | second; }

// One line: its tag and its key=value fields.
struct Line {
  std::string tag;
  std::map<std::string, std::string> fields;
};

Line split(const std::string& text) {
  Line line;
  std::size_t i = 0;
  const std::size_t n = text.size();
  const auto skipBlanks = [&] {
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
  };
  skipBlanks();
  while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') line.tag += text[i++];
  // Each round that stores a field takes at least one character, a key's or a lone "=", so broken
  // text cannot loop forever. A key without "=" is stored with an empty value, and a repeated key
  // keeps its last value.
  while (true) {
    skipBlanks();
    if (i >= n) break;
    std::string key;
    while (i < n && text[i] != '=' && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') key += text[i++];
    std::string value;
    if (i < n && text[i] == '=') {
      ++i;
      if (i < n && text[i] == '"') {
        const std::size_t close = text.find('"', i + 1);
        const std::size_t end = close == std::string::npos ? n : close;
        value = text.substr(i + 1, end - i - 1);
        i = end == n ? n : end + 1;
      } else {
        while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') value += text[i++];
      }
    }
    line.fields[key] = value;
  }
  return line;
}

// Reads the fields of one line as numbers, logging the first bad one.
class Fields {
 public:
  // Keeps references to the line and the path, so both must outlive this object.
  Fields(const Line& line, const std::string& path, int number)
      : m_line(line), m_path(path), m_number(number) {}

  // A missing field gives `fallback`; false for a value that is no number.
  bool number(const char* key, int& out, int fallback = 0) {
    const auto it = m_line.fields.find(key);
    if (it == m_line.fields.end()) {
      out = fallback;
      return true;
    }
    const char* begin = it->second.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // Rejects an empty value, trailing text as in "12px", and numbers outside the int range, which
    // a 64-bit long would let through; out is then left unchanged.
    if (end == begin || *end != '\0' || errno != 0 || value < -2147483647L || value > 2147483647L) {
      ENGINE_LOG_WARNING("bitmap font %s line %d: %s=\"%s\" is not a number; line skipped", m_path.c_str(),
                         m_number, key, it->second.c_str());
      return false;
    }
    out = static_cast<int>(value);
    return true;
  }

  bool has(const char* key) const { return m_line.fields.count(key) != 0; }
  std::string text(const char* key) const {
    const auto it = m_line.fields.find(key);
    return it != m_line.fields.end() ? it->second : std::string();
  }

 private:
  const Line& m_line;
  const std::string& m_path;
  const int m_number;
};

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // The slash stays, so a file name can be appended: "fonts/a.fnt" gives "fonts/".
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

void BitmapFont::clear() { *this = BitmapFont{}; }

bool BitmapFont::parse(const std::string& text, const std::string& fontPath) {
  clear();
  m_path = fontPath;
  std::map<int, std::string> pages;
  int declaredPages = 0;
  int otherPageChars = 0;
  std::istringstream in(text);
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    const Line line = split(raw);
    Fields f(line, fontPath, number);
    if (line.tag.empty() || line.tag == "chars" || line.tag == "kernings") continue;
    if (line.tag == "info") {
      m_face = f.text("face");
      f.number("size", m_size);
    } else if (line.tag == "common") {
      // The chain stops at the first bad value, and that field and those after it keep the values
      // they had.
      f.number("lineHeight", m_lineHeight) && f.number("base", m_base) && f.number("scaleW", m_pageWidth) &&
          f.number("scaleH", m_pageHeight) && f.number("pages", declaredPages, 1);
    } else if (line.tag == "page") {
      int id = 0;
      if (f.has("id") && f.number("id", id)) pages[id] = f.text("file");
    } else if (line.tag == "char") {
      BitmapFontChar c;
      int id = -1;
      // Checked apart, since number() would give a missing id as 0 and the line would be stored as
      // character 0.
      if (!f.has("id")) {
        ENGINE_LOG_WARNING("bitmap font %s line %d: char without an id; line skipped", fontPath.c_str(),
                           number);
        continue;
      }
      if (!(f.number("id", id) && f.number("x", c.x) && f.number("y", c.y) && f.number("width", c.width) &&
            f.number("height", c.height) && f.number("xoffset", c.xOffset) &&
            f.number("yoffset", c.yOffset) && f.number("xadvance", c.xAdvance) && f.number("page", c.page))) {
        continue;
      }
      // The sums in 64 bits: each field may be as large as an int.
      const bool outside = c.x < 0 || c.y < 0 || c.width < 0 || c.height < 0 ||
                           (m_pageWidth > 0 && std::int64_t{c.x} + c.width > m_pageWidth) ||
                           (m_pageHeight > 0 && std::int64_t{c.y} + c.height > m_pageHeight);
      if (id < 0 || id > 0x10FFFF || outside) {
        ENGINE_LOG_WARNING(
            "bitmap font %s line %d: char %d lies outside the page or has a bad id; line skipped",
            fontPath.c_str(), number, id);
        continue;
      }
      if (c.page != 0) {
        ++otherPageChars;
        continue;
      }
      c.id = static_cast<char32_t>(id);
      m_chars[c.id] = c;
    } else if (line.tag == "kerning") {
      int first = 0, second = 0, amount = 0;
      if (f.number("first", first) && f.number("second", second) && f.number("amount", amount)) {
        m_kerning[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = amount;
      }
    } else {
      ENGINE_LOG_DEBUG("bitmap font %s line %d: unknown tag \"%s\" ignored", fontPath.c_str(), number,
                       line.tag.c_str());
    }
  }

  const int pageCount = std::max<int>(declaredPages, static_cast<int>(pages.size()));
  const auto page0 = pages.find(0);
  if (page0 == pages.end() || page0->second.empty()) {
    ENGINE_LOG_WARNING("bitmap font %s has no page 0 picture; the font is empty", fontPath.c_str());
    // Empties what the other lines filled in; the path goes too, so it is set again.
    clear();
    m_path = fontPath;
    return false;
  }
  if (pageCount > 1) {
    ENGINE_LOG_WARNING("bitmap font %s has %d pages; only page 0 is used (%d characters dropped)",
                       fontPath.c_str(), pageCount, otherPageChars);
  }
  m_pageFile = folderOf(fontPath) + page0->second;
  if (m_chars.empty()) {
    ENGINE_LOG_WARNING("bitmap font %s has no characters", fontPath.c_str());
    return false;
  }
  return true;
}

const BitmapFontChar* BitmapFont::character(char32_t id) const {
  const auto it = m_chars.find(id);
  return it != m_chars.end() ? &it->second : nullptr;
}

int BitmapFont::kerning(char32_t first, char32_t second) const {
  const auto it = m_kerning.find(pairKey(first, second));
  return it != m_kerning.end() ? it->second : 0;
}

BitmapTextLayout BitmapFont::layOut(const std::string& text) const {
  BitmapTextLayout layout;
  // Returns before the height is set, since the code below counts at least one line.
  if (text.empty()) return layout;
  float pen = 0;
  int line = 0;
  char32_t previous = 0;
  for (char32_t cp : decodeUtf8(text)) {
    if (cp == U'\n') {
      layout.width = std::max(layout.width, pen);
      pen = 0;
      ++line;
      previous = 0;
      continue;
    }
    const BitmapFontChar* c = character(cp);
    if (c == nullptr) {
      // Changes the mutable set from a const method, so threads sharing a font must not lay out at
      // the same time.
      if (m_reportedMissing.insert(cp).second) {
        ENGINE_LOG_WARNING("bitmap font %s has no character U+%04X; skipped", m_path.c_str(), unsigned(cp));
      }
      // The character before stays in previous, so kerning applies across the skipped one.
      continue;
    }
    // Kerning moves the pen before the glyph is placed: after an advance of 10, a pair amount of
    // -2 and an xOffset of 1 put the glyph at 9, while the pen itself stands at 8.
    if (previous != 0) pen += static_cast<float>(kerning(previous, cp));
    layout.glyphs.push_back(
        {c, pen + static_cast<float>(c->xOffset), static_cast<float>(line * m_lineHeight + c->yOffset)});
    pen += static_cast<float>(c->xAdvance);
    previous = cp;
  }
  layout.width = std::max(layout.width, pen);
  layout.height = static_cast<float>((line + 1) * m_lineHeight);
  return layout;
}

}  // namespace engine
