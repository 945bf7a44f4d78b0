/*
 * Computes eased, interpolated poses and finds bones, movements and easings by name. The animation
 * shapes its share of the way between two keys with applyEasing() and hands the result to
 * lerpTo(). The name lookups are linear searches in which the first match wins.
 */
#include "engine/effects/ArmatureData.h"

#include <cmath>

namespace engine {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds to the nearest value: halfway from 10 to 13 is 11.5, which gives 12.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) { return uint8_t(std::lround(lerp(a, b, t))); }

}  // namespace

float applyEasing(Easing easing, float p) {
  switch (easing) {
    // A share of 0 holds the earlier key's pose until the next key is reached.
    case Easing::None: return 0;
    case Easing::Linear: return p;
    case Easing::QuadIn: return p * p;
    case Easing::QuadOut: return p * (2 - p);
    case Easing::QuadInOut: return p < 0.5f ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
    case Easing::SineIn: return 1 - std::cos(p * kPi / 2);
    case Easing::SineOut: return std::sin(p * kPi / 2);
    case Easing::SineInOut: return 0.5f * (1 - std::cos(p * kPi));
    case Easing::BackOut: {
      // Overshoots before settling: p = 0.5 gives about 1.088 and p = 1 gives exactly 1.
      const float s = 1.70158f;
      float q = p - 1;
      return q * q * ((s + 1) * q + s) + 1;
    }
  }
  return p;
}

bool easingFromName(const std::string& name, Easing& out) {
  static const struct {
    const char* name;
    Easing easing;
  } kNames[] = {{"none", Easing::None},       {"linear", Easing::Linear},       {"quadIn", Easing::QuadIn},
                {"quadOut", Easing::QuadOut}, {"quadInOut", Easing::QuadInOut}, {"sineIn", Easing::SineIn},
                {"sineOut", Easing::SineOut}, {"sineInOut", Easing::SineInOut}, {"backOut", Easing::BackOut}};
  for (const auto& entry : kNames) {
    if (name == entry.name) {
      out = entry.easing;
      return true;
    }
  }
  // An unknown name leaves out untouched.
  return false;
}

BonePose BonePose::lerpTo(const BonePose& to, float t) const {
  // Starting from a copy keeps this pose's displayIndex and z, which are not interpolated.
  BonePose out = *this;
  out.x = lerp(x, to.x, t);
  out.y = lerp(y, to.y, t);
  out.scaleX = lerp(scaleX, to.scaleX, t);
  out.scaleY = lerp(scaleY, to.scaleY, t);
  // Plain interpolation, not the shortest turn: 350 to 10 passes through 180 at the midpoint.
  out.rotation = lerp(rotation, to.rotation, t);
  out.opacity = lerp(opacity, to.opacity, t);
  out.color = Color3B(lerpByte(color.r, to.color.r, t), lerpByte(color.g, to.color.g, t),
                      lerpByte(color.b, to.color.b, t));
  return out;
}

int ArmatureData::boneIndex(const std::string& boneName) const {
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == boneName) return int(i);
  }
  return -1;
}

// The pointer refers into movements, so it lasts only while that vector is unchanged.
const MovementData* ArmatureData::movement(const std::string& movementName) const {
  for (const MovementData& m : movements) {
    if (m.name == movementName) return &m;
  }
  return nullptr;
}

MovementData nominalMovement(const std::string& name, bool loop) {
  MovementData m;
  m.name = name;
  m.frames = 80;
  m.loop = loop;
  m.frameRate = 60;
  return m;
}

}  // namespace engine
