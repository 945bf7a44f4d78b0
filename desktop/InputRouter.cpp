/*
 * Filters touches, the back key and lifecycle changes before they reach the app, using the held
 * list and two flags, one for the background and one for having left. A touch counts only from an
 * accepted down, so the moves and the up of a refused one are dropped too. After leave() nothing
 * more is passed on.
 */
#include "desktop/InputRouter.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace desktop {

InputRouter::Held* InputRouter::find(int id) {
  auto it = std::find_if(m_held.begin(), m_held.end(), [id](const Held& h) { return h.id == id; });
  return it == m_held.end() ? nullptr : &*it;
}

bool InputRouter::isHeld(int id) const {
  return std::any_of(m_held.begin(), m_held.end(), [id](const Held& h) { return h.id == id; });
}

int InputRouter::freeTouchId() const {
  // With 0 and 2 held, this gives 1.
  int id = 0;
  while (isHeld(id)) ++id;
  return id;
}

void InputRouter::touchDown(int id, float x, float y) {
  if (m_left || m_inBackground) return;
  if (isHeld(id)) {
    ENGINE_LOG_WARNING("touch %d is already down; the second down is dropped", id);
    return;
  }
  m_held.push_back({id, x, y});
  m_app.touchBegan(id, x, y);
}

void InputRouter::touchMove(int id, float x, float y) {
  Held* h = find(id);
  if (h == nullptr) return;
  h->x = x;
  h->y = y;
  m_app.touchMoved(id, x, y);
}

void InputRouter::touchUp(int id, float x, float y) {
  if (find(id) == nullptr) return;
  m_held.erase(std::remove_if(m_held.begin(), m_held.end(), [id](const Held& h) { return h.id == id; }),
               m_held.end());
  m_app.touchEnded(id, x, y);
}

void InputRouter::back() {
  if (m_left || m_inBackground) return;
  m_app.backKey();
}

void InputRouter::cancelHeld() {
  std::vector<Held> held;
  // Emptied before the calls, so that no touch counts as held any more while the app handles a
  // cancel.
  held.swap(m_held);
  for (const Held& h : held) m_app.touchCancelled(h.id, h.x, h.y);
}

void InputRouter::background() {
  if (m_left || m_inBackground) return;
  cancelHeld();
  m_inBackground = true;
  m_app.enterBackground();
}

void InputRouter::foreground() {
  if (m_left || !m_inBackground) return;
  m_inBackground = false;
  m_app.enterForeground();
}

void InputRouter::leave() {
  if (m_left) return;
  // Comes before m_left is set, as background() does nothing afterwards; if already in the
  // background, just the quit follows.
  background();
  m_left = true;
  m_app.quit();
}

}  // namespace desktop
