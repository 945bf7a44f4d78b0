#pragma once

namespace Corvale {

// Told by a dialogue box (TalkFrame) when its talk is over: the last line
// was shown and touched, or Skip was touched. The listener removes the box.
class TalkFrameDelegate {
 public:
  virtual void talkOver() = 0;

 protected:
  ~TalkFrameDelegate() = default;
};

}  // namespace Corvale
