/*
 * Draws small scenes on a GLES2 device and reads pixels back, covering scissors, the stencil, the
 * kept frame and the logging of GL errors. ClipProbe calls the renderer's clipping functions
 * directly around its content, and redSprite gives it a target of known place and size. A point on
 * the sprite that reads black was therefore clipped away.
 */
#include <GLES2/gl2.h>

#include "engine/render/GLProgram.h"
#include "engine/render/Shaders.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Sprite;

const Color4B kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255);

// Draws `content` clipped by a stencil level that `mask` marks, or by a
// scissor rectangle, straight through the renderer.
class ClipProbe : public engine::Node {
 public:
  static ClipProbe* create() { return engine::createRef<ClipProbe>(); }
  // The order matters: the mask is drawn into the new level before the test against it is switched
  // on. Scissors are pushed inside the level and popped before it ends, one pop for each push, or
  // the clipping would carry over to whatever is drawn next.
  void visit() override {
    engine::Renderer& r = renderer();
    if (mask) {
      r.beginStencilLevel();
      mask->visit();
      r.testStencilLevel(inverted);
    }
    for (const Rect& s : scissors) r.pushScissorInPoints(s);
    content->visit();
    for (size_t i = 0; i < scissors.size(); ++i) r.popScissor();
    if (mask) r.endStencilLevel();
  }
  // Gives back the references taken by keep(); the mask is optional and may be null.
  ~ClipProbe() override {
    for (Sprite* s : {mask, content})
      if (s) s->release();
  }
  // The probe keeps its sprites (they are not its children).
  static Sprite* keep(Sprite* s) {
    // The sprite has no parent to hold it, so this reference keeps it alive until the probe's
    // destructor.
    s->retain();
    return s;
  }
  Sprite* mask = nullptr;
  // Must be set before the first frame, since visit() uses it without a check.
  Sprite* content = nullptr;
  bool inverted = false;
  std::vector<Rect> scissors;
};

class GlesDeviceTest : public enginetest::GlesDeviceTest {
 protected:
  // A 64 x 32 red sprite with its lower-left corner at (100, 100).
  Sprite* redSprite() {
    enginetest::writePicture(scratch.file("red.png"), 64, 32, kRed);
    Sprite* s = Sprite::create("red.png");
    s->setAnchorPoint(engine::Point(0, 0));
    s->setPosition(100, 100);
    return s;
  }
};

TEST_F(GlesDeviceTest, NestedScissorsShowTheirIntersection) {
  ClipProbe* probe = ClipProbe::create();
  probe->content = ClipProbe::keep(redSprite());
  // The rectangles span x 90..130 and 120..220, y 90..130 and 110..210, so they share x 120..130
  // and y 110..130. All four points checked below lie on the sprite.
  probe->scissors = {Rect(90, 90, 40, 40), Rect(120, 110, 100, 100)};
  scene->addChild(probe);
  frames(1);
  EXPECT_EQ(pixelAt(125, 115), kRed);    // inside both
  EXPECT_EQ(pixelAt(105, 105), kBlack);  // inside the first only
  EXPECT_EQ(pixelAt(140, 115), kBlack);  // inside the second only
  EXPECT_EQ(pixelAt(125, 125), kRed);
}

TEST_F(GlesDeviceTest, AnAlphaTestedStencilClipsToTheOpaquePartOrOutsideIt) {
  // The mask: opaque on its left half, nearly transparent on its right half.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) rgba.insert(rgba.end(), {255, 255, 255, uint8_t(x < 32 ? 255 : 8)});
  }
  ASSERT_TRUE(engine::PngWriter::write(scratch.file("mask.png"), 64, 32, rgba.data()));
  for (bool inverted : {false, true}) {
    SCOPED_TRACE(inverted ? "inverted" : "plain");
    ClipProbe* probe = ClipProbe::create();
    probe->content = ClipProbe::keep(redSprite());
    probe->inverted = inverted;
    probe->mask = ClipProbe::keep(Sprite::create("mask.png"));
    probe->mask->setAnchorPoint(engine::Point(0, 0));
    probe->mask->setPosition(100, 100);
    engine::GLProgram* alphaTest =
        engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColorAlphaTest);
    ASSERT_NE(alphaTest, nullptr);
    // The limit falls between the two halves of the mask: alpha 8 is 8/255 = 0.031 and is
    // discarded, 255 passes.
    alphaTest->setUniformLocationWith1f(
        alphaTest->getUniformLocationForName(engine::kUniformAlphaTestValueName), 0.05f);
    probe->mask->setShaderProgram(alphaTest);
    scene->addChild(probe);
    frames(1);
    // x 110 is 10 pixels into the opaque half and x 150 is 50 pixels in, on the faint half.
    // Inverting swaps the two results.
    EXPECT_EQ(pixelAt(110, 110), inverted ? kBlack : kRed);
    EXPECT_EQ(pixelAt(150, 110), inverted ? kRed : kBlack);
    // Otherwise the plain probe would still be drawn under the inverted one in the next round.
    probe->removeFromParent();
  }
}

TEST_F(GlesDeviceTest, AKeptFrameStaysReadableWhateverHappensToTheFramebuffer) {
  // Has to be on before the frame is drawn. Reads then return that frame and not the green clear
  // below; switching it off makes them see the framebuffer again.
  device->setKeepLastFrame(true);
  scene->addChild(redSprite());
  frames(1);
  glClearColor(0, 1, 0, 1);  // what a swap may leave behind
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(pixelAt(110, 110), kRed);
  EXPECT_EQ(pixelAt(10, 10), kBlack);
  device->setKeepLastFrame(false);
  EXPECT_EQ(pixelAt(10, 10), Color4B(0, 255, 0, 255));
}

TEST_F(GlesDeviceTest, PendingGlErrorsAreLoggedWithTheirPlace) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  // GL holds the error until it is asked for, so the logging call below can still pick it up.
  glEnable(GL_TEXTURE_2D);  // not a GLES2 capability: GL_INVALID_ENUM
  engine::GlesRenderDevice::logPendingErrors("Card.cpp", "draw", 42);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log.texts()[0], "OpenGL error 0x0500 in Card.cpp draw 42");
}

}  // namespace
