#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for its duration: the pause between the parts of a sequence.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration) { return createRef<DelayTime>(duration); }
  bool init(float duration) { return initWithDuration(duration); }
  void update(float) override {}
  Action* copyWithZone() override { return create(m_duration); }
};

}  // namespace engine
