#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs its parts one after another; its duration is their sum. Each part
// starts when the one before has ended, from the target's state then. Every
// part gets its update(1) and stop() before the next starts, even when one
// step jumps past several parts, so an instant part fires exactly once, in the
// step that reaches it.
//
// A part belongs to one composite: run a copyWithZone to use it twice.
// Time only moves forward across parts: an easing that swings t back stays in
// the current part. A sequence stopped by one of its own parts (a call-back
// that stops its target's actions) still completes the step it is in.
class Sequence : public ActionInterval {
 public:
  // Sequence::create(a, b, c); null (logged) when a part is null.
  template <class... Parts>
  static Sequence* create(Parts*... parts) {
    return create(std::vector<FiniteTimeAction*>{parts...});
  }
  static Sequence* create(const std::vector<FiniteTimeAction*>& parts);
  bool init(const std::vector<FiniteTimeAction*>& parts);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Action* copyWithZone() override;

  const std::vector<FiniteTimeAction*>& getParts() const { return m_parts.items(); }

 private:
  RefVector<FiniteTimeAction> m_parts;
  std::vector<float> m_starts;  // start time of each part
  float m_total = 0;
  size_t m_current = 0;  // the part running or next to start
  bool m_partRunning = false;
};

}  // namespace engine
