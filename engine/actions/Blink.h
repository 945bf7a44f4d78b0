#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Blinks `times` times: with slice = 1 / times, the target is visible exactly
// when fmod(t, slice) > slice / 2. When it ends, the visibility it had at the
// start comes back (a blink that loops forever leaves nothing hidden).
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, unsigned times);
  bool init(float duration, unsigned times);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Action* copyWithZone() override;

 protected:
  unsigned m_times = 1;
  bool m_visibleAtStart = true;
};

}  // namespace engine
