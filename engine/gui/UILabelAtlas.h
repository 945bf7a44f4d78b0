#pragma once

#include <string>

#include "engine/gui/UIWidget.h"

namespace engine {

class LabelAtlas;

// An atlas (digit) label as a widget: cells of itemWidth x itemHeight of the
// char map, cell = character code - the start character. Content size: the
// label's.
class UILabelAtlas : public UIWidget {
 public:
  static UILabelAtlas* create() { return createRef<UILabelAtlas>(); }
  bool init() override;

  // The start character is the first character of `startCharMap` ("0").
  void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                   const std::string& startCharMap);
  void setStringValue(const std::string& text);
  const std::string& getStringValue() const { return m_text; }
  const std::string& getCharMapFile() const { return m_charMapFile; }

  // Null until setProperty.
  LabelAtlas* getLabelRenderer() const { return m_renderer; }

 private:
  void fitToText();

  LabelAtlas* m_renderer = nullptr;
  std::string m_text;
  std::string m_charMapFile;
};

}  // namespace engine
