#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Touch;

// Where a widget's picture comes from: a file, or a frame of the sprite-frame cache.
enum class TextureResType { Local, Plist };

enum class WidgetTouchEvent { PushDown, Move, Release, Cancel };

// A listener's member function, taking the widget. Handlers of derived classes
// go through widgetHandler(&Panel::onClose).
using WidgetHandler = void (Ref::*)(Ref*);
template <class T>
WidgetHandler widgetHandler(void (T::*handler)(Ref*)) {
  return static_cast<WidgetHandler>(handler);
}

// The base of the GUI widgets: a node with a name, touch and enabled flags,
// four touch events with one (target, member function) listener each, and a
// press look with hooks. The pressed and normal hooks strictly alternate
// (pressed first); the disabled hook runs when the look turns dark (after the
// normal hook if the widget was pressed), and the look's return from dark
// goes through onBrightRestored, not the normal hook.
// Touches come from the UILayer that holds the widget: the topmost touchable
// widget under the finger gets it.
//
// Push down on a press; move on each move (the look follows whether the
// finger is inside); release when lifted inside; cancel when lifted outside
// or cancelled. A cancel listener tells the two apart by
// isCancelInterrupted(). The widget stays alive while a listener runs, so a listener
// may remove it or its panel. Listener targets are not retained.
class UIWidget : public Node {
 public:
  enum class BrightStyle { Normal, Pressed, Disabled };

  static UIWidget* create() { return createRef<UIWidget>(); }
  // Anchor (0.5, 0.5); touch off.
  bool init() override;

  void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }

  virtual void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
  bool isTouchEnabled() const { return m_touchEnabled; }
  // A disabled widget takes no touch and shows its disabled look.
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }
  // The look only: false shows the disabled look.
  void setBright(bool bright);
  bool isBright() const { return m_bright; }
  // Disabled while dark, else pressed or normal.
  BrightStyle getBrightStyle() const;
  bool isPressed() const { return m_pressed; }

  // The widget's size (its content size); pictures give theirs.
  virtual void setSize(const Size& size) { setContentSize(size); }
  const Size& getSize() const { return getContentSize(); }
  virtual void setFlipX(bool flip) { m_flipX = flip; }
  virtual void setFlipY(bool flip) { m_flipY = flip; }
  bool isFlipX() const { return m_flipX; }
  bool isFlipY() const { return m_flipY; }

  virtual void addPushDownEvent(Ref* target, WidgetHandler handler);
  virtual void addMoveEvent(Ref* target, WidgetHandler handler);
  virtual void addReleaseEvent(Ref* target, WidgetHandler handler);
  virtual void addCancelEvent(Ref* target, WidgetHandler handler);

  // The first widget of that name in the subtree (depth first, in drawing
  // order), or null.
  UIWidget* getChildByName(const std::string& name) const;
  // The first widget of that tag in the subtree, or null.
  UIWidget* getWidgetByTag(int tag) const;

  // Visible with every ancestor, touch enabled and enabled.
  bool isTouchable() const;
  // The world point lies in the widget's rectangle (edges included) and in
  // every clipping ancestor's.
  bool hitTest(const Point& worldPoint) const;
  // The world point lies in the rectangle (0, 0, size) of this widget's space.
  bool containsWorldPoint(const Point& worldPoint) const;
  // Children outside the widget are neither drawn nor touched.
  virtual bool isClippingChildren() const { return false; }

  // The layer's calls. Began answers whether the widget takes the touch.
  virtual bool onTouchBegan(Touch* touch);
  virtual void onTouchMoved(Touch* touch);
  virtual void onTouchEnded(Touch* touch);
  virtual void onTouchCancelled(Touch* touch);
  // A descendant's touch moved; true takes it over (the descendant gets its
  // cancel, this widget the following moves and the end).
  virtual bool interceptChildTouchMoved(Touch*) { return false; }
  // Back to the normal look without an event (a touch forgotten).
  void resetPressState() { setPressed(false); }
  // True while the cancel event of a touch taken away (the host cancelled it,
  // or an ancestor took it over) is fired; false for a finger lifted outside.
  bool isCancelInterrupted() const { return m_cancelInterrupted; }

  // The layout file the widget was the root of ("" otherwise), for log lines.
  void setLayoutFile(const std::string& file) { m_layoutFile = file; }
  const std::string& getLayoutFile() const { return m_layoutFile; }

 protected:
  virtual void onPressStateChangedToNormal() {}
  virtual void onPressStateChangedToPressed() {}
  virtual void onPressStateChangedToDisabled() {}
  virtual void onBrightRestored() {}
  // Runs the pressed or normal hook on a change.
  void setPressed(bool pressed);
  void fire(WidgetTouchEvent event);
  // The cancel event of a touch taken away.
  void fireInterruption();

 private:
  struct Listener {
    Ref* target = nullptr;
    WidgetHandler handler = nullptr;
  };

  std::string m_name;
  std::string m_layoutFile;
  bool m_touchEnabled = false;
  bool m_enabled = true;
  bool m_bright = true;
  bool m_flipX = false, m_flipY = false;
  bool m_pressed = false;
  bool m_cancelInterrupted = false;
  Listener m_listeners[4];
};

}  // namespace engine
