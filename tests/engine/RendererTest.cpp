/*
 * Runs small node trees through the renderer on a device that records frames, then checks what was
 * recorded: names in drawing order, bounds, scissor and stencil state, and how quads were merged
 * into draws. The helper nodes change renderer state from visit(), so that state nests the way the
 * tree does. Quads gather in a pending batch until a change of state, a custom draw or the end of
 * the frame sends them. The last test covers unbalanced and invalid calls, which must leave a log
 * line and a usable renderer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QuadNode.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::StencilState;
using enginetest::QuadNode;

// The parent keeps the node; the returned pointer is for setting it up further in the same
// expression. A quad is 10 x 10 points with its position at the lower left corner, which the
// expected bounds below rely on.
QuadNode* quadAt(Node* parent, const char* name, const Point& p, int z = 0) {
  QuadNode* q = QuadNode::create(name);
  q->setPosition(p);
  parent->addChild(q, z);
  return q;
}

// Clips its subtree to a rectangle in design points.
class Clip : public Node {
 public:
  static Clip* create(const Rect& r) {
    Clip* c = engine::createRef<Clip>();
    c->rect = r;
    return c;
  }
  // The pop must match the push once the whole subtree is visited, or the clip would leak to later
  // siblings. The rectangle is passed on as it stands, without this node's own transform.
  void visit() override {
    renderer().pushScissorInPoints(rect);
    Node::visit();
    renderer().popScissor();
  }
  Rect rect;
};

// Its first child is the stencil mask of the others; it also draws a fan.
class Masked : public Node {
 public:
  static Masked* create() { return engine::createRef<Masked>(); }
  // This replaces Node::visit, so it has to push the matrix and apply the transform itself. What
  // is drawn between beginStencilLevel and testStencilLevel forms the mask; what follows, up to
  // endStencilLevel, is tested against it. At least one child must exist, because the first is
  // taken without a check.
  void visit() override {
    engine::Renderer& r = renderer();
    matrixStack().push();
    transform();
    r.beginStencilLevel();
    getChildren()[0]->visit();
    r.testStencilLevel();
    for (size_t i = 1; i < getChildren().size(); ++i) getChildren()[i]->visit();
    draw();
    r.endStencilLevel();
    matrixStack().pop();
  }
  // The corners are in this node's own space; the renderer applies the current matrix, so draw()
  // has to run before visit() pops it.
  void draw() override {
    engine::Vertex fan[4];
    const Point corners[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    for (int i = 0; i < 4; ++i) {
      fan[i].x = corners[i].x;
      fan[i].y = corners[i].y;
    }
    renderer().drawCustom(engine::Primitive::TriangleFan, fan, 4, state);
  }
  engine::DrawState state;
};

using RendererTest = enginetest::EngineTest;

TEST_F(RendererTest, QuadListNamesTheNodesDrawnInOrderWithTheirPlaceAndMergedDraws) {
  engine::NullRenderDevice& device = driver.device();
  engine::TextureDesc hero;
  hero.name = "hero.png";
  hero.width = hero.height = 4;
  engine::TextureId texture = device.createTexture(hero, nullptr);
  engine::ProgramId tint = device.createProgram("tint", "void main(){}", "void main(){}");

  // The z orders -1, 0 and 5 put back before the layer and the unnamed quad after it.
  quadAt(scene, "back", Point(0, 0), -1);
  engine::Layer* layer = engine::Layer::create();
  layer->setPosition(50, 0);
  scene->addChild(layer);
  quadAt(layer, "a", Point(10, 20))->setTag(3);
  quadAt(layer, "b", Point(100, 100))->setScale(2);
  quadAt(layer, "glow", Point(0, 0))->drawState().blend = engine::BlendMode::Additive;
  quadAt(layer, "c", Point(0, 0))->drawState().texture = texture;
  quadAt(layer, "hidden", Point(0, 0))->setVisible(false);
  layer->addChild(Node::create());  // draws nothing
  // With an empty name the record falls back to the class name, which is why the expected list
  // ends with QuadNode.
  QuadNode* front = quadAt(scene, "", Point(0, 0), 5);
  front->drawState().program = tint;
  front->drawState().uniforms.push_back(engine::UniformValue::ofVec4("u_tint", 1, 0, 0, 1));
  frames(1);

  const engine::RecordedFrame& f = driver.lastFrame();
  EXPECT_EQ(f.drawnNames(), (std::vector<std::string>{"back", "a", "b", "glow", "c", "QuadNode"}));
  // The far corner of the 568 x 320 design size must land on (1, 1), the top right of clip space.
  Point corner = director()->getRenderer()->getProjection().transformPoint(Point(568, 320));
  EXPECT_NEAR(corner.x, 1, 1e-6);
  EXPECT_NEAR(corner.y, 1, 1e-6);
  ASSERT_TRUE(f.wasDrawn("a"));
  // The layer's x of 50 is added to the quad's: 50 + 10 = 60 here, and 50 + 100 = 150 for b, whose
  // scale of 2 turns 10 x 10 into 20 x 20.
  EXPECT_EQ(f.findQuad("a")->bounds, Rect(60, 20, 10, 10));
  EXPECT_EQ(f.findQuad("a")->tag, 3);
  EXPECT_EQ(f.findQuad("b")->bounds, Rect(150, 100, 20, 20));
  EXPECT_FALSE(f.wasDrawn("hidden"));

  // back, a and b share one state and one draw; each later quad changes it.
  ASSERT_EQ(f.draws.size(), 4u);
  EXPECT_EQ(director()->getRenderer()->getLastFrameDrawCalls(), 4u);
  EXPECT_EQ(director()->getRenderer()->getLastFrameQuadCount(), 6u);
  EXPECT_EQ(f.draws[0].primitive, engine::Primitive::Quads);
  // Three quads of four vertices each make 12, so index 4 is the first vertex of the second quad.
  EXPECT_EQ(f.draws[0].vertexCount, 12u);
  EXPECT_EQ(f.draws[0].positions[4], Point(60, 20));  // a's bottom-left
  EXPECT_EQ(f.findQuad("glow")->drawIndex, 1u);
  EXPECT_EQ(f.draws[1].blend, engine::BlendMode::Additive);
  EXPECT_EQ(f.draws[2].texture, "hero.png");
  EXPECT_EQ(f.draws[2].program, "default");
  EXPECT_EQ(f.draws[3].program, "tint");
  ASSERT_EQ(f.draws[3].uniforms.size(), 1u);
  EXPECT_EQ(f.draws[3].uniforms[0], engine::UniformValue::ofVec4("u_tint", 1, 0, 0, 1));
}

TEST_F(RendererTest, NestedScissorIsTheIntersectionAndPopRestores) {
  // The width allows a scale of 1136 / 568 = 2 and the height 800 / 320 = 2.5; the smaller one
  // counts. The picture is then 640 pixels high and leaves 160, split into two bars.
  director()->getOpenGLView().setFrameSize(1136, 800);  // scale 2, bars of 80 pixels
  Clip* outer = Clip::create(Rect(10, 10, 100, 100));
  Clip* inner = Clip::create(Rect(50, 50, 100, 100));
  scene->addChild(outer);
  quadAt(outer, "o1", Point(20, 20));
  outer->addChild(inner);
  quadAt(inner, "i", Point(60, 60));
  quadAt(outer, "o2", Point(20, 20));
  quadAt(scene, "free", Point(300, 20));
  frames(1);

  const engine::RecordedFrame& f = driver.lastFrame();
  ASSERT_EQ(f.drawnNames(), (std::vector<std::string>{"o1", "i", "o2", "free"}));
  EXPECT_EQ(f.findQuad("o1")->clip(), Rect(10, 10, 100, 100));
  // Outer covers 10-110 and inner 50-150 on both axes, so 50-110 remains, 60 points wide and high.
  EXPECT_EQ(f.findQuad("i")->clip(), Rect(50, 50, 60, 60));
  // In frame pixels x is 50 x 2 = 100, y is 50 x 2 + 80 = 180 with the lower bar added, and the
  // side is 60 x 2 = 120.
  EXPECT_EQ(f.findQuad("i")->scissor.glPixels, Rect(100, 180, 120, 120));
  EXPECT_EQ(f.findQuad("o2")->clip(), Rect(10, 10, 100, 100));
  EXPECT_EQ(f.findQuad("free")->clip(), std::nullopt);
  // Each scissor change sends what was pending under the old one.
  ASSERT_EQ(f.draws.size(), 4u);
  EXPECT_EQ(f.draws[1].scissor.glPixels, Rect(100, 180, 120, 120));
  EXPECT_FALSE(f.draws[3].scissor.enabled);
}

TEST_F(RendererTest, StencilLevelsAndCustomDrawsAreRecorded) {
  Masked* masked = Masked::create();
  masked->setPosition(100, 50);
  scene->addChild(masked);
  quadAt(masked, "mask", Point(0, 0));
  quadAt(masked, "content", Point(2, 2));
  quadAt(scene, "after", Point(0, 0), 1);
  frames(1);

  const engine::RecordedFrame& f = driver.lastFrame();
  // The fan is missing from the names because only quads are listed there; it shows up among the
  // draws.
  ASSERT_EQ(f.drawnNames(), (std::vector<std::string>{"mask", "content", "after"}));
  EXPECT_EQ(f.findQuad("mask")->stencil, (StencilState{StencilState::Mode::Write, 1, false}));
  EXPECT_EQ(f.findQuad("content")->stencil, (StencilState{StencilState::Mode::Test, 1, false}));
  EXPECT_EQ(f.findQuad("after")->stencil.mode, StencilState::Mode::Off);
  // The fan flushed the content quad before it and went out at once, in design points.
  ASSERT_EQ(f.draws.size(), 4u);
  const engine::RecordedDraw& fan = f.draws[2];
  EXPECT_EQ(fan.primitive, engine::Primitive::TriangleFan);
  EXPECT_EQ(fan.vertexCount, 4u);
  // The node's position plus the third corner: (100 + 8, 50 + 8).
  EXPECT_EQ(fan.positions[2], Point(108, 58));
  EXPECT_EQ(fan.stencil.mode, StencilState::Mode::Test);
}

TEST_F(RendererTest, MisuseIsLoggedAndHarmless) {
  enginetest::LogCapture log;
  engine::Renderer* r = director()->getRenderer();
  r->popScissor();
  r->endStencilLevel();
  // The vector starts filled so that the check below proves a failed read-back empties it and
  // leaves no stale pixels for the caller.
  std::vector<uint8_t> pixels{1, 2, 3};
  EXPECT_FALSE(driver.device().readPixels(Rect(0, 0, 4, 4), pixels));
  EXPECT_TRUE(pixels.empty());
  EXPECT_FALSE(driver.device().updateTexture(99, 0, 0, 1, 1, nullptr));
  for (const char* line : {"no scissor pushed", "no stencil level begun", "no pixels to read back",
                           "update of unknown texture 99"}) {
    EXPECT_EQ(log.count(line, engine::LogLevel::Error), 1u) << line;
  }

  // A scissor left open by a node is closed at the frame's end.
  struct Leaky : Node {
    void visit() override { renderer().pushScissorInPoints(Rect(0, 0, 1, 1)); }
  };
  Leaky* leaky = new Leaky();
  scene->addChild(leaky);
  // The scene holds the node by now, so the reference that came with new is given up.
  leaky->release();
  frames(1);
  EXPECT_TRUE(log.contains("frame ended with 1 scissors"));
  EXPECT_FALSE(r->isScissorEnabled());
}

}  // namespace
