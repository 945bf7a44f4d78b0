// Bitmap font files (the text format), then a layout of a text in the font.
#include "engine/label/BitmapFont.h"

#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::BitmapFont font;
  if (!font.parse(fuzzsupport::text(data, size), "fonts/fuzz.fnt")) return 0;
  const engine::BitmapTextLayout layout =
      font.layOut("Glimmer 0123456789\n\xc3\xa9t\xc3\xa9 \xe2\x82\xac\t!");
  for (const engine::BitmapGlyph& glyph : layout.glyphs) fuzzsupport::check(glyph.character != nullptr);
  font.kerning('A', 'V');
  return 0;
}
