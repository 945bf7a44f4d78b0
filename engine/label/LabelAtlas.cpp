/*
 * Turns a string into a row of equal cells cut from one picture. Initialisation sets the texture,
 * builds the cell map from that texture's pixel size and then lays out; a later change of text
 * repeats just the layout with the same map.
 */
#include "engine/label/LabelAtlas.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, char32_t startChar) {
  LabelAtlas* label = createRef<LabelAtlas>();
  if (label && !label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar)) return nullptr;
  return label;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, char32_t startChar) {
  TextureCache* cache = TextureCache::getInstance();
  Texture* texture = cache->addImage(charMapFile);  // logs a missing picture
  // The map below is then built from the placeholder's size, so the label still initialises
  // without its picture.
  if (texture == nullptr) texture = cache->getPlaceholderTexture();
  setGlyphTexture(texture);
  m_map = AtlasCharMap(texture->getPixelsWide(), texture->getPixelsHigh(), itemWidth, itemHeight, startChar,
                       charMapFile);
  m_text = text;
  layOut();
  return true;
}

void LabelAtlas::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  layOut();
}

void LabelAtlas::layOut() {
  clearQuads();
  std::vector<int> cells = m_map.cellsFor(m_text);
  float w = float(m_map.itemWidth()), h = float(m_map.itemHeight());
  setContentSize(cells.empty() ? Size() : Size(cells.size() * w, h));
  for (size_t i = 0; i < cells.size(); ++i) {
    AtlasCell cell;
    if (!m_map.cellRect(cells[i], cell)) continue;  // outside the cells: nothing, but its width
    // The position comes from i, not from the number of quads, so a skipped cell leaves a gap:
    // with items 10 wide the third cell starts at x = 20 either way.
    addQuad(Rect(i * w, 0, w, h), Rect(float(cell.x), float(cell.y), float(cell.width), float(cell.height)));
  }
}

}  // namespace engine
