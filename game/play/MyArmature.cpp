#include "game/play/MyArmature.h"

#include <algorithm>
#include <cstdint>

namespace Corvale {
namespace {

constexpr const char* kEndName = "end";

// (1 - x^4) x 255 at x = elapsed / length: nearly opaque for most of the fade,
// dropping at its end. Kept to 0..255 in float before the conversion, which
// is undefined outside it: a length of 0 (an infinite or NaN quotient) and a
// NaN give 0.
uint8_t fadeOpacity(float elapsed, float length) {
  if (length <= 0) return 0;
  const float x = elapsed / length;
  const float value = (1 - x * x * x * x) * 255;
  if (!(value > 0)) return 0;
  return uint8_t(std::min(value, 255.0f));
}

}  // namespace

MyArmature* MyArmature::create(const char* name) { return engine::createRef<MyArmature>(name); }

bool MyArmature::init(const char* name) {
  m_isEnded = false;
  m_blendEnable = false;
  m_elapsedTime = 0;
  m_delayTime = 0;
  return Armature::init(name);
}

void MyArmature::update(float dt) {
  if (m_blendEnable) {
    m_elapsedTime += dt;
    setOpacity(fadeOpacity(m_elapsedTime, m_delayTime));
  }
  if (m_elapsedTime > m_delayTime) {
    engine::RefGuard keep(this);  // the listener may remove it
    getAnimation()->stop();
    m_isEnded = true;
    getAnimation()->emitMovementEvent(engine::kMovementComplete, kEndName);
    return;
  }
  Armature::update(dt);
}

void MyArmature::draw() {
  if (m_isEnded) return;
  Armature::draw();
}

}  // namespace Corvale
