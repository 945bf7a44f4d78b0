/*
 * Fits atlas text into a width by scaling the label, not by changing its font. The class only
 * stores the centre, limit and scale, and passes them to the free function with each new text.
 */
#include "ui/UIAdjustLabelAltasHelper.h"

void setAutoAjustLabel(engine::UILabelAtlas* label, const std::string& text, const engine::Point& point,
                       float maxWidth, float baseScale) {
  if (label == nullptr) return;
  label->setStringValue(text);
  const float width = label->getContentSize().width * baseScale;
  // Computed from baseScale, not the current scale, so shorter text grows back. Width 300 at base
  // 0.5 is 150; a limit of 100 gives 100 / 150 * 0.5, about 0.33.
  label->setScale(width > maxWidth ? maxWidth / width * baseScale : baseScale);
  label->setPosition(point);
}

UIAdjustLabelAltasHelper* UIAdjustLabelAltasHelper::create(const engine::Point& centre, float maxWidth,
                                                           float baseScale) {
  UIAdjustLabelAltasHelper* label = engine::createRef<UIAdjustLabelAltasHelper>();
  if (label == nullptr) return nullptr;
  label->m_centre = centre;
  label->m_maxWidth = maxWidth;
  label->m_baseScale = baseScale;
  return label;
}

void UIAdjustLabelAltasHelper::setAdjustString(const std::string& text) {
  setAutoAjustLabel(this, text, m_centre, m_maxWidth, m_baseScale);
}
