#pragma once

#include <cstdarg>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

// A layer of menu items that tracks one finger. It sits at (0, 0) with the
// design size; items are placed in its space. While running it is a targeted
// touch handler at priority -128 that swallows the touches it claims.
//
// A touch is claimed when the menu and every ancestor are visible, the menu
// is enabled and waiting, and a visible, enabled item lies under the finger
// (the topmost first, edges included, through turned and scaled parents).
// Moving onto another item (or none) unselects the tracked one without
// firing it; lifting unselects and fires it; a cancel only unselects. The
// item and the menu stay alive through the item's handler.
class Menu : public Layer {
 public:
  static constexpr int kTouchPriority = -128;
  enum class State { Waiting, Tracking };

  static Menu* create();
  // Items up to a null.
  static Menu* create(MenuItem* item, ...);
  static Menu* createWithItem(MenuItem* item);
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  // The items after `first` come from `args`, up to a null.
  static Menu* createWithItems(MenuItem* first, va_list args);

  bool init() override;
  bool initWithArray(const std::vector<MenuItem*>& items);

  void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  State getState() const { return m_state; }
  MenuItem* getSelectedItem() const { return m_selectedItem; }

  // The topmost visible, enabled item under the touch, or null.
  MenuItem* itemForTouch(Touch* touch) const;

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;

  void onExit() override;
  // Taking out the tracked item forgets it; the touch stays tracked.
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

 protected:
  // The state and the tracked item, for menus that override the handlers.
  State m_state = State::Waiting;
  MenuItem* m_selectedItem = nullptr;  // a child: not retained

 private:
  bool isShownWithAncestors() const;
  void stopTracking();

  bool m_enabled = true;
};

}  // namespace engine
