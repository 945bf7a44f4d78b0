#pragma once

namespace engine {
class Sprite;
}

// The full-screen darkening sprite behind panels and talks.
class DarkFrame {
 public:
  // A new autoreleased sprite of "Background/dark.png" stretched over the
  // design screen whatever the picture's size, centred, at opacity 200.
  static engine::Sprite* create();
};
