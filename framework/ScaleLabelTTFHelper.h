#pragma once

#include <string>

namespace engine {
class LabelTTF;
}

// The label makers that fit fonts to their space. Stand-in until the labels
// land: the engine's TrueType label in the font and size asked for.
class ScaleLabelTTFHelper {
 public:
  static engine::LabelTTF* create(const std::string& text, const std::string& font, float size);
};
