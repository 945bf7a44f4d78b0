#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs its parts together from the same start; its duration is the longest
// part's. A shorter part gets its update(1) and stop() at its own end. A part
// belongs to one composite.
class Spawn : public ActionInterval {
 public:
  // Spawn::create(a, b, c); null (logged) when a part is null.
  template <class... Parts>
  static Spawn* create(Parts*... parts) {
    return create(std::vector<FiniteTimeAction*>{parts...});
  }
  static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
  bool init(const std::vector<FiniteTimeAction*>& parts);

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Action* copyWithZone() override;

 private:
  RefVector<FiniteTimeAction> m_parts;
  std::vector<char> m_running;  // per part: started and not yet ended
  float m_longest = 0;
};

}  // namespace engine
