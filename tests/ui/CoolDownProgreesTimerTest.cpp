/*
 * Checks the timer by its vertices, its debug log and the percentage its actions reach. Vertices
 * are scaled back to the sprite's unit square, so the expected tables do not depend on the
 * picture's size. A counting subclass shows whether a setter rebuilt the geometry, and the actions
 * are run frame by frame in a scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/LogCapture.h"
#include "ui/CoolDownProgreesTimer.h"

namespace {

using engine::Point;
using engine::ProgressTimer;

// Counts the geometry updates its setters ask for.
class CountingTimer : public CoolDownProgreesTimer {
 public:
  int updates = 0;

 protected:
  // Counts the call and passes it on, so the geometry is still built as usual.
  void updateProgress() override {
    ++updates;
    CoolDownProgreesTimer::updateProgress();
  }
};

class CoolDownProgreesTimerTest : public enginetest::NullDeviceTest {
 protected:
  static constexpr float kWidth = 100, kHeight = 50;

  engine::Sprite* sprite() { return engine::Sprite::create(picture("cd.png", int(kWidth), int(kHeight))); }

  // The timer's vertices as alpha points of the sprite's unit square.
  static std::vector<Point> alphaPoints(const ProgressTimer* timer) {
    std::vector<Point> out;
    // Dividing by the picture's size turns vertex positions into fractions: x = 60 of 100 becomes
    // 0.6.
    for (const engine::Vertex& v : timer->getVertexData()) out.emplace_back(v.x / kWidth, v.y / kHeight);
    return out;
  }
};

TEST_F(CoolDownProgreesTimerTest, PercentageIsClampedAndTheCurrentValueChangesNothing) {
  // Built by hand and not through create(), which would give the base type without the counter.
  CountingTimer* timer = engine::createRef<CountingTimer>();
  ASSERT_TRUE(timer->initWithSprite(sprite()));
  timer->setType(ProgressTimer::Type::Bar);
  timer->setPercentage(-5);
  EXPECT_EQ(timer->getPercentage(), 0);
  timer->setPercentage(120);
  EXPECT_EQ(timer->getPercentage(), 100);
  // Taken after the clamped 120, so the value is already 100 and setting 100 again must leave the
  // count alone.
  const int updates = timer->updates;
  timer->setPercentage(100);
  EXPECT_EQ(timer->updates, updates);
}

struct BarCase {
  const char* name;
  int direction;
  Point rate;
  bool reversed;
  float percentage;
  std::vector<Point> vertices;
};

TEST_F(CoolDownProgreesTimerTest, BarVerticesFollowTheGamesGeometry) {
  // The bar covers what is left: at 40 % it spans 0 to 0.6 of its side, and at 100 % its edges
  // fall together at 0. The reversed bar has eight vertices instead of four.
  const BarCase cases[] = {
      {"vertical", 0, Point(0, 1), false, 40, {{0, 0.6f}, {0, 0}, {1, 0.6f}, {1, 0}}},
      {"horizontal", 1, Point(1, 0), false, 40, {{0, 1}, {0, 0}, {0.6f, 1}, {0.6f, 0}}},
      {"vertical full covers nothing", 0, Point(0, 1), false, 100, {{0, 0}, {0, 0}, {1, 0}, {1, 0}}},
      {"vertical reversed",
       0,
       Point(0, 1),
       true,
       40,
       {{0, 1}, {0, 0}, {0, 0.6f}, {0, 0}, {1, 0.6f}, {1, 0}, {1, 1}, {1, 0}}},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    CoolDownProgreesTimer* timer = CoolDownProgreesTimer::create(sprite());
    ASSERT_NE(timer, nullptr);
    timer->setType(ProgressTimer::Type::Bar);
    timer->setReverseProgress(c.reversed);
    timer->setMidpoint(Point(1, 1));
    timer->setBarChangeRate(c.rate);
    timer->setShowDirection(c.direction);
    // Set last, so the geometry it brings about uses every setting above.
    timer->setPercentage(c.percentage);
    std::vector<Point> got = alphaPoints(timer);
    ASSERT_EQ(got.size(), c.vertices.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.vertices[i].x, 1e-5f) << "vertex " << i;
      EXPECT_NEAR(got[i].y, c.vertices[i].y, 1e-5f) << "vertex " << i;
    }
  }
}

TEST_F(CoolDownProgreesTimerTest, RadialGeometryIsLoggedAtDebugLevelOnly) {
  const bool wasOn = engine::isDebugLogEnabled();
  engine::setDebugLogEnabled(true);
  CoolDownProgreesTimer* timer = CoolDownProgreesTimer::create(sprite());
  // Starts after create(), so only lines from setPercentage are counted.
  enginetest::LogCapture log;
  // 30 % of a turn is 108 degrees, between the right-hand corners at 45 and 135 degrees of the
  // unit square, so one corner is passed.
  timer->setPercentage(30);
  // The switch is global and goes back before the checks.
  engine::setDebugLogEnabled(wasOn);

  EXPECT_EQ(log.count("midpoint", engine::LogLevel::Info), 0u);
  EXPECT_EQ(log.count("midpoint"), 1u);
  EXPECT_EQ(log.count("alphaPoint--"), 1u);  // the upper right corner passed
  EXPECT_EQ(log.count("hit 1.0"), 1u);       // 30 % of a turn leaves through the right edge
  EXPECT_FALSE(timer->getVertexData().empty());
}

TEST_F(CoolDownProgreesTimerTest, TheActionsRunThePercentage) {
  CoolDownProgreesTimer* timer = CoolDownProgreesTimer::create(sprite());
  scene->addChild(timer);
  timer->setPercentage(20);
  timer->runAction(CoolDownProgressTo::create(0.5f, 100));
  frames(15);
  // The first frame only starts the action, so 15 frames make 14 of the 30 steps in half a second:
  // 20 + 80 x 14 / 30 is about 57.3.
  EXPECT_NEAR(timer->getPercentage(), 20 + 80 * 14 / 30.0f, 0.5f);
  frames(30);
  EXPECT_EQ(timer->getPercentage(), 100);

  timer->runAction(CoolDownProgressFromTo::create(0.5f, 100, 0));
  frames(40);
  EXPECT_EQ(timer->getPercentage(), 0);
}

}  // namespace
