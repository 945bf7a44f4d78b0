/*
 * Forwards to the engine's label maker; text, font and size pass through unchanged.
 */
#include "framework/ScaleLabelTTFHelper.h"

#include "engine/label/LabelTTF.h"

engine::LabelTTF* ScaleLabelTTFHelper::create(const std::string& text, const std::string& font, float size) {
  return engine::LabelTTF::create(text, font, size);
}
