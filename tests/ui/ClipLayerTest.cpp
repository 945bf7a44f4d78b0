/*
 * Draws named quads under clip layers and compares the clip rectangle recorded with each quad. An
 * empty optional means the quad was drawn unclipped.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "tests/support/EngineTest.h"
#include "tests/support/QuadNode.h"
#include "ui/ClipLayer.h"

namespace engine {
// Must stand in Rect's own namespace, where the test library finds it by argument lookup.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << ")";
}
}  // namespace engine

namespace {

using engine::Point;
using engine::Rect;
using engine::Size;
using enginetest::QuadNode;

class ClipLayerTest : public enginetest::EngineTest {
 protected:
  std::optional<Rect> clipOf(const char* name) {
    const engine::RecordedQuad* quad = driver.lastFrame().findQuad(name);
    EXPECT_NE(quad, nullptr) << name;
    // The expectation above does not stop the test, so a missing quad still needs a value here;
    // the failure is already recorded.
    return quad ? quad->clip() : std::nullopt;
  }
};

TEST_F(ClipLayerTest, AMovedScaledLayerClipsToItsWorldRectangleAndDisabledClipsNothing) {
  ClipLayer* layer = ClipLayer::create(Point(10, 20), Size(100, 50));
  layer->setPosition(30, 40);
  layer->setScale(2);
  layer->addChild(QuadNode::create("child"));
  scene->addChild(layer);
  frames(1);
  // Origin 30 + 2 x 10 = 50 and 40 + 2 x 20 = 80; the size doubles to 200 x 100.
  EXPECT_EQ(clipOf("child"), Rect(50, 80, 200, 100));

  layer->setEnable(false);
  frames(1);
  EXPECT_EQ(clipOf("child"), std::nullopt);
}

TEST_F(ClipLayerTest, AnInnerLayerClipsToTheIntersectionAndTheOuterRectangleHoldsAfterIt) {
  ClipLayer* outer = ClipLayer::create(Point(0, 0), Size(100, 100));
  ClipLayer* inner = ClipLayer::create(Point(0, 0), Size(100, 100));
  inner->setPosition(50, 60);
  inner->addChild(QuadNode::create("inner child"));
  outer->addChild(QuadNode::create("before"), -1);
  outer->addChild(inner, 0);
  outer->addChild(QuadNode::create("after"), 1);
  scene->addChild(outer, 0);
  scene->addChild(QuadNode::create("beside"), 1);
  frames(1);

  EXPECT_EQ(clipOf("before"), Rect(0, 0, 100, 100));
  // The inner layer starts at (50, 60) and the outer one ends at 100, which leaves 50 x 40.
  EXPECT_EQ(clipOf("inner child"), Rect(50, 60, 50, 40));
  EXPECT_EQ(clipOf("after"), Rect(0, 0, 100, 100));
  EXPECT_EQ(clipOf("beside"), std::nullopt);
}

}  // namespace
