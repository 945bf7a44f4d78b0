// 2,000 sprites of one atlas, moving and turning a little each frame, drawn
// through the engine on the GLES2 device over headless EGL, against the least
// any engine must do: the same 2,000 quads computed on the CPU, uploaded into
// one vertex buffer and drawn with one draw call. Both end with glFinish.
// Counters: ratio = engine time / plain time (target <= 1.2), device_draws =
// the engine's device draws a frame (1).

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/EglContext.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"

namespace {

// The surface, the design resolution, the frame size and the plain loop's projection all use this
// size, so one unit is one pixel in both loops.
constexpr int kWidth = 568, kHeight = 320;
// The plain loop indexes its vertices with 16 bits: 2,000 quads use 8,000 of them, and more than
// 16,384 quads would overflow the index.
constexpr int kSprites = 2000;
constexpr float kSide = 16;
constexpr float kPi = 3.14159265f;

// Where each sprite is and how it turns; both loops move the same way.
struct Mover {
  float x, y, angle, dx, dy, turn;
  // Moves first and turns round after, so a sprite may stand just outside for one frame. At x
  // 567.6 with dx 0.6 it reaches 568.2, dx becomes -0.6, and the next step brings it back. The
  // angle is never wrapped.
  void step() {
    x += dx;
    y += dy;
    angle += turn;
    if (x < 0 || x > kWidth) dx = -dx;
    if (y < 0 || y > kHeight) dy = -dy;
  }
};

// Nothing here is random, so two calls give equal lists and both loops draw the same motion.
// Sprite 20 starts at x 740 % 568 = 172 and y 1060 % 320 = 100, with dx -0.6 and dy 0.6.
std::vector<Mover> makeMovers() {
  std::vector<Mover> movers;
  for (int i = 0; i < kSprites; ++i) {
    movers.push_back(Mover{float((i * 37) % kWidth), float((i * 53) % kHeight), float(i % 360),
                           float(i % 5) * 0.3f - 0.6f, float(i % 7) * 0.2f - 0.6f, 1.5f});
  }
  return movers;
}

engine::Image atlasImage() {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 64; ++y) {
    // Red grows with x and green with y; the largest value, 63 * 4 = 252, still fits a byte.
    for (int x = 0; x < 64; ++x) pixels.insert(pixels.end(), {uint8_t(x * 4), uint8_t(y * 4), 128, 255});
  }
  engine::Image image;
  image.initWithRawData(std::move(pixels), 64, 64, true);
  return image;
}

// The plain loop: its own program, buffers and texture, nothing else.
class PlainQuads {
 public:
  // Needs a current GL context. Indices, texture and program are made once here; only the vertices
  // are uploaded again each frame.
  PlainQuads() {
    m_program = link(engine::shaders::kPositionTextureColorVert, engine::shaders::kPositionTextureColorFrag);
    m_projection = glGetUniformLocation(m_program, "u_projection");
    m_sampler = glGetUniformLocation(m_program, "u_texture");
    glGenBuffers(1, &m_vertices);
    glGenBuffers(1, &m_indices);
    std::vector<GLushort> indices;
    for (int q = 0; q < kSprites; ++q) {
      GLushort b = GLushort(q * 4);
      // Two triangles share the edge between the second and third corners. Quad 1 gives 4, 5, 6
      // and 6, 5, 7, which relies on the corner order that frame() writes.
      indices.insert(indices.end(), {b, GLushort(b + 1), GLushort(b + 2), GLushort(b + 2), GLushort(b + 1),
                                     GLushort(b + 3)});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    engine::Image image = atlasImage();
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // The default minifying filter reads mipmaps, and none are uploaded, so without this the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    m_quads.resize(kSprites * 4);
  }
  // Must run while the context is still current; the benchmark's inner block sees to that.
  ~PlainQuads() {
    glDeleteBuffers(1, &m_vertices);
    glDeleteBuffers(1, &m_indices);
    glDeleteTextures(1, &m_texture);
    glDeleteProgram(m_program);
  }

  // Sets all the GL state it relies on every time, because the engine has drawn its own frame on
  // the same context in between.
  void frame(const std::vector<Mover>& movers) {
    for (int i = 0; i < kSprites; ++i) {
      const Mover& m = movers[size_t(i)];
      // Clockwise degrees, as the engine turns nodes.
      float c = std::cos(-m.angle * kPi / 180), s = std::sin(-m.angle * kPi / 180), h = kSide / 2;
      const float corners[4][2] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
      // A 16-pixel cell of the 64-pixel atlas spans 0.25. The lower corners get v 0.25 and the
      // upper ones 0, since the image's first row lies at v 0 while y points up.
      const float uv[4][2] = {{0, 0.25f}, {0.25f, 0.25f}, {0, 0}, {0.25f, 0}};
      for (int k = 0; k < 4; ++k) {
        engine::Vertex& v = m_quads[size_t(i * 4 + k)];
        // At 90 degrees c is 0 and s is -1, so the upper right corner (8, 8) lands at (8, -8), a
        // clockwise quarter turn.
        v.x = m.x + c * corners[k][0] - s * corners[k][1];
        v.y = m.y + s * corners[k][0] + c * corners[k][1];
        v.z = 0;
        v.color = engine::Color4B(255, 255, 255, 255);
        v.u = uv[k][0];
        v.v = uv[k][1];
      }
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, kWidth, kHeight);
    glUseProgram(m_program);
    engine::Mat4 projection = engine::Mat4::orthographic(0, kWidth, 0, kHeight, -1024, 1024);
    glUniformMatrix4fv(m_projection, 1, GL_FALSE, projection.m);
    glUniform1i(m_sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_quads.size() * sizeof(engine::Vertex)), m_quads.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    const GLsizei stride = sizeof(engine::Vertex);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    // The offsets 12 and 16 follow from three position floats and four colour bytes in
    // engine::Vertex, so a change to that layout must be made here too. GL_TRUE scales a colour
    // byte of 255 to 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(16));
    glDrawElements(GL_TRIANGLES, kSprites * 6, GL_UNSIGNED_SHORT, nullptr);
  }

 private:
  static GLuint link(const char* vs, const char* fs) {
    GLuint program = glCreateProgram();
    for (auto [kind, source] :
         {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
      GLuint shader = glCreateShader(kind);
      glShaderSource(shader, 1, &source, nullptr);
      glCompileShader(shader);
      glAttachShader(program, shader);
      // This only marks the shader for deletion; GL keeps it as long as it is attached to the
      // program.
      glDeleteShader(shader);
    }
    // Locations take effect at the next link, so they are bound before it. They must match the
    // attribute numbers 0, 1 and 2 in frame().
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_color");
    glBindAttribLocation(program, 2, "a_texCoord");
    glLinkProgram(program);
    return program;
  }

  GLuint m_program = 0, m_vertices = 0, m_indices = 0, m_texture = 0;
  // -1 is GL's value for no such uniform, and setting a uniform at -1 is silently ignored.
  GLint m_projection = -1, m_sampler = -1;
  std::vector<engine::Vertex> m_quads;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both loops run in every iteration, so a change in the machine's speed falls on both alike. The
// benchmark's own time is their sum; the comparison is in the counters.
void BM_RenderSprites(benchmark::State& state) {
  std::string error;
  auto context = engine::EglContext::create(kWidth, kHeight, &error);
  if (!context) {
    state.SkipWithError(("no headless EGL context: " + error).c_str());
    return;
  }
  {
    // The context is declared outside this block, so it outlives the device and the plain loop's
    // GL objects.
    engine::GlesRenderDevice device(kWidth, kHeight);
    engine::Director* director = engine::Director::getInstance();
    director->getOpenGLView().setDesignResolutionSize(kWidth, kHeight);
    director->getOpenGLView().setFrameSize(kWidth, kHeight);
    director->getRenderer()->setDevice(&device);
    engine::Scene* scene = engine::Scene::create();
    engine::Texture* atlas = engine::TextureCache::getInstance()->addImage(atlasImage(), "bench-atlas");
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(atlas);
    scene->addChild(batch);
    std::vector<Mover> engineMovers = makeMovers(), plainMovers = makeMovers();
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
      // All sprites share one texture and one batch node, which is what lets the engine draw them
      // in a single call.
      engine::Sprite* s = engine::Sprite::createWithTexture(atlas, engine::Rect(0, 0, kSide, kSide));
      batch->addChild(s);
      sprites.push_back(s);
    }
    director->runWithScene(scene);
    // One frame is drawn before the timing starts, to keep first-frame work out of the
    // measurement.
    director->mainLoop(0);
    PlainQuads plain;

    double engineSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kSprites; ++i) {
        Mover& m = engineMovers[size_t(i)];
        m.step();
        sprites[size_t(i)]->setPosition(m.x, m.y);
        sprites[size_t(i)]->setRotation(m.angle);
      }
      director->mainLoop(1.0f / 60);
      // GL may only queue commands, so without this wait the engine's drawing could be charged to
      // the plain loop that follows.
      glFinish();
      engineSeconds += secondsSince(start);

      start = std::chrono::steady_clock::now();
      // Stepping the movers is timed here too, as it is in the engine's share.
      for (Mover& m : plainMovers) m.step();
      plain.frame(plainMovers);
      glFinish();
      plainSeconds += secondsSince(start);
    }
    const double n = double(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["plain_ms"] = plainSeconds / n * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? engineSeconds / plainSeconds : 0;
    // Read before the Director is destroyed. The plain loop calls GL directly, so its draw is not
    // in this count.
    state.counters["device_draws"] = director->getRenderer()->getLastFrameDrawCalls();
    // The renderer was given a pointer to the local device, so the Director and the caches go
    // while that device still exists.
    engine::Director::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::ShaderCache::destroyInstance();
  }
}
BENCHMARK(BM_RenderSprites)->Unit(benchmark::kMillisecond);

}  // namespace
