#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an inner interval action over the inner's duration with a reshaped
// fraction: the inner gets update(ease(t)). The base's ease is the identity;
// the kinds override it.
class ActionEase : public ActionInterval {
 public:
  static ActionEase* create(ActionInterval* inner) { return createRef<ActionEase>(inner); }
  bool init(ActionInterval* inner);
  ~ActionEase() override;

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Action* copyWithZone() override;

  virtual float ease(float t) const { return t; }
  ActionInterval* getInnerAction() const { return m_inner; }

 protected:
  ActionInterval* m_inner = nullptr;  // retained
};

// Elastic ease-in: f(0) = 0, f(1) = 1, otherwise
// f(t) = -2^(10(t - 1)) · sin((t - 1 - period / 4) · 2π / period).
// It swings below 0 before it rises to 1.
class EaseElasticIn : public ActionEase {
 public:
  static constexpr float kDefaultPeriod = 0.3f;
  static EaseElasticIn* create(ActionInterval* inner, float period = kDefaultPeriod);
  bool init(ActionInterval* inner, float period);

  float ease(float t) const override;
  Action* copyWithZone() override;

  float getPeriod() const { return m_period; }

 private:
  float m_period = kDefaultPeriod;
};

}  // namespace engine
