#pragma once

#include <SDL.h>

#include <vector>

#include "desktop/RunnerApp.h"

namespace desktop {

class InputRouter;

// Turns the window's SDL events into the router's calls: the left mouse
// button and fingers into touches (in drawable pixels), Escape and Backspace
// into the back key, focus into background and foreground, and the window's
// close into the run's end.
class SdlInputMapper {
 public:
  // windowSize is in window points (mouse coordinates), frameSize in pixels.
  void handle(const SDL_Event& event, InputRouter& router, FrameSize windowSize, FrameSize frameSize);

 private:
  struct Finger {
    SDL_FingerID finger;
    int id;
  };
  void handleFinger(const SDL_TouchFingerEvent& e, InputRouter& router, FrameSize frameSize);

  std::vector<Finger> m_fingers;
  int m_mouseId = -1;  // the touch id of the held left button, -1 when up
};

}  // namespace desktop
