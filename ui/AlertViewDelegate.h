#pragma once

namespace engine {
class Ref;
}

namespace Corvale {

// The listener of alerts (AlertViewUI). One listener tells its alerts apart
// by their tag; object is the user object the alert was built with (often
// null), passed back unchanged.
class AlertViewDelegate {
 public:
  // The first (yes) button.
  virtual void onOKBtnClick(engine::Ref* object, int tag) = 0;
  // The second (no) button, also when the finger slid off it before lifting.
  virtual void onCancelBtnClick(engine::Ref* object, int tag) = 0;

 protected:
  ~AlertViewDelegate() = default;
};

}  // namespace Corvale
