#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a running graph; of the design size, anchor (0, 0).
class Scene : public Node {
 public:
  static Scene* create() { return createRef<Scene>(); }
  bool init() override;
  // False while the scene takes no touches or keys (a transition runs): the
  // director drops the queued input instead of dispatching it.
  virtual bool takesInput() const { return true; }
};

}  // namespace engine
