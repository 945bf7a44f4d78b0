/*
 * Shows text as quads cut from a bitmap font's page picture. Parsed fonts sit in a table shared by
 * the labels; initialisation takes the font from there, sets its page as the texture and lays out
 * the text. A font that fails to load doesn't fail the initialisation: the label stays valid with
 * zero size.
 */
#include "engine/label/LabelBMFont.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/label/BitmapFont.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const BitmapFont>> s_fonts;  // by full path

std::shared_ptr<const BitmapFont> readFont(const std::string& fntFile) {
  FileUtils* files = FileUtils::getInstance();
  if (!files->isFileExist(fntFile)) {
    ENGINE_LOG_ERROR("LabelBMFont: no font file '%s'; the label is empty", fntFile.c_str());
    return nullptr;
  }
  FileData data = files->getFileData(fntFile);
  if (data.isMissing()) return nullptr;  // FileUtils logged why
  auto font = std::make_shared<BitmapFont>();
  std::string text(reinterpret_cast<const char*>(data.bytes()), data.size());
  if (!font->parse(text, fntFile) || font->empty()) return nullptr;  // the parser logged why
  return font;
}

std::shared_ptr<const BitmapFont> loadFont(const std::string& fntFile) {
  // Keyed by full path, so different names that resolve to the same file share one font.
  std::string key = FileUtils::getInstance()->fullPathForFilename(fntFile);
  auto it = s_fonts.find(key);
  if (it != s_fonts.end()) return it->second;
  std::shared_ptr<const BitmapFont> font = readFont(fntFile);
  if (font) s_fonts[key] = font;  // a missing file is asked again: it may be downloaded later
  return font;
}

}  // namespace

// Labels hold their font by shared pointer, so existing ones keep working; the next load of a file
// reads it again.
void LabelBMFont::purgeCachedData() { s_fonts.clear(); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
  LabelBMFont* label = createRef<LabelBMFont>();
  if (label && !label->initWithString(text, fntFile)) return nullptr;  // the pool frees it
  return label;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile) {
  m_fntFile = fntFile;
  m_font = loadFont(fntFile);
  setGlyphTexture(m_font ? TextureCache::getInstance()->addImage(m_font->pageFile()) : nullptr);
  m_text = text;
  layOut();
  return true;
}

void LabelBMFont::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  layOut();
}

void LabelBMFont::layOut() {
  clearQuads();
  if (m_font == nullptr) {
    setContentSize(Size());
    return;
  }
  BitmapTextLayout layout = m_font->layOut(m_text);
  setContentSize(Size(layout.width, layout.height));
  // The size is already set, so a label whose page picture didn't load still takes up its room
  // without drawing.
  if (getTexture() == nullptr) return;
  for (const BitmapGlyph& g : layout.glyphs) {
    const BitmapFontChar& c = *g.character;
    if (c.width <= 0 || c.height <= 0) continue;
    // The layout measures y down from the top, the node up from the bottom: in a layout 40 high, a
    // character 20 high at y = 5 gets its lower edge at 40 - 5 - 20 = 15.
    Rect inNode(g.x, layout.height - g.y - float(c.height), float(c.width), float(c.height));
    addQuad(inNode, Rect(float(c.x), float(c.y), float(c.width), float(c.height)));
  }
}

}  // namespace engine
