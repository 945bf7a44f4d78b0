#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// A particle system's settings (particle-format.md). Angles in degrees, 90 up;
// times in seconds; sizes in points; colours 0 to 1.
struct ParticleConfig {
  enum class PositionType { Free, Grouped };
  // The largest pool a file may ask for; no effect of the game comes near it.
  static constexpr int kMaxTotalParticles = 10000;

  int totalParticles = 100;
  float duration = -1;      // -1: endless
  float emissionRate = -1;  // particles a second; -1: total / life
  float life = 1, lifeVariance = 0;
  float angle = 90, angleVariance = 0;
  float speed = 0, speedVariance = 0;
  Point gravity;
  float radialAccel = 0, radialAccelVariance = 0;
  float tangentialAccel = 0, tangentialAccelVariance = 0;
  Point sourceVariance;
  float startSize = 8, startSizeVariance = 0;
  float endSize = -1, endSizeVariance = 0;  // -1: the start size
  Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
  Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
  float startSpin = 0, startSpinVariance = 0;
  float endSpin = 0, endSpinVariance = 0;
  bool blendAdditive = false;
  PositionType positionType = PositionType::Free;
  std::string texture;  // a path, resolved by the loader

  // Reads the property list `text` of `file`; false (logged) when it is not
  // one; bad values take their defaults with a log line each.
  static bool parse(const std::string& text, const std::string& file, ParticleConfig& out);
};

}  // namespace engine
