/*
 * Turns the characters of a text into cell rectangles of a picture cut into an even grid. The
 * constructor fixes the grid and the lookups only do arithmetic on it; in a map without cells they
 * answer -1 or false before any division by the column count.
 */
#include "engine/label/AtlasCharMap.h"

#include "engine/base/Log.h"
#include "engine/label/Utf8.h"

namespace engine {

AtlasCharMap::AtlasCharMap(int pictureWidth, int pictureHeight, int itemWidth, int itemHeight,
                           char32_t startChar, const std::string& source)
    : m_itemWidth(itemWidth), m_itemHeight(itemHeight), m_startChar(startChar) {
  if (itemWidth > 0 && itemHeight > 0 && pictureWidth > 0 && pictureHeight > 0) {
    m_columns = pictureWidth / itemWidth;
    m_rows = pictureHeight / itemHeight;
  }
  if (cellCount() == 0) {
    m_columns = m_rows = 0;
    ENGINE_LOG_WARNING("atlas %s: a %d x %d picture holds no %d x %d cell; nothing is drawn", source.c_str(),
                       pictureWidth, pictureHeight, itemWidth, itemHeight);
  }
}

int AtlasCharMap::cellIndex(char32_t character) const {
  if (character < m_startChar) return -1;
  const char32_t index = character - m_startChar;
  // Compared as unsigned, so a huge code is turned away before the cast to int could make it
  // negative.
  return index < static_cast<char32_t>(cellCount()) ? static_cast<int>(index) : -1;
}

bool AtlasCharMap::cellRect(int index, AtlasCell& out) const {
  if (index < 0 || index >= cellCount()) return false;
  // With 4 columns of 10 x 20 cells, index 6 is column 2 of row 1, at (20, 20).
  out =
      AtlasCell{index % m_columns * m_itemWidth, index / m_columns * m_itemHeight, m_itemWidth, m_itemHeight};
  return true;
}

std::vector<int> AtlasCharMap::cellsFor(const std::string& text) const {
  std::vector<int> cells;
  for (char32_t c : decodeUtf8(text)) cells.push_back(cellIndex(c));
  return cells;
}

float AtlasCharMap::contentWidth(const std::string& text) const {
  return static_cast<float>(decodeUtf8(text).size()) * static_cast<float>(m_itemWidth);
}

}  // namespace engine
