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
//
// While a text field is attached to the engine's input method, SDL's text
// input is on: typed text goes to the field, Backspace deletes backward and
// Return inserts a line feed (which ends the editing) instead of being keys.
// The mapper sets the input method's keyboard hook while it lives.
class SdlInputMapper {
 public:
  SdlInputMapper();
  ~SdlInputMapper();
  SdlInputMapper(const SdlInputMapper&) = delete;
  SdlInputMapper& operator=(const SdlInputMapper&) = delete;

  // windowSize is in window points (mouse coordinates), frameSize in pixels.
  void handle(const SDL_Event& event, InputRouter& router, FrameSize windowSize, FrameSize frameSize);

 private:
  struct Finger {
    SDL_FingerID finger;
    int id;
  };
  void handleFinger(const SDL_TouchFingerEvent& e, InputRouter& router, FrameSize frameSize);
  // True when a key went to the attached text field.
  bool handleTextKey(const SDL_KeyboardEvent& e);

  std::vector<Finger> m_fingers;
  int m_mouseId = -1;  // the touch id of the held left button, -1 when up
};

}  // namespace desktop
