/*
 * Wraps an atlas label that exists only after setProperty() succeeds; until then the widget is
 * empty but remembers its text.
 */
#include "engine/gui/UILabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/gui/UIPicture.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/Utf8.h"

namespace engine {

bool UILabelAtlas::init() {
  if (!UIWidget::init()) return false;
  cascadeLook(this, nullptr);
  return true;
}

void UILabelAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, const std::string& startCharMap) {
  std::u32string start = decodeUtf8(startCharMap);
  if (start.empty())
    ENGINE_LOG_WARNING("UILabelAtlas: no start character for '%s'; '0' taken", charMapFile.c_str());
  LabelAtlas* label =
      LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, start.empty() ? U'0' : start[0]);
  // Returning before the old label is removed keeps the previous label, text and char map when the
  // new one can't be made.
  if (label == nullptr) return;
  if (m_renderer) removeChild(m_renderer);
  m_renderer = label;
  m_renderer->setCascadeColorEnabled(true);
  m_renderer->setCascadeOpacityEnabled(true);
  addChild(m_renderer);
  m_text = text;
  m_charMapFile = charMapFile;
  fitToText();
}

void UILabelAtlas::setStringValue(const std::string& text) {
  // Stored even without a label, so getStringValue() answers; a later setProperty() replaces it
  // with its own text.
  m_text = text;
  if (m_renderer == nullptr) return;
  m_renderer->setString(text);
  fitToText();
}

void UILabelAtlas::fitToText() {
  setContentSize(m_renderer->getContentSize());
  // With both at (0, 0) the label fills the content area from its lower left corner.
  m_renderer->setAnchorPoint(Point(0, 0));
  m_renderer->setPosition(Point(0, 0));
}

}  // namespace engine
