#include "ui/DarkFrame.h"

#include <cstdint>

#include "engine/sprite/Sprite.h"
#include "framework/ScreenProfile.h"

namespace {
constexpr const char* kDarkPicture = "Background/dark.png";
constexpr uint8_t kDarkOpacity = 200;
}  // namespace

engine::Sprite* DarkFrame::create() {
  engine::Sprite* dark = engine::Sprite::create(kDarkPicture);
  if (dark == nullptr) return nullptr;
  const engine::Size& picture = dark->getContentSize();
  // A missing file still gives the engine's placeholder picture; an empty one
  // cannot be stretched and stays as it is.
  if (picture.width > 0 && picture.height > 0) {
    dark->setScale(phoneSize.width / picture.width, phoneSize.height / picture.height);
  }
  dark->setPosition(phoneSize.width / 2, phoneSize.height / 2);
  dark->setOpacity(kDarkOpacity);
  return dark;
}
