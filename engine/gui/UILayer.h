#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class UIWidget;

// A layer that holds widgets and hands them touches: a targeted handler at
// priority 0 (touch on by default) that claims, and so swallows, a touch
// only when a widget under the finger takes it. The topmost touchable widget
// hit gets the touch (children drawn over their parent come first); a
// scrolling ancestor may take it over on a move.
class UILayer : public Layer {
 public:
  static UILayer* create() { return createRef<UILayer>(); }
  ~UILayer() override;
  bool init() override;

  void addWidget(UIWidget* widget);
  void removeWidget(UIWidget* widget);
  // Removes every widget (and every other child).
  void clear();

  // Searches every widget the layer holds; a miss is logged with the layouts
  // the layer holds and the name.
  UIWidget* getWidgetByName(const std::string& name) const;
  UIWidget* getWidgetByTag(int tag) const;

  // The topmost touchable widget under a world point, or null.
  UIWidget* widgetAt(const Point& worldPoint) const;

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void onExit() override;

 private:
  struct Tracked {
    Touch* touch;
    UIWidget* widget;  // retained
  };
  // The widget a touch belongs to, or null (forgotten when it left the screen).
  UIWidget* trackedWidget(Touch* touch);
  // Takes the touch's entry out and answers its widget, still retained.
  UIWidget* takeTracked(Touch* touch);
  void forgetAll();

  std::vector<Tracked> m_tracked;
};

}  // namespace engine
