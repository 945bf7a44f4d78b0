/*
 * Runs the action beside a five second move and notes when the scale is back and when no action is
 * left. The long move proves that the action stops others too, as it could not have ended by
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/actions/MoveActions.h"
#include "tests/support/EngineTest.h"
#include "ui/BoundenceAction.h"

namespace {

using enginetest::kFrameDt;

class BoundenceActionTest : public enginetest::EngineTest {};

TEST_F(BoundenceActionTest, SquashesAtOnceIsBackAfterATenthAndStopsEveryActionAfterAFifth) {
  engine::Node* goal = engine::Node::create();
  goal->setScale(0.8f);
  scene->addChild(goal);
  goal->runAction(engine::MoveBy::create(5, engine::Point(100, 0)));
  goal->runAction(BoundenceAction::create(1, goal->getScale()));

  frames(1);
  EXPECT_FLOAT_EQ(goal->getScale(), 0.75f * 0.8f);
  float back = -1, stopped = -1;
  for (int frame = 2; frame <= 30 && stopped < 0; ++frame) {
    frames(1);
    const float t = frame * kFrameDt;
    // Each time is noted once; -1 means not yet, so a state never reached fails the checks below.
    if (back < 0 && goal->getScale() == 0.8f) back = t;
    if (goal->numberOfRunningActions() == 0) stopped = t;
  }
  EXPECT_NEAR(back, 0.1f, 0.02f);
  EXPECT_NEAR(stopped, 0.2f, 0.04f);
  EXPECT_EQ(goal->getScale(), 0.8f);

  // The stopped move moves no more.
  const float x = goal->getPositionX();
  frames(5);
  EXPECT_EQ(goal->getPositionX(), x);
}

}  // namespace
