#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Frame step 3: the queued input. The touch and keypad dispatchers implement
// it and the director calls it once a frame.
class InputStep {
 public:
  virtual ~InputStep() = default;
  // Delivers the touches, back and menu keys queued since the last frame, in
  // their order of arrival.
  virtual void dispatchQueuedInput() = 0;
  // With the animation stopped: the queued input is thrown away.
  virtual void dropQueuedInput() = 0;
};

// Frame step 6: the renderer wraps the scene's visit.
class DrawStep {
 public:
  virtual ~DrawStep() = default;
  // viewport: GL pixels; the projection maps the design size onto it.
  virtual void beginFrame(const Rect& viewport, const Size& designSize) = 0;
  virtual void endFrame() = 0;
};

}  // namespace engine
