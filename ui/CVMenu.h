#pragma once

#include <cstdarg>
#include <vector>

#include "engine/menu/Menu.h"

namespace Corvale {

// A menu whose tracked item also fires when the finger slides off it: each
// item left fires as the finger leaves it, the item under the finger is then
// tracked, and lifting fires it. A cancelled touch fires the tracked item too.
class CVMenu : public engine::Menu {
 public:
  static CVMenu* create();
  // Items up to a null.
  static CVMenu* create(engine::MenuItem* item, ...);
  static CVMenu* createWithItem(engine::MenuItem* item);
  static CVMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
  // The items after `first` come from `args`, up to a null.
  static CVMenu* createWithItems(engine::MenuItem* first, va_list args);

  void onTouchMoved(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
};

}  // namespace Corvale
