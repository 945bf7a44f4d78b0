/*
 * Converts between byte and float colours, scaling by 255 in both directions.
 */
#include "engine/base/Color.h"

#include <cmath>

namespace engine {
namespace {

uint8_t toByte(float v) {
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 1) return 255;
  // Rounds rather than truncates: 0.5 gives 127.5, stored as 128. The checks above keep the
  // product inside a byte.
  return static_cast<uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

// The alpha is dropped, not multiplied in.
Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}
Color3B::Color3B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)) {}
Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}
Color4F::Color4F(const Color3B& c, float alpha)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha) {}
Color4F::Color4F(const Color4B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

}  // namespace engine
