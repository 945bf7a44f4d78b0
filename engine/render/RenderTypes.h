#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/render/PixelFormat.h"

namespace engine {

// Handles of device objects; 0 is "none" (for a program: the device's default,
// textured when the draw has a texture, plain colour otherwise).
using TextureId = unsigned;
using ProgramId = unsigned;

// Attribute locations every program is linked with, and the uniforms the
// device sets itself.
constexpr int kAttribPosition = 0;
constexpr int kAttribColor = 1;
constexpr int kAttribTexCoord = 2;
constexpr const char* kAttribPositionName = "a_position";
constexpr const char* kAttribColorName = "a_color";
constexpr const char* kAttribTexCoordName = "a_texCoord";
constexpr const char* kUniformProjectionName = "u_projection";  // mat4: design points to clip space
constexpr const char* kUniformTextureName = "u_texture";        // sampler on unit 0

// Position, 4-byte colour, texture coordinate: 24 bytes, as the device's
// vertex buffers take it.
struct Vertex {
  float x = 0, y = 0, z = 0;
  Color4B color;
  float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 24, "the device reads vertices as 24-byte records");

// Four corners drawn as a strip of 4, in strip order. Texture rows run top
// down: the top corners carry v = 0.
struct Quad {
  enum Corner { kBottomLeft, kBottomRight, kTopLeft, kTopRight };
  Vertex corners[4];

  // A rectangle in one colour with the whole texture (or a part of it).
  static Quad fromRect(const Rect& rect, const Color4B& color, const Rect& uv = Rect(0, 0, 1, 1));
};
static_assert(sizeof(Quad) == 4 * sizeof(Vertex), "a quad is four packed vertices");

enum class Primitive {
  Quads,  // vertexCount / 4 quads, each a strip of 4 (the renderer's batches)
  Triangles,
  TriangleStrip,
  TriangleFan,
  Lines,
  LineStrip,
  LineLoop,
  Points,
};
const char* primitiveName(Primitive p);

// normal = (source alpha, 1 - source alpha); additive = (source alpha, 1).
enum class BlendMode { Normal, Additive };
const char* blendModeName(BlendMode b);

// A uniform by name; ints (samplers) are kept as floats.
struct UniformValue {
  enum class Type { Int, Float, Vec2, Vec3, Vec4, Mat4 };
  std::string name;
  Type type = Type::Float;
  std::array<float, 16> values{};

  static UniformValue ofInt(std::string name, int v);
  static UniformValue ofFloat(std::string name, float v);
  static UniformValue ofVec2(std::string name, float x, float y);
  static UniformValue ofVec3(std::string name, float x, float y, float z);
  static UniformValue ofVec4(std::string name, float x, float y, float z, float w);
  static UniformValue ofMat4(std::string name, const float (&m)[16]);
  // Components the type uses.
  size_t count() const;
  bool operator==(const UniformValue& o) const;
  bool operator!=(const UniformValue& o) const { return !(*this == o); }
};

// What a draw is drawn with. Consecutive quads of equal state share one device draw.
struct DrawState {
  TextureId texture = 0;
  ProgramId program = 0;
  BlendMode blend = BlendMode::Normal;
  std::vector<UniformValue> uniforms;

  bool operator==(const DrawState& o) const {
    return texture == o.texture && program == o.program && blend == o.blend && uniforms == o.uniforms;
  }
  bool operator!=(const DrawState& o) const { return !(*this == o); }
};

struct ScissorState {
  bool enabled = false;
  Rect glPixels;      // what the device clips to (origin bottom-left)
  Rect designPoints;  // the same rectangle as the game pushed it, for records
};

// Stencil clipping by levels: Write draws into the level's mask (no colour),
// Test draws only inside every level up to this one (inverted: outside the last).
struct StencilState {
  enum class Mode { Off, Write, Test };
  Mode mode = Mode::Off;
  int level = 0;
  bool inverted = false;
  bool operator==(const StencilState& o) const {
    return mode == o.mode && level == o.level && inverted == o.inverted;
  }
};

struct TextureDesc {
  std::string name;  // the file it came from, for logs and records
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::RGBA8888;
  bool linearFilter = true;
  bool repeat = false;
};

struct FrameSetup {
  Rect viewport;  // GL pixels
  Color4F clearColor{0, 0, 0, 1};
};

// One device draw; vertices in design points, mapped by `projection`.
struct DrawCommand {
  Primitive primitive;
  const Vertex* vertices;
  size_t vertexCount;
  const DrawState& state;
  const Mat4& projection;
};

}  // namespace engine
