#pragma once

#include <string>
#include <vector>

namespace engine {

// A rectangle in a picture's pixels, y downward from the top.
struct AtlasCell {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The glyph cells of an atlas label's picture: cell index = character code -
// start character; cells run left to right, then top to bottom, in whole
// cells of the picture. A character outside the cells draws nothing but
// keeps its width.
class AtlasCharMap {
 public:
  AtlasCharMap() = default;
  // `source` names the picture in the log line of a map without cells.
  AtlasCharMap(int pictureWidth, int pictureHeight, int itemWidth, int itemHeight, char32_t startChar,
               const std::string& source);

  int columns() const { return m_columns; }
  int rows() const { return m_rows; }
  int cellCount() const { return m_columns * m_rows; }
  int itemWidth() const { return m_itemWidth; }
  int itemHeight() const { return m_itemHeight; }

  // The cell of a character, -1 outside the cells.
  int cellIndex(char32_t character) const;
  // False for an index outside the cells.
  bool cellRect(int index, AtlasCell& out) const;
  // One entry per character of a UTF-8 text, in order.
  std::vector<int> cellsFor(const std::string& text) const;
  // Characters x item width; the content is the item height high (0 for an empty text).
  float contentWidth(const std::string& text) const;

 private:
  int m_columns = 0;
  int m_rows = 0;
  int m_itemWidth = 0;
  int m_itemHeight = 0;
  char32_t m_startChar = 0;
};

}  // namespace engine
