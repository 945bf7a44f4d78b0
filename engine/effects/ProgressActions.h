#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs a ProgressTimer's percentage from its value at the start to `percentage`.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage);
  bool init(float duration, float percentage);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* copyWithZone() override;

 protected:
  float m_to = 0;
  float m_from = 0;
};

// Runs a ProgressTimer's percentage from `from` to `to`.
class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float from, float to);
  bool init(float duration, float from, float to);
  void update(float t) override;
  Action* copyWithZone() override;

 protected:
  float m_to = 0;
  float m_from = 0;
};

}  // namespace engine
