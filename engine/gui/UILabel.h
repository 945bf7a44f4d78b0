#pragma once

#include <string>

#include "engine/gui/UIWidget.h"
#include "engine/label/TextLayout.h"

namespace engine {

class LabelTTF;

// A TrueType text as a widget; its content size is the text's (or the text
// area's, when one is set). Colour and opacity tint the text.
class UILabel : public UIWidget {
 public:
  static UILabel* create() { return createRef<UILabel>(); }
  bool init() override;

  void setText(const std::string& text);
  const std::string& getStringValue() const;
  void setFontName(const std::string& name);
  const std::string& getFontName() const;
  void setFontSize(float size);
  float getFontSize() const;
  // (0, 0): the text sizes itself.
  void setTextAreaSize(const Size& size);
  void setTextHorizontalAlignment(TextHAlignment alignment);
  void setTextVerticalAlignment(TextVAlignment alignment);
  TextHAlignment getTextHorizontalAlignment() const;

  LabelTTF* getLabelRenderer() const { return m_renderer; }

 private:
  void fitToText();

  LabelTTF* m_renderer = nullptr;
};

}  // namespace engine
