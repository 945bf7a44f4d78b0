/*
 * Checks the geometry a progress timer builds from its type, midpoint, change rate, direction and
 * percentage, then its drawing, texture mapping and actions. Vertices are turned back into alpha
 * points, fractions of the sprite's size from 0 to 1 with y upward, so the expected shapes read
 * without pixels. A table of bar and radial cases covers the shapes, and the null device shows how
 * the vertices become draws. A small subclass opens up the mapping functions for direct calls.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/effects/ProgressActions.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/render/Shaders.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Point;
using engine::ProgressTimer;

// Exposes the alpha-point mapping, as a game subclass uses it.
class ProbeTimer : public ProgressTimer {
 public:
  // Follows the engine's create pattern, handing back an autoreleased object that the caller does
  // not release.
  static ProbeTimer* create(engine::Sprite* s) {
    ProbeTimer* t = engine::createRef<ProbeTimer>();
    t->initWithSprite(s);
    return t;
  }
  using ProgressTimer::textureCoordFromAlphaPoint;
  using ProgressTimer::vertexFromAlphaPoint;
};

class ProgressTimerTest : public enginetest::NullDeviceTest {
 protected:
  // Over a 100 x 50 sprite; vertex positions divided by its size give alpha points.
  ProgressTimer* timer() {
    // The 100 x 50 size must match the divisors in alphaPoints.
    engine::Sprite* s = engine::Sprite::create(picture("bar.png", 100, 50));
    return ProgressTimer::create(s);
  }
  // Rounds to four decimals so that the points can be compared exactly with the table: a vertex at
  // x 40 gives 40 / 100 = 0.4.
  static std::vector<Point> alphaPoints(const ProgressTimer& t) {
    std::vector<Point> out;
    for (const engine::Vertex& v : t.getVertexData()) {
      out.emplace_back(std::round(v.x / 100 * 1e4f) / 1e4f, std::round(v.y / 50 * 1e4f) / 1e4f);
    }
    return out;
  }
};

// Spells out the points for the failure message.
std::string describe(const std::vector<Point>& points) {
  std::string s;
  for (const Point& p : points) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
  return s;
}

TEST_F(ProgressTimerTest, GeometryTable) {
  using Type = ProgressTimer::Type;
  struct Case {
    const char* name;
    Type type;
    // For a bar, the midpoint is where it grows from and the rate says how far each axis follows
    // the percentage. A rate of 0 keeps that axis full: midpoint (0, 1) with rate (1, 0) at 40 %
    // spans x 0 to 0.4 and the whole height. From the centre with rate (1, 1), 50 % spans 0.25 to
    // 0.75 on both axes.
    Point midpoint, rate;
    bool reverse;
    // For a radial timer, 100 is a full turn, clockwise from the top unless reversed. 12.5 is 45
    // degrees and ends exactly on the corner (1, 1), which must appear once, not as both corner
    // and exit point.
    float percentage;
    // Expected points in vertex order, which matters because the draw depends on it; empty when
    // nothing is to be shown.
    std::vector<Point> points;
  } cases[] = {
      // Bars: (min x, max y), (min x, min y), (max x, max y), (max x, min y).
      {"first scene's bar at 40 %",
       Type::Bar,
       {0, 1},
       {1, 0},
       false,
       40,
       {{0, 1}, {0, 0}, {0.4f, 1}, {0.4f, 0}}},
      {"bottom-up bar at 25 %",
       Type::Bar,
       {1, 0},
       {0, 1},
       false,
       25,
       {{0, 0.25f}, {0, 0}, {1, 0.25f}, {1, 0}}},
      {"centred bar at 50 %",
       Type::Bar,
       {0.5f, 0.5f},
       {1, 1},
       false,
       50,
       {{0.25f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.75f}, {0.75f, 0.25f}}},
      // Radial: midpoint, top-middle, corners passed, the exit point.
      {"radial 0 %", Type::Radial, {0.5f, 0.5f}, {1, 1}, false, 0, {}},
      {"radial 12.5 %", Type::Radial, {0.5f, 0.5f}, {1, 1}, false, 12.5f, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}}},
      {"radial 25 %",
       Type::Radial,
       {0.5f, 0.5f},
       {1, 1},
       false,
       25,
       {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
      {"radial 62.5 %",
       Type::Radial,
       {0.5f, 0.5f},
       {1, 1},
       false,
       62.5f,
       {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}}},
      {"radial 100 %",
       Type::Radial,
       {0.5f, 0.5f},
       {1, 1},
       false,
       100,
       {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
      {"radial reversed 25 %",
       Type::Radial,
       {0.5f, 0.5f},
       {1, 1},
       true,
       25,
       {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}}},
      {"radial off-centre 25 %",
       Type::Radial,
       {0.25f, 0.5f},
       {1, 1},
       false,
       25,
       {{0.25f, 0.5f}, {0.25f, 1}, {1, 1}, {1, 0.5f}}},
  };
  // Capturing from Info level up lets the check after the loop prove that ordinary settings log
  // nothing.
  enginetest::LogCapture log(engine::LogLevel::Info);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressTimer* t = timer();
    ASSERT_NE(t, nullptr);
    t->setType(c.type);
    t->setMidpoint(c.midpoint);
    t->setBarChangeRate(c.rate);
    t->setReverseProgress(c.reverse);
    t->setPercentage(c.percentage);
    std::vector<Point> got = alphaPoints(*t);
    EXPECT_EQ(got, c.points) << describe(got);
    EXPECT_EQ(t->getVertexDataCount(), int(c.points.size()));
  }
  EXPECT_EQ(log.size(), 0u);
}

TEST_F(ProgressTimerTest, PercentageClampsAndTheTimerDrawsWhatItHolds) {
  ProgressTimer* t = timer();
  EXPECT_EQ(t->getContentSize(), engine::Size(100, 50));
  EXPECT_EQ(t->getAnchorPoint(), Point(0.5f, 0.5f));
  // Out-of-range values are clamped to 0 to 100, so -5 reads back as 0 and 120 as 100.
  t->setPercentage(-5);
  EXPECT_EQ(t->getPercentage(), 0);
  t->setPercentage(120);
  EXPECT_EQ(t->getPercentage(), 100);

  t->setType(ProgressTimer::Type::Bar);
  t->setReverseProgress(true);
  t->setMidpoint(Point(0.5f, 0.5f));
  t->setBarChangeRate(Point(1, 0));
  t->setPercentage(50);
  ASSERT_EQ(t->getVertexDataCount(), 8);
  // The vertices already exist when the colours change, so both setters must reach them. Vertex 5
  // lies in the second strip and shows the timer's red together with the opacity set on the
  // sprite.
  t->getSprite()->setOpacity(100);
  t->setColor(engine::Color3B(255, 0, 0));
  EXPECT_EQ(t->getVertexData()[5].color, engine::Color4B(255, 0, 0, 100));
  scene->addChild(t);
  frames(1);
  ASSERT_EQ(lastFrame().draws.size(), 2u);  // a reversed bar: two strips of 4
  EXPECT_EQ(lastFrame().draws[0].primitive, engine::Primitive::TriangleStrip);
  EXPECT_EQ(lastFrame().draws[0].texture, "bar.png");
  EXPECT_EQ(lastFrame().draws[0].program, engine::kShaderPositionTextureColor);

  t->setType(ProgressTimer::Type::Radial);
  t->setPercentage(0);
  frames(1);
  EXPECT_TRUE(lastFrame().draws.empty());  // no vertex data, no draw
}

TEST_F(ProgressTimerTest, AlphaPointsFollowTheSpriteRectangleAndFlips) {
  picture("sheet.png", 200, 100);
  // The rectangle covers x 50 to 150 of 200 and y 0 to 50 of 100, so its texture coordinates run
  // from 0.25 to 0.75 and from 0 to 0.5. The flip swaps the two x ends.
  engine::Sprite* s = engine::Sprite::create("sheet.png", engine::Rect(50, 0, 100, 50));
  s->setFlipX(true);
  ProbeTimer* t = ProbeTimer::create(s);
  // Vertices scale with the rectangle's 100 x 50, not with the 200 x 100 picture.
  EXPECT_EQ(t->vertexFromAlphaPoint(Point(0.5f, 1)), Point(50, 50));
  // Flipped in x: alpha x 0 takes the rectangle's right edge; alpha y 1 its top row.
  EXPECT_EQ(t->textureCoordFromAlphaPoint(Point(0, 1)), Point(0.75f, 0));
  EXPECT_EQ(t->textureCoordFromAlphaPoint(Point(1, 0)), Point(0.25f, 0.5f));
}

TEST_F(ProgressTimerTest, ProgressActionsRunThePercentage) {
  ProgressTimer* t = timer();
  scene->addChild(t);
  t->setPercentage(20);
  // Starts from the current 20. After 31 frames, 30 of them counting, half the way to 60 gives 40;
  // the tolerance of 1 covers a frame, which moves about 0.67.
  t->runAction(engine::ProgressTo::create(1, 60));
  frames(31, 1.0f / 60);
  EXPECT_NEAR(t->getPercentage(), 40, 1);
  frames(40);
  EXPECT_EQ(t->getPercentage(), 60);
  // The given start of 100 replaces the current 60. Sixteen frames make 15 steps, 0.25 s of 0.5 s,
  // so about 50; one frame moves 3.3, hence the wider tolerance.
  t->runAction(engine::ProgressFromTo::create(0.5f, 100, 0));
  frames(16);
  EXPECT_NEAR(t->getPercentage(), 50, 4);
  frames(30);
  // Past its end the action must rest exactly on its target, so no tolerance is allowed.
  EXPECT_EQ(t->getPercentage(), 0);
}

}  // namespace
