#pragma once

#include <memory>
#include <string>

#include "engine/label/GlyphQuadNode.h"

namespace engine {

class BitmapFont;

// A label of a bitmap font (BitmapFont's text format): one quad per glyph
// of the font's page picture. Content size: the widest line by lines x line
// height. A missing or unreadable font file gives an empty label (logged).
class LabelBMFont : public GlyphQuadNode {
 public:
  static LabelBMFont* create(const std::string& text, const std::string& fntFile);
  // Fonts are read once per file and shared by the labels of that file (so a
  // missing character is logged once per font); this forgets them.
  static void purgeCachedData();

  bool initWithString(const std::string& text, const std::string& fntFile);
  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  const std::string& getFntFile() const { return m_fntFile; }

 private:
  void layOut();

  std::string m_text;
  std::string m_fntFile;
  std::shared_ptr<const BitmapFont> m_font;
};

}  // namespace engine
