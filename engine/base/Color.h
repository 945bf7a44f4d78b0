/*
 * Plain colour values, two in bytes and one in floats, that start as white, opaque where they
 * carry alpha. The single-argument conversions are explicit, so a lost alpha or a change of
 * precision shows at the call.
 */
#pragma once

#include <cstdint>

namespace engine {

// Declared ahead because Color3B's constructors take both by reference before either is defined.
struct Color4B;
struct Color4F;

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
  explicit Color3B(const Color4B& c);
  explicit Color3B(const Color4F& c);
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3B& o) const { return !(*this == o); }

  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  // Color3B has no alpha, so the caller supplies it here.
  Color4B(const Color3B& c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
  explicit Color4B(const Color4F& c);
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// Components in 0..1; converting to bytes clamps and rounds.
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4F() = default;
  constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  explicit Color4F(const Color3B& c, float alpha = 1);
  explicit Color4F(const Color4B& c);
  // Exact float comparison: a colour that went through bytes can differ, as 0.5 comes back as
  // 128/255.
  bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

}  // namespace engine
