#pragma once

#include <string>

#include "engine/label/AtlasCharMap.h"
#include "engine/label/GlyphQuadNode.h"

namespace engine {

// A label of fixed-size cells of one picture (the game's digit atlases):
// cell = character code - start character (AtlasCharMap). Content size:
// (characters x item width, item height).
class LabelAtlas : public GlyphQuadNode {
 public:
  static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, char32_t startChar);

  bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      char32_t startChar);
  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }

 private:
  void layOut();

  std::string m_text;
  AtlasCharMap m_map;
};

}  // namespace engine
