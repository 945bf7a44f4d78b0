#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Fades from the target's opacity at the start to `opacity`.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity) { return initFade(duration, kFromTarget, opacity); }

  void startWithTarget(Node* target) override;
  void update(float t) override;
  Action* copyWithZone() override;

 protected:
  static constexpr int kFromTarget = -1;
  // `from` is an opacity, or kFromTarget for the target's at the start.
  bool initFade(float duration, int from, int to);

  int m_from = kFromTarget;
  int m_to = 255;
  float m_startOpacity = 255;
};

// 0 to 255, whatever the target showed: nodes fade in just after they are made.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration) { return createRef<FadeIn>(duration); }
  bool init(float duration) { return initFade(duration, 0, 255); }
  Action* copyWithZone() override { return create(m_duration); }
};

// 255 to 0, whatever the target showed.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration) { return createRef<FadeOut>(duration); }
  bool init(float duration) { return initFade(duration, 255, 0); }
  Action* copyWithZone() override { return create(m_duration); }
};

}  // namespace engine
