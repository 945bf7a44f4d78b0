#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/gui/UIWidget.h"

namespace engine {

class Sprite;

// A container widget of a set size, anchor (0, 0): an optional background
// picture stretched to the size or a background colour, and optional
// clipping of its children to its rectangle (drawing and touches). Its
// colour and opacity are the background picture's (the fill has its own
// opacity); children keep their own.
class UIPanel : public UIWidget {
 public:
  static UIPanel* create() { return createRef<UIPanel>(); }
  bool init() override;

  void setSize(const Size& size) override;

  void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::Local);
  const std::string& getBackGroundImageName() const { return m_backgroundName; }
  void setBackGroundColor(const Color3B& color);
  void setBackGroundColorOpacity(uint8_t opacity);
  bool hasBackGroundColor() const { return m_colorShown; }

  void setClippingEnabled(bool enabled) { m_clipping = enabled; }
  bool isClippingEnabled() const { return m_clipping; }
  bool isClippingChildren() const override { return m_clipping; }

  void setColor(const Color3B& color) override;
  void setOpacity(uint8_t opacity) override;

  // Clips to the panel's rectangle as the screen shows it (its bounding box
  // when turned).
  void visit() override;
  // The background stays.
  void removeAllChildrenWithCleanup(bool cleanup) override;

  Sprite* getBackGroundRenderer() const { return m_background; }

 protected:
  // The panel's own rectangle in world points.
  Rect worldRect() const;

 private:
  void fitBackground();

  Sprite* m_background = nullptr;
  Sprite* m_colorRect = nullptr;
  std::string m_backgroundName;
  bool m_colorShown = false;
  bool m_clipping = false;
};

}  // namespace engine
