/*
 * Checks timed fades, delayed removal and listener lifetime in effect classes, using movement
 * events and drawn quads as evidence. Some tests pass time straight to an armature's update, while
 * others put nodes in the scene and step whole frames. Armatures made by the fixture's helper
 * report into its shared event list, so a test reads there what its own armature sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/effects/ArmatureAnimation.h"
#include "game/play/GameCommonEffect.h"
#include "game/play/MyArmature.h"
#include "tests/engine/ArmatureFixture.h"

namespace {

using Corvale::MyArmature;

// The movement events an armature reported, as "kind:name".
class Events : public engine::SignalReceiver {
 public:
  void heard(engine::Armature*, engine::MovementEventType kind, const std::string& name) {
    names.push_back(std::to_string(int(kind)) + ":" + name);
  }
  std::vector<std::string> names;
};

class EffectBasesTest : public enginetest::ArmatureTest {
 protected:
  // The argument becomes the fade length in seconds. The armature is not in the scene yet, so its
  // time moves only when a test calls update, and the fade waits for setBlendEnable(true).
  MyArmature* armature(float fade) {
    MyArmature* a = MyArmature::create(enginetest::kFixtureArmature);
    EXPECT_NE(a, nullptr);
    a->getAnimation()->setMovementEventCallFunc(&events, &Events::heard);
    a->setDelayTime(fade);
    return a;
  }
  Events events;
};

TEST_F(EffectBasesTest, TheFadeKeepsTheArmatureNearlyOpaqueAndDropsItAtTheEnd) {
  MyArmature* a = armature(1);
  a->setBlendEnable(true);
  // The steps are increments, reaching 0.5, 0.8 and 0.9 s. The values fit 255 * (1 - t^4) cut to
  // an integer: at 0.5, 255 * 0.9375 = 239.06 gives 239.
  const struct {
    float dt;
    int opacity;
  } steps[] = {{0.5f, 239}, {0.3f, 150}, {0.1f, 87}};
  for (const auto& s : steps) {
    a->update(s.dt);
    EXPECT_EQ(int(a->getOpacity()), s.opacity) << "at " << a->getElapsedTime();
  }
  EXPECT_TRUE(events.names.empty());
  // This takes the total to 1.1 s, past the length of 1, so opacity must stop at 0 and not go
  // negative.
  a->update(0.2f);
  EXPECT_EQ(int(a->getOpacity()), 0);
  EXPECT_EQ(events.names, std::vector<std::string>{"1:end"});
}

TEST_F(EffectBasesTest, AFadeOfLengthZeroReportsEndAtItsNextUpdateAndEveryOneAfter) {
  MyArmature* a = armature(0);
  a->setBlendEnable(true);
  a->update(0);  // nothing elapsed yet: 0 / 0
  EXPECT_FALSE(a->isEnded());
  a->update(enginetest::kFrameDt);
  EXPECT_TRUE(a->isEnded());
  EXPECT_EQ(int(a->getOpacity()), 0);
  a->update(enginetest::kFrameDt);
  EXPECT_EQ(events.names, (std::vector<std::string>{"1:end", "1:end"}));
}

TEST_F(EffectBasesTest, AHeldFadeFreezesAndAnEndedArmatureDrawsNothing) {
  MyArmature* a = armature(1);
  scene->addChild(a);
  frames(1);
  EXPECT_FALSE(lastFrame().quads.empty());

  a->setBlendEnable(true);
  a->update(0.5f);
  a->setBlendEnable(false);
  // Twenty frames are about a third of a second, yet elapsed time must stay at 0.5, so the next
  // 0.3 s resumes at 0.8.
  frames(20);
  EXPECT_EQ(a->getElapsedTime(), 0.5f);
  EXPECT_EQ(int(a->getOpacity()), 239);
  a->setBlendEnable(true);
  a->update(0.3f);
  EXPECT_EQ(int(a->getOpacity()), 150);

  // Fifteen frames add 0.25 s to 0.8, which passes the end.
  frames(15);
  ASSERT_TRUE(a->isEnded());
  // Opaque again, still in the scene: drawn no more.
  a->setBlendEnable(false);
  // Full opacity rules out transparency as the reason for the empty frame.
  a->setOpacity(255);
  frames(1);
  EXPECT_TRUE(lastFrame().quads.empty());
}

// Counts the children taken out of it.
class Holder : public engine::Node {
 public:
  void removeChild(engine::Node* child, bool cleanup) override {
    ++removed;
    Node::removeChild(child, cleanup);
  }
  int removed = 0;
};

TEST_F(EffectBasesTest, PreEndEffectRemovesTheOverlayOnceAMomentLater) {
  Holder* holder = engine::createRef<Holder>();
  scene->addChild(holder);
  Corvale::GameCommonEffect* overlay = engine::createRef<Corvale::GameCommonEffect>();
  engine::WeakRef<Corvale::GameCommonEffect> alive(overlay);
  holder->addChild(overlay);
  overlay->preEndEffect();
  frames(1);  // 1/60 s < 0.02 s
  // A second request must neither restart the wait nor queue another removal: two frames make 1/30
  // s, past 0.02 s, counted from the first call.
  overlay->preEndEffect();
  EXPECT_EQ(overlay->getParent(), holder);
  frames(1);
  EXPECT_EQ(holder->removed, 1);
  frames(5);
  EXPECT_EQ(holder->removed, 1);
  EXPECT_FALSE(alive);
}

// A node that listens to its own child armature and removes itself, its
// parent holding the only reference, then reads its own state.
struct SelfRemovingEffect : engine::Node, engine::SignalReceiver {
  static SelfRemovingEffect* create() { return engine::createRef<SelfRemovingEffect>(); }
  void onMovement(engine::Armature*, engine::MovementEventType kind, const std::string&) {
    if (kind != engine::kMovementComplete) return;
    removeFromParentAndCleanup(true);
    ++handled;  // still alive: the delivery holds its listener
  }
  int handled = 0;
};

TEST_F(EffectBasesTest, AListenerThatRemovesItselfIsHeldThroughItsHandler) {
  SelfRemovingEffect* effect = SelfRemovingEffect::create();
  engine::WeakRef<engine::Node> alive(effect);
  scene->addChild(effect);
  engine::Armature* a = engine::Armature::create(enginetest::kFixtureArmature);
  effect->addChild(a);
  a->getAnimation()->setMovementEventCallFunc(effect, &SelfRemovingEffect::onMovement);
  a->getAnimation()->play("once");
  frames(31);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // The weak reference is checked a frame later, once the delivery's hold is gone.
  frames(1);
  EXPECT_FALSE(alive);

  // And so through a delivery the game code starts itself.
  SelfRemovingEffect* second = SelfRemovingEffect::create();
  scene->addChild(second);
  engine::Armature* b = engine::Armature::create(enginetest::kFixtureArmature);
  second->addChild(b);
  b->getAnimation()->setMovementEventCallFunc(second, &SelfRemovingEffect::onMovement);
  b->getAnimation()->emitMovementEvent(engine::kMovementComplete, "end");
  // No frame runs in between, so the handler must have run inside emitMovementEvent.
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
