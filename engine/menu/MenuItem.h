#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// A touchable item of a Menu: a target and a member handler that takes the
// item, an enabled flag and a selected flag. The target is not retained (it
// owns the menu in every use). Anchor (0.5, 0.5).
class MenuItem : public Node {
 public:
  using Handler = std::function<void(MenuItem*)>;

  static MenuItem* create() { return createRef<MenuItem>(); }
  template <class T, class A>
  static MenuItem* create(T* target, void (T::*handler)(A*)) {
    MenuItem* item = create();
    if (item) item->setTarget(target, handler);
    return item;
  }

  bool init() override;

  template <class T, class A>
  void setTarget(T* target, void (T::*handler)(A*)) {
    if (target == nullptr || handler == nullptr) {
      setHandler(nullptr);
      return;
    }
    setHandler([target, handler](MenuItem* item) { (target->*handler)(static_cast<A*>(item)); });
  }
  void setHandler(Handler handler) { m_handler = std::move(handler); }
  bool hasHandler() const { return static_cast<bool>(m_handler); }

  // Fires the handler while enabled.
  virtual void activate();
  virtual void selected() { m_selected = true; }
  virtual void unselected() { m_selected = false; }
  bool isSelected() const { return m_selected; }

  virtual void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }

  // The item's content rectangle in its parent's space, unturned.
  Rect rect() const;

 private:
  Handler m_handler;
  bool m_enabled = true;
  bool m_selected = false;
};

}  // namespace engine
