#pragma once

namespace engine {

// A receiver of the keypad's back and menu keys. Not retained by the
// dispatcher; a delegate that is a Ref is retained for the length of each call.
class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

}  // namespace engine
