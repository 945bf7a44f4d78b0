#pragma once

#include <vector>

#include "desktop/RunnerApp.h"

namespace desktop {

// The one way in to the app for every input source (the SDL events, the
// script): it keeps the held touches and the lifecycle state, so the app sees
// what a phone's host would send. Touches and the back key are dropped while
// in the background; going to the background cancels the held touches first;
// a second background or foreground in a row is dropped.
class InputRouter {
 public:
  explicit InputRouter(RunnerApp& app) : m_app(app) {}

  // Frame pixels, origin top left. A down on a held id is dropped with a log
  // line; a move or up of an id that is not held is dropped quietly.
  void touchDown(int id, float x, float y);
  void touchMove(int id, float x, float y);
  void touchUp(int id, float x, float y);
  void back();
  void background();
  void foreground();

  // The run's end as a phone's: cancel, background, then the app's quit. Once.
  void leave();

  // The window's close; the frame loop then leaves.
  void requestClose() { m_closeRequested = true; }
  bool closeRequested() const { return m_closeRequested; }

  bool inBackground() const { return m_inBackground; }
  bool isHeld(int id) const;
  // The lowest id no held touch uses.
  int freeTouchId() const;

 private:
  struct Held {
    int id;
    float x;
    float y;
  };
  Held* find(int id);
  void cancelHeld();

  RunnerApp& m_app;
  std::vector<Held> m_held;
  bool m_inBackground = false;
  bool m_closeRequested = false;
  bool m_left = false;
};

}  // namespace desktop
