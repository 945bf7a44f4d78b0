/*
 * Checks that a touch layer passes each touch on to its listener as whole numbers and still leaves
 * it to handlers behind it. A recording listener writes the calls into a string, and a second
 * layer counts the touches that reach it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/EngineTest.h"
#include "ui/TouchLayer.h"
#include "ui/TouchScrollDelegate.h"

namespace {

using engine::Point;

class Listener : public Corvale::TouchScrollDelegate {
 public:
  void onScrollTouchDown(int x, int y) override { note("down", x, y); }
  void onScrollTouchUp(int x, int y) override { note("up", x, y); }
  void onScrollTouchMove(int x, int y) override { note("move", x, y); }
  float getMoveDelaySpeed() override { return 1; }
  void note(const char* what, int x, int y) {
    log += (log.empty() ? "" : " ") + std::string(what) + "(" + std::to_string(x) + "," + std::to_string(y) +
           ")";
  }
  std::string log;
};

// The layer as its subclass uses it: with a listener of its own.
class ListenedLayer : public TouchLayer {
 public:
  void listenTo(Corvale::TouchScrollDelegate* listener) { m_listener = listener; }
};

// A handler behind the layer, counting the touches it claims.
class Behind : public engine::Layer {
 public:
  // The touch settings are made only once the base layer is ready. It claims each touch it is
  // offered, so its counter shows whether the layer under test let the touch through.
  bool init() override {
    if (!Layer::init()) return false;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(1);
    setTouchEnabled(true);
    return true;
  }
  bool onTouchBegan(engine::Touch*) override {
    ++began;
    return true;
  }
  int began = 0;
};

class TouchLayerTest : public enginetest::EngineTest {};

TEST_F(TouchLayerTest, ForwardsTruncatedPointsAndLeavesTheTouchToOthersToo) {
  ListenedLayer* layer = engine::createRef<ListenedLayer>();
  Listener listener;
  layer->listenTo(&listener);
  Behind* behind = engine::createRef<Behind>();
  scene->addChild(layer);
  scene->addChild(behind);
  frames(1);

  driver.drag({Point(10.9f, 5.2f), Point(30.5f, 7.9f)});
  // Fractions are cut off, not rounded: 10.9 becomes 10 and 7.9 becomes 7. The lift repeats the
  // last point.
  EXPECT_EQ(listener.log, "down(10,5) move(30,7) up(30,7)");
  EXPECT_EQ(behind->began, 1);

  // Without a listener nothing is forwarded, and the layer behind still gets its second touch.
  layer->listenTo(nullptr);
  listener.log.clear();
  driver.tap(Point(50, 50));
  EXPECT_EQ(listener.log, "");
  EXPECT_EQ(behind->began, 2);
}

}  // namespace
