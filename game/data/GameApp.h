#pragma once

#include "engine/scene/ApplicationDelegate.h"

// The game's application delegate: the launch configures the director and
// runs the first scene; the background handler saves; the destructor tears
// the game down.
class GameApp : public engine::ApplicationDelegate {
 public:
  GameApp() = default;
  ~GameApp() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
