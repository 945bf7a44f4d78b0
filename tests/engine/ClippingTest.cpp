/*
 * Checks that stencils and scissor rectangles limit what is drawn. On the null device the tests
 * read the recorded draw order, stencil states and programs; on the GLES device they probe pixels
 * inside and outside the expected area. The nodes are built and added to the scene, frames are
 * run, and the result is read from the last frame. Nesting, inverting, alpha thresholds, rotation
 * and a device without stencil bits are covered.
 */
#include <vector>

#include "engine/actions/ScaleActions.h"
#include "engine/effects/ClippingNode.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::ClippingNode;
using engine::Color4B;
using engine::Point;
using engine::Rect;
using engine::Sprite;
using engine::StencilState;

const Color4B kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255);

// What the game's clip layer does: its rectangle's image in world space
// (also inside rotated parents) clips what it draws.
class ScissorClip : public engine::Node {
 public:
  static ScissorClip* create(const Rect& clip) {
    ScissorClip* n = engine::createRef<ScissorClip>();
    n->m_clip = clip;
    return n;
  }
  // The transform is taken at visit time, so the clip follows its parents as they move. The push
  // and pop enclose Node::visit(), which keeps the scissor on for the children and off for the
  // siblings drawn later.
  void visit() override {
    renderer().pushScissorInPoints(nodeToWorldTransform().apply(m_clip));
    Node::visit();
    renderer().popScissor();
  }

 private:
  Rect m_clip;
};

class ClippingNullTest : public enginetest::NullDeviceTest {
 protected:
  Sprite* sprite(const char* name) {
    Sprite* s = Sprite::create(picture("white.png", 8, 8));
    // The sprites share one picture, so the debug name is what tells their quads apart in the
    // recorded frame.
    s->setDebugName(name);
    return s;
  }
};

TEST_F(ClippingNullTest, NestedClippingNodesTakeOneLevelEachAndTheirStencilsRunActions) {
  // The camera's structure: a clipped ring and, inside, a second clipped node.
  Sprite* outerStencil = sprite("outer stencil");
  ClippingNode* outer = ClippingNode::create(outerStencil);
  outer->setAlphaThreshold(0.05f);
  outer->addChild(sprite("ring"), 6);
  Sprite* innerStencil = sprite("inner stencil");
  ClippingNode* inner = ClippingNode::create(innerStencil);
  inner->setInverted(true);
  inner->addChild(sprite("backdrop"));
  outer->addChild(inner, 7);
  scene->addChild(outer, 5);
  scene->addChild(sprite("after"), 6);
  // The stencil was passed to create(), not added with addChild(). Its scale reaching 4 shows that
  // the clipping node lets its stencil run actions too. Forty frames leave room for the half
  // second.
  outerStencil->runAction(engine::ScaleTo::create(0.5f, 4));
  frames(40);

  EXPECT_EQ(outerStencil->getScale(), 4);
  const engine::RecordedFrame& f = lastFrame();
  ASSERT_EQ(f.drawnNames(),
            (std::vector<std::string>{"outer stencil", "ring", "inner stencil", "backdrop", "after"}));
  // A clipping node writes its stencil at its own level and tests its children against that level.
  // The inner node sits inside the outer one, so it uses level 2, and its inverted flag shows on
  // the test, not on the write.
  EXPECT_EQ(f.findQuad("outer stencil")->stencil, (StencilState{StencilState::Mode::Write, 1, false}));
  EXPECT_EQ(f.findQuad("ring")->stencil, (StencilState{StencilState::Mode::Test, 1, false}));
  EXPECT_EQ(f.findQuad("inner stencil")->stencil, (StencilState{StencilState::Mode::Write, 2, false}));
  EXPECT_EQ(f.findQuad("backdrop")->stencil, (StencilState{StencilState::Mode::Test, 2, true}));
  EXPECT_EQ(f.findQuad("after")->stencil.mode, StencilState::Mode::Off);
  // The threshold puts the alpha-test program on the outer stencil only.
  const engine::RecordedDraw& first = f.draws.front();
  EXPECT_EQ(first.program, engine::kShaderPositionTextureColorAlphaTest);
  ASSERT_EQ(first.uniforms.size(), 1u);
  EXPECT_FLOAT_EQ(first.uniforms[0].values[0], 0.05f);
  // Draw 2 is the inner stencil, which has no threshold set and so keeps the plain program.
  EXPECT_EQ(f.draws[2].program, engine::kShaderPositionTextureColor);
}

struct NoStencilDevice : engine::NullRenderDevice {
  int stencilBits() const override { return 0; }
};

TEST_F(ClippingNullTest, WithoutAStencilBufferChildrenDrawUnclippedWithOneLogLine) {
  NoStencilDevice plain;
  // The replacement device is a local of this test, so the fixture's own device is put back at the
  // end, before the local goes away.
  director()->getRenderer()->setDevice(&plain);
  ClippingNode* clip = ClippingNode::create(sprite("stencil"));
  clip->addChild(sprite("child"));
  scene->addChild(clip);
  enginetest::LogCapture log(engine::LogLevel::Info);
  frames(3);
  // Three frames are drawn, but the missing stencil buffer is logged once. The stencil sprite
  // itself is not drawn.
  EXPECT_EQ(log.count("stencil"), 1u);
  EXPECT_EQ(plain.lastFrame().drawnNames(), (std::vector<std::string>{"child"}));
  EXPECT_EQ(plain.lastFrame().findQuad("child")->stencil.mode, StencilState::Mode::Off);
  director()->getRenderer()->setDevice(&device);
}

class ClippingGlesTest : public enginetest::GlesDeviceTest {
 protected:
  Sprite* redSprite(int w, int h) {
    enginetest::writePicture(scratch.file("red.png"), w, h, kRed);
    return Sprite::create("red.png");
  }
};

TEST_F(ClippingGlesTest, AScissorInsideALayerTurnedBy90DegreesClipsToTheRectanglesScreenImage) {
  engine::Layer* layer = engine::Layer::create();
  // With the anchor at (0, 0) the layer turns about its position, which is what makes the mapping
  // below hold.
  layer->setAnchorPoint(Point(0, 0));
  layer->setPosition(300, 150);
  layer->setRotation(90);  // clockwise: local (x, y) lands at (300 + y, 150 - x)
  ScissorClip* clip = ScissorClip::create(Rect(0, 0, 40, 20));
  Sprite* big = redSprite(100, 100);
  // The sprite covers local x -30 to 70 and y -40 to 60, beyond the clip on all four sides. On
  // screen that is x 260-360, y 80-180, so the black points below lie on the sprite and are black
  // because of the scissor.
  big->setPosition(20, 10);
  clip->addChild(big);
  layer->addChild(clip);
  scene->addChild(layer);
  frames(1);
  // The rectangle's image: x 300-320, y 110-150.
  EXPECT_EQ(pixelAt(301, 111), kRed);
  EXPECT_EQ(pixelAt(318, 148), kRed);
  EXPECT_EQ(pixelAt(310, 155), kBlack);  // the sprite, outside the image
  EXPECT_EQ(pixelAt(310, 105), kBlack);
  EXPECT_EQ(pixelAt(325, 130), kBlack);
  EXPECT_EQ(pixelAt(295, 130), kBlack);
}

TEST_F(ClippingGlesTest, AStencilWithThreshold005ClipsToTheOpaqueHalfOrInvertedToTheOther) {
  // The stencil picture: opaque on its left half, fully transparent on the right.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 80; ++x) rgba.insert(rgba.end(), {255, 255, 255, uint8_t(x < 40 ? 255 : 0)});
  }
  ASSERT_TRUE(engine::PngWriter::write(scratch.file("stencil.png"), 80, 40, rgba.data()));
  for (bool inverted : {false, true}) {
    SCOPED_TRACE(inverted ? "inverted" : "plain");
    Sprite* stencil = Sprite::create("stencil.png");
    stencil->setPosition(200, 100);  // x 160-240, y 80-120; opaque for x < 200
    ClippingNode* clip = ClippingNode::create(stencil);
    // The right half has alpha 0, below the threshold, so its pixels are left out of the stencil.
    // Without that the whole rectangle would count.
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(inverted);
    Sprite* child = redSprite(120, 60);
    child->setPosition(200, 100);  // x 140-260, y 70-130
    clip->addChild(child);
    scene->addChild(clip);
    frames(1);
    EXPECT_EQ(pixelAt(180, 100), inverted ? kBlack : kRed);  // over the opaque half
    EXPECT_EQ(pixelAt(220, 100), inverted ? kRed : kBlack);  // over the transparent half
    // A point beyond the stencil picture counts as unmarked, just like its transparent half, so it
    // shows when inverted.
    EXPECT_EQ(pixelAt(150, 125), inverted ? kRed : kBlack);  // the child outside the stencil
    // The second pass uses the same scene. If the plain clip stayed, its red would still cover
    // (180, 100), where the inverted pass expects black.
    clip->removeFromParent();
  }
}

}  // namespace
