/*
 * Checks when a layer registers for touches and keys, using a subclass that replaces the
 * registration hooks with entries in a list. Flags set before the layer runs only take effect when
 * it joins the running scene, and later changes to priority or flags register it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"

namespace {

// Records the calls the input dispatchers will receive.
class SeamLayer : public engine::Layer {
 public:
  static SeamLayer* create() { return engine::createRef<SeamLayer>(); }
  std::vector<std::string> calls;

 protected:
  // None of the four hooks calls its base version, so the real dispatchers stay out of it and the
  // list alone shows what Layer asked for.
  void registerWithTouchDispatcher() override {
    calls.push_back("touch+" + std::to_string(getTouchPriority()));
  }
  void unregisterFromTouchDispatcher() override { calls.push_back("touch-"); }
  void registerWithKeypadDispatcher() override { calls.push_back("keys+"); }
  void unregisterFromKeypadDispatcher() override { calls.push_back("keys-"); }
};

using LayerTest = enginetest::EngineTest;

TEST_F(LayerTest, RegistersOnlyWhileRunningAndEnabled) {
  SeamLayer* layer = SeamLayer::create();
  EXPECT_EQ(layer->getContentSize(), engine::Size(568, 320));
  EXPECT_EQ(layer->getAnchorPoint(), engine::Point(0, 0));
  EXPECT_EQ(layer->getTouchMode(), engine::TouchMode::AllAtOnce);
  layer->setTouchEnabled(true);  // not running yet: nothing
  layer->setKeypadEnabled(true);
  EXPECT_TRUE(layer->calls.empty());
  EXPECT_TRUE(layer->isTouchEnabled());

  scene->addChild(layer);
  layer->setTouchPriority(-1);  // redone at the new priority
  layer->setTouchEnabled(false);
  layer->setTouchEnabled(true);
  layer->removeFromParentAndCleanup(false);
  // Joining gives "touch+0" and "keys+". The new priority gives "touch-" and "touch+-1", switching
  // touch off and on gives the same pair again, and leaving the scene gives "touch-" and "keys-".
  EXPECT_EQ(layer->calls, (std::vector<std::string>{"touch+0", "keys+", "touch-", "touch+-1", "touch-",
                                                    "touch+-1", "touch-", "keys-"}));
}

}  // namespace
