/*
 * Wraps a TrueType label and keeps the widget's content size equal to the label's. Setters that
 * can change the text's extent end in fitToText(); those that only align it do not.
 */
#include "engine/gui/UILabel.h"

#include "engine/gui/UIPicture.h"
#include "engine/label/LabelTTF.h"

namespace engine {

bool UILabel::init() {
  if (!UIWidget::init()) return false;
  m_renderer = LabelTTF::create();
  if (m_renderer == nullptr) return false;
  cascadeLook(this, m_renderer);
  addChild(m_renderer);
  fitToText();
  return true;
}

// Reads the size back from the label, so it must run after the change. A text of 80 x 20 is placed
// at (40, 10).
void UILabel::fitToText() {
  setContentSize(m_renderer->getContentSize());
  const Size& size = getContentSize();
  m_renderer->setPosition(Point(size.width / 2, size.height / 2));
}

void UILabel::setText(const std::string& text) {
  m_renderer->setString(text);
  fitToText();
}
const std::string& UILabel::getStringValue() const { return m_renderer->getString(); }

void UILabel::setFontName(const std::string& name) {
  m_renderer->setFontName(name);
  fitToText();
}
const std::string& UILabel::getFontName() const { return m_renderer->getFontName(); }

void UILabel::setFontSize(float size) {
  m_renderer->setFontSize(size);
  fitToText();
}
float UILabel::getFontSize() const { return m_renderer->getFontSize(); }

void UILabel::setTextAreaSize(const Size& size) {
  // The label's size then follows the area, so the widget is fitted again.
  m_renderer->setDimensions(size);
  fitToText();
}

// Moves the text within its area, so no new fit is made.
void UILabel::setTextHorizontalAlignment(TextHAlignment alignment) {
  m_renderer->setHorizontalAlignment(alignment);
}
void UILabel::setTextVerticalAlignment(TextVAlignment alignment) {
  m_renderer->setVerticalAlignment(alignment);
}
TextHAlignment UILabel::getTextHorizontalAlignment() const { return m_renderer->getHorizontalAlignment(); }

}  // namespace engine
