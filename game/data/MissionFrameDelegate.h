#pragma once

namespace Corvale {

class MissionFrame;

// Told when a mission card's button is pressed.
class MissionFrameDelegate {
 public:
  virtual ~MissionFrameDelegate() = default;
  virtual void buttonClick(MissionFrame* card) = 0;
};

}  // namespace Corvale
