#include "engine/label/TextRasterizer.h"

#include "engine/base/Log.h"
#include "engine/label/FontTable.h"
#include "engine/label/FreeTypeRasterizer.h"

namespace engine {
namespace {

std::shared_ptr<TextRasterizer>& sharedSlot() {
  static std::shared_ptr<TextRasterizer> s_shared;
  return s_shared;
}

}  // namespace

TextRasterizer& TextRasterizer::shared() {
  std::shared_ptr<TextRasterizer>& slot = sharedSlot();
  if (!slot) {
    ENGINE_LOG_WARNING("no text rasteriser installed; labels draw nothing until the font table is loaded");
    slot = std::make_shared<FreeTypeRasterizer>(std::make_shared<FontTable>());
  }
  return *slot;
}

// References from an earlier shared() may dangle after this; a null empties the slot.
void TextRasterizer::setShared(std::shared_ptr<TextRasterizer> rasterizer) {
  sharedSlot() = std::move(rasterizer);
}

}  // namespace engine
