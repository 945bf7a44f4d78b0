#pragma once

#include <vector>

namespace engine {

class Touch;

// A receiver of touches. Registered targeted (one call per touch; a began may
// claim it) or standard (one call per phase with every touch no swallowing
// claimer took); the other half of the interface is then never called.
// The dispatcher does not retain its delegates: unregister before dying. A
// delegate that is a Ref is retained for the length of each call.
class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;

  // Targeted. Answering true claims the touch: its moved, ended and cancelled come here.
  virtual bool onTouchBegan(Touch*) { return false; }
  virtual void onTouchMoved(Touch*) {}
  virtual void onTouchEnded(Touch*) {}
  virtual void onTouchCancelled(Touch*) {}

  // Standard.
  virtual void onTouchesBegan(const std::vector<Touch*>&) {}
  virtual void onTouchesMoved(const std::vector<Touch*>&) {}
  virtual void onTouchesEnded(const std::vector<Touch*>&) {}
  virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
};

}  // namespace engine
