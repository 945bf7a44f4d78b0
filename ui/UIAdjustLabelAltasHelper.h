#pragma once

#include <string>

#include "engine/gui/UILabelAtlas.h"

// Sets the atlas label's text, scales it to baseScale, or less so that it is
// drawn exactly maxWidth wide when it would be wider, and places it at `point`.
void setAutoAjustLabel(engine::UILabelAtlas* label, const std::string& text, const engine::Point& point,
                       float maxWidth, float baseScale);

// A digit-atlas label that keeps its centre, its widest width and its scale.
// Callers set its atlas (characters picture, cell size, first character)
// through setProperty.
class UIAdjustLabelAltasHelper : public engine::UILabelAtlas {
 public:
  // Null when the widget's initialisation fails.
  static UIAdjustLabelAltasHelper* create(const engine::Point& centre, float maxWidth, float baseScale);

  void setAdjustString(const std::string& text);
  // Used by the next setAdjustString.
  void setCenter(const engine::Point& centre) { m_centre = centre; }

 private:
  engine::Point m_centre;
  float m_maxWidth = 0;
  float m_baseScale = 1;
};
