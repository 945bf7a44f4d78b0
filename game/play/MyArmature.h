#pragma once

#include "engine/effects/Armature.h"

namespace Corvale {

// An armature that can fade out over a set time. Once the fade has run out it
// stops, draws nothing and reports the movement name "end" (kind complete) to
// its movement listener, in that update and every later one while it stays in
// the scene; its owners remove it.
class MyArmature : public engine::Armature {
 public:
  // The armature's data must be registered; an unknown name gives the
  // engine's placeholder. Null when the initialisation fails.
  static MyArmature* create(const char* name);

  using engine::Armature::init;
  // Idle again: no fade, nothing elapsed, not ended.
  bool init(const char* name) override;
  void update(float dt) override;
  void draw() override;

  // The fade's length in seconds; it does not start the fade.
  void setDelayTime(float seconds) { m_delayTime = seconds; }
  // Starts (true) or holds (false) the fade; time counts only while it runs.
  void setBlendEnable(bool on) { m_blendEnable = on; }
  float getDelayTime() const { return m_delayTime; }
  float getElapsedTime() const { return m_elapsedTime; }
  bool isEnded() const { return m_isEnded; }

 private:
  float m_delayTime = 0;
  float m_elapsedTime = 0;
  bool m_blendEnable = false;
  bool m_isEnded = false;
};

}  // namespace Corvale
