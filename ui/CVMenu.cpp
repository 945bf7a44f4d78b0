/*
 * Changes how the engine's menu handles moved and cancelled touches, so that an item left by the
 * finger is activated; the factories all end in createWithArray. Both handlers clear
 * m_selectedItem before firing, so a nested call finds no item to fire twice.
 */
#include "ui/CVMenu.h"

#include "engine/base/Assert.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprite/Sprite.h"

namespace Corvale {

CVMenu* CVMenu::create() { return createWithArray({}); }

CVMenu* CVMenu::create(engine::MenuItem* item, ...) {
  va_list args;
  va_start(args, item);
  CVMenu* menu = createWithItems(item, args);
  va_end(args);
  return menu;
}

CVMenu* CVMenu::createWithItem(engine::MenuItem* item) { return createWithArray({item}); }

CVMenu* CVMenu::createWithItems(engine::MenuItem* first, va_list args) {
  std::vector<engine::MenuItem*> items;
  // The list must end in a null pointer, or va_arg reads past the arguments. A null first item
  // gives an empty menu.
  for (engine::MenuItem* item = first; item != nullptr; item = va_arg(args, engine::MenuItem*))
    items.push_back(item);
  return createWithArray(items);
}

CVMenu* CVMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
  return engine::Sprite::createInitialized<CVMenu>([&](CVMenu* menu) { return menu->initWithArray(items); });
}

void CVMenu::onTouchMoved(engine::Touch* touch) {
  ENGINE_CHECK(m_state == State::Tracking, "CVMenu::onTouchMoved: invalid state");
  engine::MenuItem* current = itemForTouch(touch);
  if (current == m_selectedItem) return;
  if (engine::MenuItem* left = m_selectedItem) {
    m_selectedItem = nullptr;
    // The handler may remove the item, its siblings or the menu.
    engine::RefGuard keepMenu(this);
    engine::RefGuard keepItem(left);
    left->unselected();
    left->activate();
    // A handler that took the menu off the running scene ends the move here, before another item
    // is selected.
    if (!isRunning()) return;
    // Looked up again because the handler may have removed or moved the item found above.
    current = itemForTouch(touch);
  }
  m_selectedItem = current;
  if (current) current->selected();
}

void CVMenu::onTouchCancelled(engine::Touch*) {
  ENGINE_CHECK(m_state == State::Tracking, "CVMenu::onTouchCancelled: invalid state");
  // As a lift: the tracked item fires.
  engine::MenuItem* item = m_selectedItem;
  m_selectedItem = nullptr;
  // Back to Waiting before the handler runs, so the menu is no longer tracking if the handler
  // calls into it.
  m_state = State::Waiting;
  if (item == nullptr) return;
  engine::RefGuard keepMenu(this);
  engine::RefGuard keepItem(item);
  item->unselected();
  item->activate();
}

}  // namespace Corvale
