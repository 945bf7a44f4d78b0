#include "engine/menu/MenuItem.h"

namespace engine {

bool MenuItem::init() {
  setAnchorPoint(Point(0.5f, 0.5f));
  return true;
}

void MenuItem::activate() {
  if (!m_enabled || !m_handler) return;
  // The handler may remove the item; a copy keeps the function alive too.
  RefGuard keep(this);
  Handler handler = m_handler;
  handler(this);
}

Rect MenuItem::rect() const {
  const Size& size = getContentSize();
  const Point& anchor = getAnchorPoint();
  return Rect(getPositionX() - size.width * anchor.x, getPositionY() - size.height * anchor.y, size.width,
              size.height);
}

}  // namespace engine
