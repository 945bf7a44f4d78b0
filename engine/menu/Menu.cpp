/*
 * Builds touch menus and runs their one-finger state machine. The create functions all end in
 * createWithArray, and initWithArray sets up the touch handling and adds the items. A claimed
 * touch moves the state from Waiting to Tracking, moves change the selected item, and an end, a
 * cancel or onExit returns it to Waiting. m_selectedItem is a plain pointer, so each path that
 * removes children clears it first.
 */
#include "engine/menu/Menu.h"

#include "engine/base/Assert.h"
#include "engine/input/Touch.h"
#include "engine/menu/MenuItem.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

// The arguments must end with a null pointer, or va_arg reads past them. A null first item gives
// an empty menu.
Menu* Menu::create(MenuItem* item, ...) {
  va_list args;
  va_start(args, item);
  Menu* menu = createWithItems(item, args);
  va_end(args);
  return menu;
}

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

Menu* Menu::createWithItems(MenuItem* first, va_list args) {
  std::vector<MenuItem*> items;
  for (MenuItem* item = first; item != nullptr; item = va_arg(args, MenuItem*)) items.push_back(item);
  return createWithArray(items);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  Menu* menu = new (std::nothrow) Menu();
  if (menu == nullptr) return nullptr;
  if (!menu->initWithArray(items)) {
    menu->release();
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  setAnchorPoint(Point(0, 0));
  setPosition(Point(0, 0));
  setTouchMode(TouchMode::OneByOne);
  setTouchPriority(kTouchPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  int order = 0;
  for (MenuItem* item : items) {
    // Nulls use up no order: {a, null, b} gets 0 and 1. Later items get a higher order and so win
    // the touch where items overlap.
    if (item) addChild(item, order++);
  }
  m_state = State::Waiting;
  m_selectedItem = nullptr;
  return true;
}

bool Menu::isShownWithAncestors() const {
  for (const Node* n = this; n != nullptr; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
  Point location = touch->getLocation();
  // The children must be in drawing order before the reverse walk, which then meets the topmost
  // first.
  sortAllChildren();
  const std::vector<Node*>& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    // A hidden or disabled item is passed over, not treated as a cover, so an item beneath it can
    // still be hit.
    if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
    Point local = item->convertToNodeSpace(location);
    const Size& size = item->getContentSize();
    if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // Refusing while Tracking is what keeps a second finger out.
  if (m_state != State::Waiting || !m_enabled || !isShownWithAncestors()) return false;
  m_selectedItem = itemForTouch(touch);
  if (m_selectedItem == nullptr) return false;
  m_state = State::Tracking;
  m_selectedItem->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  ENGINE_CHECK(m_state == State::Tracking, "Menu::onTouchMoved: invalid state");
  MenuItem* current = itemForTouch(touch);
  if (current == m_selectedItem) return;
  if (m_selectedItem) m_selectedItem->unselected();
  m_selectedItem = current;
  if (m_selectedItem) m_selectedItem->selected();
}

void Menu::onTouchEnded(Touch*) {
  ENGINE_CHECK(m_state == State::Tracking, "Menu::onTouchEnded: invalid state");
  // The fields are reset before the handler runs, so a handler that takes the menu off the screen
  // finds no touch left for onExit to undo.
  MenuItem* item = m_selectedItem;
  m_selectedItem = nullptr;
  m_state = State::Waiting;
  if (item == nullptr) return;
  // The handler may remove the item or the menu.
  RefGuard keepMenu(this);
  RefGuard keepItem(item);
  item->unselected();
  item->activate();
}

void Menu::onTouchCancelled(Touch*) {
  ENGINE_CHECK(m_state == State::Tracking, "Menu::onTouchCancelled: invalid state");
  MenuItem* item = m_selectedItem;
  m_selectedItem = nullptr;
  m_state = State::Waiting;
  if (item) item->unselected();
}

// A menu taken off the screen mid-touch forgets the touch (the dispatcher
// sends it nothing more).
void Menu::onExit() {
  // This has to come before stopTracking, which clears the pointer.
  if (m_state == State::Tracking && m_selectedItem) m_selectedItem->unselected();
  stopTracking();
  Layer::onExit();
}

void Menu::stopTracking() {
  m_selectedItem = nullptr;
  m_state = State::Waiting;
}

void Menu::removeChild(Node* child, bool cleanup) {
  // The state stays Tracking, so the later move and end still pass their checks; an end with no
  // item fires nothing.
  if (child != nullptr && child == m_selectedItem) m_selectedItem = nullptr;
  Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
  m_selectedItem = nullptr;
  Layer::removeAllChildrenWithCleanup(cleanup);
}

}  // namespace engine
