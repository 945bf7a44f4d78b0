#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TransitionProgress.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/QuadNode.h"

namespace {

using engine::Point;
using engine::Rect;
using engine::Scene;

// A scene that counts its entries and takes touches and the back key with a
// full-screen layer.
class CountingScene : public Scene {
 public:
  static CountingScene* create(const char* name) {
    CountingScene* s = engine::createRef<CountingScene>();
    s->addChild(enginetest::QuadNode::create(name, engine::Size(568, 320)));
    s->input = engine::createRef<InputLayer>();
    s->input->setTouchMode(engine::TouchMode::OneByOne);
    s->input->setTouchEnabled(true);
    s->input->setKeypadEnabled(true);
    s->addChild(s->input);
    return s;
  }
  void onEnter() override {
    ++enters;
    Scene::onEnter();
  }
  void onExit() override {
    ++exits;
    Scene::onExit();
  }
  struct InputLayer : engine::Layer {
    bool onTouchBegan(engine::Touch*) override { return ++touches, true; }
    void keyBackClicked() override { ++backKeys; }
    int touches = 0, backKeys = 0;
  };
  InputLayer* input = nullptr;
  int enters = 0, exits = 0;
};

class TransitionTest : public enginetest::NullDeviceTest {
 protected:
  void SetUp() override {
    NullDeviceTest::SetUp();
    oldScene = CountingScene::create("old");
    director()->replaceScene(oldScene);
    frames(1);
  }
  CountingScene* oldScene = nullptr;
};

TEST_F(TransitionTest, OutwardInDrawsTheOldSceneUnderAShrinkingScissorForHalfASecond) {
  CountingScene* next = CountingScene::create("new");
  engine::TransitionProgressOutIn* transition = engine::TransitionProgressOutIn::create(0.5f, next);
  ASSERT_NE(transition, nullptr);
  director()->replaceScene(transition);
  frames(1);
  // Both change at the start: the old scene has exited, the new one entered.
  EXPECT_EQ(oldScene->exits, 1);
  EXPECT_EQ(next->enters, 1);

  std::vector<float> widths;
  for (int i = 0; i < 28; ++i) {
    frames(1);
    const engine::RecordedFrame& f = lastFrame();
    ASSERT_EQ(f.drawnNames(), (std::vector<std::string>{"new", "old"}));
    EXPECT_FALSE(f.findQuad("new")->clip().has_value());
    std::optional<Rect> clip = f.findQuad("old")->clip();
    ASSERT_TRUE(clip.has_value());
    EXPECT_FLOAT_EQ(clip->getMidX(), 284);  // centred
    EXPECT_FLOAT_EQ(clip->getMidY(), 160);
    EXPECT_FLOAT_EQ(clip->size.width / 568, clip->size.height / 320);
    widths.push_back(clip->size.width);
  }
  for (size_t i = 1; i < widths.size(); ++i) EXPECT_LT(widths[i], widths[i - 1]);
  EXPECT_NEAR(widths.front(), 568 * (1 - 2.0f / 30), 1);
  EXPECT_EQ(director()->getRunningScene(), transition);

  frames(2);  // 0.5 s reached: the new scene runs alone, entered once
  EXPECT_EQ(director()->getRunningScene(), next);
  EXPECT_EQ(lastFrame().drawnNames(), (std::vector<std::string>{"new"}));
  EXPECT_EQ(next->enters, 1);
  EXPECT_EQ(next->exits, 0);
}

TEST_F(TransitionTest, InwardOutGrowsTheNewSceneAndInputDuringItReachesNeitherScene) {
  CountingScene* next = CountingScene::create("new");
  director()->replaceScene(engine::TransitionProgressInOut::create(0.5f, next));
  frames(2);
  std::optional<Rect> clip = lastFrame().findQuad("new")->clip();
  ASSERT_TRUE(clip.has_value());
  EXPECT_NEAR(clip->size.width, 568 * 2.0f / 30, 1);
  EXPECT_FALSE(lastFrame().findQuad("old")->clip().has_value());

  driver.tap(Point(284, 160));
  driver.backKey();
  EXPECT_EQ(next->input->touches + oldScene->input->touches, 0);
  EXPECT_EQ(next->input->backKeys + oldScene->input->backKeys, 0);

  frames(30);
  ASSERT_EQ(director()->getRunningScene(), next);
  driver.tap(Point(284, 160));
  driver.backKey();
  EXPECT_EQ(next->input->touches, 1);  // afterwards the new scene takes input
  EXPECT_EQ(next->input->backKeys, 1);
}

// Between the hand-over and the switch the new scene runs but is only pending:
// a teardown then must still take it out.
TEST_F(TransitionTest, ATeardownRightAfterTheHandOverExitsTheNewScene) {
  struct Leaving : Scene {
    int* exits = nullptr;
    void onExit() override {
      ++*exits;
      Scene::onExit();
    }
  };
  int exits = 0;
  auto* next = engine::createRef<Leaving>();
  next->exits = &exits;
  director()->replaceScene(engine::TransitionProgressOutIn::create(0, next));
  frames(1);  // the transition enters with the new scene and hands it over at once
  ASSERT_EQ(director()->getNextScene(), next);
  ASSERT_TRUE(next->isRunning());
  engine::Director::destroyInstance();  // the scenes go with it
  EXPECT_EQ(exits, 1);
}

}  // namespace
