/*
 * Checks how position, rotation, scale, skew, anchor and parent chains combine into world
 * coordinates, and then the rectangle and matrix helpers. Each table row builds a small graph
 * under the fixture's scene and pairs a point local to the innermost node with its world point. A
 * single test walks the table in both directions. The expected values fix the convention that,
 * with y pointing up, a positive angle turns clockwise.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Point;

constexpr float kW = 568, kH = 320;

struct Case {
  const char* name;
  // Builds the graph under the scene and answers the innermost node.
  std::function<Node*(Node* root)> build;
  Point local;
  Point world;
};

Node* child(Node* parent, Point pos, float rotation = 0, float sx = 1, float sy = 1) {
  Node* n = Node::create();
  n->setPosition(pos);
  n->setRotation(rotation);
  n->setScale(sx, sy);
  parent->addChild(n);
  return n;
}

const Case kCases[] = {
    {"layer at (W,0) turned -90",
     [](Node* root) {
       auto* l = engine::Layer::create();
       l->setPosition(kW, 0);
       // Turning by -90 maps (x, y) to (-y, x), so (10, 20) becomes (-20, 10) and lands at (548,
       // 10).
       l->setRotation(-90);
       root->addChild(l);
       return static_cast<Node*>(l);
     },
     {10, 20},
     {kW - 20, 10}},
    {"layer at (0,H) turned +90 scaled 0.5",
     [](Node* root) {
       auto* l = engine::Layer::create();
       l->setPosition(0, kH);
       l->setRotation(90);
       // (10, 20) shrinks to (5, 10), turns to (10, -5) and moves up by 320 to (10, 315).
       l->setScale(0.5f);
       root->addChild(l);
       return static_cast<Node*>(l);
     },
     {10, 20},
     {10, kH - 5}},
    {"anchor (0.5,0.5)",
     [](Node* root) {
       Node* n = child(root, {200, 100});
       n->setContentSize({100, 50});
       // The anchor is a fraction of the content size and is the spot that sits at the position,
       // so the origin lands at (200 - 50, 100 - 25).
       n->setAnchorPoint({0.5f, 0.5f});
       return n;
     },
     {0, 0},
     {150, 75}},
    {"anchor (0,0)",
     [](Node* root) {
       Node* n = child(root, {200, 100});
       n->setContentSize({100, 50});
       return n;
     },
     {0, 0},
     {200, 100}},
    {"negative scale mirrors",
     [](Node* root) {
       return child(root, {100, 0}, 0, -1, 1);
     },
     {10, 5},
     {90, 5}},
    {"skew x 45",
     [](Node* root) {
       Node* n = child(root, {0, 0});
       // x gains y times tan 45, which moves (0, 10) to (10, 10).
       n->setSkewX(45);
       return n;
     },
     {0, 10},
     {10, 10}},
    {"three levels with scale and rotation",
     [](Node* root) {
       // From the inside out, (2, 0) becomes (6, 0) in b, (10, -6) in a, and then 2 * (10, -6) +
       // (100, 100) = (120, 88).
       Node* a = child(root, {100, 100}, 0, 2, 2);
       Node* b = child(a, {10, 0}, 90);
       return child(b, {5, 0}, 0, 0.5f, 0.5f);
     },
     {2, 0},
     {120, 88}},
    {"additional transform after the node's own",
     [](Node* root) {
       Node* n = child(root, {10, 0}, 0, 2, 2);
       // It acts on the point already scaled and placed: (1, 0) goes to (12, 0), then turns to (0,
       // -12). The other order would give (10, -2).
       n->setAdditionalTransform(AffineTransform::rotation(90));
       return n;
     },
     {1, 0},
     {0, -12}},
};

using TransformTest = enginetest::EngineTest;

TEST_F(TransformTest, NodeToWorldAndBack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Node* n = c.build(scene);
    Point w = n->convertToWorldSpace(c.local);
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    Point back = n->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, c.local.x, 1e-3);
    EXPECT_NEAR(back.y, c.local.y, 1e-3);
    scene->removeAllChildren();
  }
}

TEST_F(TransformTest, BoundingBoxOfRotatedNodeIsInParentSpace) {
  // The corners (100, 0) and (0, 50) turn to (0, -100) and (50, 0), so width and height swap and
  // the box lies below the origin.
  Node* n = child(scene, {0, 0}, 90);
  n->setContentSize({100, 50});
  engine::Rect box = n->boundingBox();
  EXPECT_NEAR(box.getMinX(), 0, 1e-3);
  EXPECT_NEAR(box.getMinY(), -100, 1e-3);
  EXPECT_NEAR(box.size.width, 50, 1e-3);
  EXPECT_NEAR(box.size.height, 100, 1e-3);
}

TEST(Geometry, RectEdgesAndCombinations) {
  engine::Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.containsPoint({10, 10}));
  EXPECT_FALSE(r.containsPoint({10.01f, 5}));
  // The far edges belong to the rectangle, so sharing only the edge x = 10 already counts as
  // intersecting.
  EXPECT_TRUE(r.intersectsRect({10, 0, 5, 5}));
  EXPECT_EQ(r.intersection({5, 5, 10, 10}), engine::Rect(5, 5, 5, 5));
  EXPECT_EQ(r.intersection({20, 20, 1, 1}), engine::Rect());
  EXPECT_EQ(r.unionWithRect({5, -5, 10, 10}), engine::Rect(0, -5, 15, 15));
  EXPECT_FLOAT_EQ(r.getMidX(), 5);
}

TEST(Geometry, InverseUndoesAndSingularFallsBackToIdentity) {
  AffineTransform t = AffineTransform::translation(3, 4).rotate(30).skew(10, 5).scale(2, -3);
  Point p = AffineTransform::concat(t, t.invert()).apply(Point(7, -2));
  EXPECT_NEAR(p.x, 7, 1e-4);
  EXPECT_NEAR(p.y, -2, 1e-4);
  enginetest::LogCapture log;
  // A zero x scale makes the determinant 0, so there is no inverse to return.
  EXPECT_TRUE(AffineTransform::scaling(0, 1).invert().isIdentity());
  EXPECT_TRUE(log.contains("singular"));
}

}  // namespace
