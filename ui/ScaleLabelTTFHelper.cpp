/*
 * Makes labels and fits text into a width or a box. The create functions choose between a plain
 * label and a double-size one shown at half scale. The setShrinkString functions work on existing
 * labels: they set the text first, measure it, and let shrunkSize work out a smaller font size.
 * CVAutoScaleLabelHelper instead estimates the size from the byte count before any label exists,
 * so it measures nothing.
 */
#include "ui/ScaleLabelTTFHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/gui/UILabel.h"
#include "engine/label/LabelTTF.h"
#include "framework/TextureGlobals.h"
#include "framework/TextureHelpers.h"

using Corvale::LabelTTF16Bit;

namespace {

constexpr const char* kRetinaFont = "fzmmt";
constexpr float kRetinaFactor = 2;
constexpr float kRetinaScale = 0.5f;

engine::Size doubled(const engine::Size& box) { return engine::Size(box.width * 2, box.height * 2); }

// Whether a text `width` wide (as laid out) at font `size` shows wider than
// maxWidth at `scale`; then `out` is the smaller size that fits, at least 1.
// A scale of 0 or below cannot be divided by: logged, no change.
bool shrunkSize(const char* what, float scale, float size, float width, float maxWidth, float& out) {
  out = size;
  if (scale <= 0) {
    ENGINE_LOG_WARNING("%s: the label's scale is %g; its font size stays", what, scale);
    return false;
  }
  // The limit is turned into the label's own unscaled units, the ones the measured width is in.
  const float room = maxWidth / scale;
  if (width <= room) return false;
  // Assumes width grows in proportion to font size, and rounds down to stay inside the limit. For
  // size 30, width 400, maxWidth 150 and scale 0.5, room is 300, and 30 * 300 / 400 = 22.5 becomes
  // 22.
  out = std::max(1.0f, std::floor(std::floor(size) * room / width));
  return true;
}

}  // namespace

LabelTTF16Bit* ScaleLabelTTFHelper::create(const std::string& text, const std::string& font, float size) {
  if (!s_enableRetinaText) return LabelTTF16Bit::create(text, font, size);
  LabelTTF16Bit* label = LabelTTF16Bit::create(text, font, kRetinaFactor * size);
  if (label == nullptr) return nullptr;
  label->setScale(kRetinaScale);
  label->setFontName(kRetinaFont);
  return label;
}

LabelTTF16Bit* ScaleLabelTTFHelper::create(const std::string& text, const std::string& font, float size,
                                           const engine::Size& box, engine::TextHAlignment hAlignment) {
  const bool retina = s_enableRetinaText;
  LabelTTF16Bit* label =
      retina ? LabelTTF16Bit::create(text, font, kRetinaFactor * size, doubled(box), hAlignment)
             : LabelTTF16Bit::create(text, font, size, box, hAlignment);
  if (label == nullptr) return nullptr;
  const float shownScale = retina ? kRetinaScale : 1;
  label->setScale(shownScale);
  // A box without height lets the text size itself: nothing to fit to.
  const float height = label->getContentSize().height * shownScale;
  // Scales the whole label, so its width shrinks too. With a box 40 high and a retina text 100
  // high, the shown height is 50 and the scale becomes 40 / 50 * 0.5 = 0.4, which shows exactly
  // 40.
  if (box.height > 0 && height > box.height) label->setScale(box.height / height * shownScale);
  return label;
}

LabelTTF16Bit* ScaleLabelTTFHelper::create(const std::string& text, const std::string& font, float size,
                                           const engine::Size& box, engine::TextHAlignment hAlignment,
                                           engine::TextVAlignment vAlignment) {
  if (!s_enableRetinaText) return LabelTTF16Bit::create(text, font, size, box, hAlignment, vAlignment);
  LabelTTF16Bit* label =
      LabelTTF16Bit::create(text, font, kRetinaFactor * size, doubled(box), hAlignment, vAlignment);
  if (label) label->setScale(kRetinaScale);
  return label;
}

void ScaleLabelTTFHelper::setShrinkString(engine::LabelTTF* label, const std::string& text, float maxWidth) {
  if (label == nullptr) return;
  label->setString(text);
  float size = 0;
  if (shrunkSize("setShrinkString", label->getScale(), label->getFontSize(), label->getContentSize().width,
                 maxWidth, size)) {
    label->setFontSize(size);
  }
}

void ScaleLabelTTFHelper::setShrinkString(engine::UILabel* label, float size, const std::string& text,
                                          float maxWidth) {
  if (label == nullptr) return;
  label->setText(text);
  // Restores the full size before measuring, so an earlier shrink does not affect the width read
  // below.
  label->setFontSize(size);
  float shrunk = 0;
  if (shrunkSize("setShrinkString", label->getScale(), size, label->getContentSize().width, maxWidth,
                 shrunk)) {
    label->setFontSize(shrunk);
  }
}

LabelTTF16Bit* CVAutoScaleLabelHelper::create(const std::string& text, const std::string& font, float size,
                                              const engine::Size& box, engine::TextHAlignment hAlignment) {
  // Whole lines that fit at the requested size; a size of 0 or below counts as none, which avoids
  // the division.
  const float lines = size > 0 ? std::floor(box.height / size) : 0;
  const float capacity = box.width * lines;
  const float bytes = float(text.size());
  // Counts each byte as one font size wide, so a multi-byte character weighs several times. A 200
  // x 50 box at size 20 has 2 lines and a capacity of 400; 30 bytes need 600, so the size becomes
  // 400 / 30, about 13.3. Empty text needs 0 and does not get to the division for an ordinary box.
  if (bytes * size > capacity) size = capacity / bytes;
  if (size > box.height) size = box.height;
  // Comes last because the two cuts above can bring the size to 0, as when no whole line fits.
  size = std::max(size, 1.0f);
  if (!s_enableRetinaText) return LabelTTF16Bit::create(text, font, size, box, hAlignment);
  LabelTTF16Bit* label = LabelTTF16Bit::create(text, font, kRetinaFactor * size, doubled(box), hAlignment);
  if (label) label->setScale(kRetinaScale);
  return label;
}
