#pragma once

#include <string>

#include "engine/gui/UIWidget.h"

namespace engine {

class Sprite;

// A picture cut to a percentage of its width, kept from the left edge or
// from the right one. Content size: the whole picture's.
class UILoadingBar : public UIWidget {
 public:
  enum class Direction { Left, Right };

  static UILoadingBar* create() { return createRef<UILoadingBar>(); }
  bool init() override;

  void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
  // Clamped to 0..100.
  void setPercent(float percent);
  float getPercent() const { return m_percent; }
  // Left: the bar grows from the left edge.
  void setDirection(Direction direction);
  Direction getDirection() const { return m_direction; }

  Sprite* getBarRenderer() const { return m_renderer; }

 private:
  void cut();

  Sprite* m_renderer = nullptr;
  Rect m_fullRect;  // the picture's rectangle in its texture
  float m_percent = 100;
  Direction m_direction = Direction::Left;
};

}  // namespace engine
