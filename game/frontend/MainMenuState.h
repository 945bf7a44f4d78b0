#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace Corvale {

// Stand-in for the main menu until the front end lands: the title on the plain
// cleared background with the player's name, level title and coins under it. The
// back key ends the director (the real menu asks "Quit Game?" first).
class MainMenuState : public engine::Layer {
 public:
  static constexpr int kSceneTag = 200;

  // Sets the screen profile again by the launch rule; a new scene with tag
  // 200 holding a new menu layer.
  static engine::Scene* scene();
  static MainMenuState* create();

  bool init() override;
  void onEnter() override;
  void keyBackClicked() override;
};

}  // namespace Corvale
