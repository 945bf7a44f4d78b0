/*
 * Steps each custom action through its life on plain nodes and checks position, rotation, opacity
 * or visibility on the way. Most actions run in the scene by frames; the ellipse is driven by hand
 * with startWithTarget and update, which gives exact points of the orbit. Several actions remove
 * or hide their target at the end, so the tests hold a node by retain or a weak reference where
 * they look at it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/WeakRef.h"
#include "engine/sprite/Sprite.h"
#include "tests/support/EngineTest.h"
#include "ui/EllipseOrbitBy.h"
#include "ui/FlyTailAction.h"
#include "ui/MoveToDisapper.h"
#include "ui/RotateWithAction.h"
#include "ui/SpriteWithTailHelper.h"

namespace {

using engine::Point;

class CustomActionsTest : public enginetest::EngineTest {
 protected:
  engine::Node* add(const Point& at = Point()) {
    engine::Node* node = engine::Node::create();
    node->setPosition(at);
    scene->addChild(node);
    return node;
  }
};

// Counts the calls and keeps the last node, so a second report for the same action would show.
struct CountingDelegate : RotationDelegate {
  void endAction(engine::Node* node) override {
    ++calls;
    last = node;
  }
  int calls = 0;
  engine::Node* last = nullptr;
};

TEST_F(CustomActionsTest, RotateWithActionTurnsAlongThePathAndTellsItsDelegateOnce) {
  CountingDelegate delegate;
  engine::Node* still = add();
  RotateWithAction* action = RotateWithAction::create(engine::DelayTime::create(0.1f), &delegate);
  // The node lets go of a finished action; this reference keeps it alive for the isDone() call
  // further down.
  action->retain();
  still->runAction(action);
  frames(12);
  EXPECT_FLOAT_EQ(still->getRotation(), -45);
  EXPECT_EQ(delegate.calls, 1);
  EXPECT_EQ(delegate.last, still);
  action->isDone();  // asked again after completion
  EXPECT_EQ(delegate.calls, 1);
  action->release();

  // Moving left and up: 135 + 45.
  engine::Node* mover = add(Point(100, 100));
  mover->runAction(RotateWithAction::create(engine::MoveBy::create(1, Point(-50, 50)), nullptr));
  frames(3);
  EXPECT_NEAR(mover->getRotation(), 180, 0.01f);
}

TEST_F(CustomActionsTest, SpriteWithTailHelperFadesItsTailAndLinesItUpBehindTheHead) {
  engine::Node* parent = add();
  {
    // The inner block ends the helper's life early, so the child count after it shows that its
    // sprites left the parent.
    SpriteWithTailHelper tail(parent, "animation/gold.png", 5, Point(10, 10), Point(1, 0), 6);
    ASSERT_EQ(tail.getSprites().size(), 5u);
    std::vector<int> opacities;
    for (engine::Sprite* s : tail.getSprites()) opacities.push_back(s->getOpacity());
    // The head is opaque; the tail starts at 64 and loses 16 with each sprite. The z orders fall
    // from 5 to 1, which draws the head over its tail.
    EXPECT_EQ(opacities, (std::vector<int>{255, 64, 48, 32, 16}));
    EXPECT_EQ(tail.getSprites()[0]->getZOrder(), 5);
    EXPECT_EQ(tail.getSprites()[4]->getZOrder(), 1);

    tail.setSpriteArrayPosition(Point(100, 50));
    tail.update(0);
    // Sprite 3 trails the head by 3 x 6 along the direction (1, 0): 100 - 18 = 82.
    EXPECT_EQ(tail.getSprites()[3]->getPosition(), Point(82, 50));
    tail.setScale(2);
    EXPECT_FLOAT_EQ(tail.getSprites()[2]->getScale(), tail.getBaseScale() * 2);
  }
  EXPECT_EQ(parent->getChildrenCount(), 0u);

  // A count below 1 still has its head.
  SpriteWithTailHelper none(parent, "animation/gold.png", 0, Point(), Point(1, 0), 6);
  EXPECT_EQ(none.getSprites().size(), 1u);
  none.update(0);
}

TEST_F(CustomActionsTest, EllipseOrbitStartsLeftAndPassesTheTop) {
  EllipseOrbitConfig config;
  // With a = 10 and c = 6 the half height is sqrt(100 - 36) = 8, the height reached a quarter of
  // the way round.
  config.a = 10;
  config.c = 6;
  auto* orbit = EllipseOrbitBy::actionWithDuration(1, config);
  // The start position plays no part: the first update puts the node on the orbit around the
  // origin.
  engine::Node* node = add(Point(500, 500));
  orbit->startWithTarget(node);
  orbit->update(0);
  EXPECT_NEAR(node->getPositionX(), -10, 1e-4f);
  EXPECT_NEAR(node->getPositionY(), 0, 1e-4f);
  orbit->update(0.25f);
  EXPECT_NEAR(node->getPositionX(), 0, 1e-4f);
  EXPECT_NEAR(node->getPositionY(), 8, 1e-4f);

  // c beyond a: a flat orbit, no NaN.
  config.c = 20;
  // 100 - 400 is negative and has no real root, so the half height must be held at 0.
  auto* flat = EllipseOrbitBy::actionWithDuration(1, config);
  flat->startWithTarget(node);
  flat->update(0.25f);
  EXPECT_NEAR(node->getPositionY(), 0, 1e-4f);
}

TEST_F(CustomActionsTest, FlyTailActionTrailsItsChildrenAndLeavesOnArrival) {
  engine::Node* coin = add();
  // Does not keep the coin alive, so it turns empty once the scene has let go of it.
  engine::WeakRef<engine::Node> alive(coin);
  for (int i = 0; i < 3; ++i) coin->addChild(engine::Node::create());
  coin->runAction(FlyTailAction::create(0.5f, Point(0, 0), Point(100, 0), 3, 4));
  frames(10);
  EXPECT_GT(coin->getPositionX(), 0);
  // Child 2 hangs 2 x 4 = 8 behind the coin, against the flight to the right.
  EXPECT_EQ(coin->getChildren()[2]->getPosition(), Point(-8, 0));
  frames(25);
  EXPECT_FALSE(alive);
  EXPECT_EQ(scene->getChildrenCount(), 0u);

  // Without duration: at the goal and gone at its first step.
  engine::Node* quick = add();
  // Keeps the node past its removal, so position and parent can still be read.
  quick->retain();
  quick->runAction(FlyTailAction::create(0, Point(5, 5), Point(50, 60), 0, 4));
  frames(1);
  EXPECT_EQ(quick->getPosition(), Point(50, 60));
  EXPECT_EQ(quick->getParent(), nullptr);
  quick->release();

  // As the first part of a sequence the flight still ends and removes.
  engine::Node* chained = add();
  chained->runAction(engine::Sequence::create(FlyTailAction::create(0.1f, Point(), Point(10, 0), 0, 4),
                                              engine::DelayTime::create(0)));
  frames(10);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CustomActionsTest, MoveToDisapperHidesItsTargetNearTheGoal) {
  engine::Node* near = add(Point(95, 0));
  // Only 5 short of the goal, so it is hidden in the first frame, long before the second is over.
  near->runAction(MoveToDisapper::create(1, Point(100, 0)));
  frames(1);
  EXPECT_FALSE(near->isVisible());

  engine::Node* far = add(Point(0, 0));
  far->runAction(MoveToDisapper::create(1, Point(100, 0)));
  // About half way, near x = 50, and still too far from the goal to be hidden.
  frames(30);
  EXPECT_TRUE(far->isVisible());
  frames(40);
  EXPECT_EQ(far->getPosition(), Point(100, 0));
  EXPECT_FALSE(far->isVisible());
}

}  // namespace
