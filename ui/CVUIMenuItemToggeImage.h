#pragma once

#include <cstdint>
#include <string>

#include "engine/menu/MenuItemSprite.h"

namespace engine {
class SpriteFrame;
}

// A two-picture on/off menu item. The second picture is held as the disabled
// image, so it is hidden while the item is enabled; each tap flips whether it
// covers the first. Both pictures sink by (2, -2) while held and a press
// clicks (sound 0).
class CVUIMenuItemToggeImage : public engine::MenuItemSprite {
 public:
  template <class T, class A>
  static CVUIMenuItemToggeImage* create(const std::string& normalFile, const std::string& secondFile,
                                        T* target, void (T::*handler)(A*)) {
    return withTarget(buildFromFiles(normalFile, secondFile), target, handler);
  }
  template <class T, class A>
  static CVUIMenuItemToggeImage* create(engine::SpriteFrame* normalFrame, engine::SpriteFrame* secondFrame,
                                        T* target, void (T::*handler)(A*)) {
    return withTarget(buildFromFrames(normalFrame, secondFrame), target, handler);
  }

  // Both pictures visible, the second over the first.
  void setToggleOff();
  // Read by the handler: 1 when the press found the second picture hidden, else 0.
  int getState() const { return m_state; }

  void activate() override;
  void selected() override;
  void unselected() override;

 private:
  static CVUIMenuItemToggeImage* build(engine::Node* first, engine::Node* second);
  static CVUIMenuItemToggeImage* buildFromFiles(const std::string& normalFile, const std::string& secondFile);
  static CVUIMenuItemToggeImage* buildFromFrames(engine::SpriteFrame* normalFrame,
                                                 engine::SpriteFrame* secondFrame);
  template <class T, class A>
  static CVUIMenuItemToggeImage* withTarget(CVUIMenuItemToggeImage* item, T* target, void (T::*handler)(A*)) {
    if (item) item->setTarget(target, handler);
    return item;
  }
  // Both pictures to the first one's position plus `by`.
  void movePictures(const engine::Point& by);

  engine::Point m_pressOffset{2, -2};
  uint8_t m_state = 0;
};
