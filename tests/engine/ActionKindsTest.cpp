/*
 * Runs the engine's actions on nodes in a scene, frame by frame, and checks the nodes afterwards.
 * A table pins the values of the single kinds and composites over time. The other tests pin what
 * must hold around them: a copy replays its original, composites refuse null parts, a step may
 * stop or remove its own node, and actions wait while the node is out of the scene. The fixture's
 * frames(count, dt) drives the time. Many steps are binary fractions such as 0.125, which floats
 * add up exactly, so an action ends in the expected frame and not one later.
 */
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/BezierActions.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFuncActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/SkewActions.h"
#include "engine/actions/Spawn.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

// A node that counts the call-backs reaching it.
class Target : public Node {
 public:
  void hit() { ++hits; }
  // The cast is unchecked, so this call-back may run on Target nodes alone.
  void hitNode(Node* n) { ++static_cast<Target*>(n)->hits; }
  // The action keeps just the pointer, so the int must outlive it and its copies; the tests use
  // static ones.
  void hitData(Node* n, void* data) { static_cast<Target*>(n)->hits += *static_cast<int*>(data); }
  // Run from inside a sequence, this stops the very sequence that is calling it.
  void stopAll(Node* n) { n->stopAllActions(); }
  int hits = 0;
};

// Every table node starts here.
void resetTarget(Target* t) {
  // The values differ from one another and from plain defaults, so it shows whether an action
  // starts from the node's present state. ScaleBy with 3, for example, must end at 2 * 3 = 6.
  t->setPosition(10, 20);
  t->setScale(2);
  t->setRotation(90);
  t->setSkewX(5);
  t->setSkewY(0);
  t->setOpacity(100);
  t->setVisible(true);
  t->hits = 0;
}

using Probe = float (*)(const Target*);
// The probes share one signature, with bool and counts turned into float, so that a row can name
// any of them and a trace can put their values in one list.
float posX(const Target* t) { return t->getPositionX(); }
float posY(const Target* t) { return t->getPositionY(); }
float scaleX(const Target* t) { return t->getScaleX(); }
float scaleY(const Target* t) { return t->getScaleY(); }
float rotation(const Target* t) { return t->getRotation(); }
float skewX(const Target* t) { return t->getSkewX(); }
float skewY(const Target* t) { return t->getSkewY(); }
// The fades pass 127.5 halfway and the rows expect 128.
float opacity(const Target* t) { return t->getOpacity(); }
float visible(const Target* t) { return t->isVisible() ? 1.0f : 0.0f; }
// A composite counts as one action however many parts it has, so a running Spawn gives 1.
float running(const Target* t) { return static_cast<float>(t->numberOfRunningActions()); }
float hits(const Target* t) { return static_cast<float>(t->hits); }

using ActionKindsTest = enginetest::EngineTest;

// The frame that first steps an action ignores its dt (elapsed 0), so each
// row's first value is the action at its start.
struct Case {
  const char* name;
  std::function<void(Target*)> run;
  // One frame is run for each entry, and the value at the same place in expected is checked after
  // it.
  std::vector<float> dts;
  Probe probe;
  std::vector<float> expected;  // after each frame
  // Set after resetTarget, which shows the node; it lets a row check that Blink puts back the
  // state it found.
  bool startHidden = false;
};

TEST_F(ActionKindsTest, PropertiesOverFrames) {
  // Static, so that the lambda can use it without a capture and the action's pointer to it stays
  // valid.
  static int five = 5;
  // The place where resetTarget puts the node. BezierTo takes absolute points, so its row adds
  // this to the offsets that BezierBy takes.
  const Point p(10, 20);
  const std::vector<float> half = {0, 0.25f, 0.25f};  // start, middle, end of a 0.5 s action
  // By kinds work from the start value and To kinds towards a goal: RotateBy with 540 goes from 90
  // to 630 and is not wrapped to a single turn. Blink hides the node in the first half of each
  // blink: with two blinks in 1 s, it is hidden at 0.125 s, shown at 0.375 s and hidden again at
  // 0.625 s.
  const std::vector<Case> cases = {
      {"MoveTo",
       [](Target* t) { t->runAction(MoveTo::create(0.5f, Point(30, 20))); },
       half,
       posX,
       {10, 20, 30}},
      {"MoveBy",
       [](Target* t) { t->runAction(MoveBy::create(0.5f, Point(0, -20))); },
       half,
       posY,
       {20, 10, 0}},
      {"two MoveBy add up",
       [](Target* t) {
         // Each move adds its own share to wherever the node is: 10 + 10 + 5 = 25 halfway and 10 +
         // 20 + 10 = 40 at the end. If each one set the position from its own start, the later one
         // would wipe out the other.
         t->runAction(MoveBy::create(0.5f, Point(20, 0)));
         t->runAction(MoveBy::create(0.5f, Point(10, 0)));
       },
       half,
       posX,
       {10, 25, 40}},
      {"MoveTo and MoveBy add up",
       [](Target* t) {
         // The goal gives a way of 30 - 10 = 20, which adds up with the other move. The node
         // therefore ends at 40, beyond the goal of 30.
         t->runAction(MoveTo::create(0.5f, Point(30, 20)));
         t->runAction(MoveBy::create(0.5f, Point(10, 0)));
       },
       half,
       posX,
       {10, 25, 40}},
      {"zero-duration MoveTo",
       [](Target* t) { t->runAction(MoveTo::create(0, Point(50, 20))); },
       {1.0f / 60},
       posX,
       {50}},
      {"zero-duration MoveBy ends",
       [](Target* t) { t->runAction(MoveBy::create(0, Point(5, 0))); },
       {1.0f / 60},
       running,
       {0}},
      {"ScaleTo", [](Target* t) { t->runAction(ScaleTo::create(0.5f, 3)); }, half, scaleX, {2, 2.5f, 3}},
      {"ScaleTo x y",
       [](Target* t) { t->runAction(ScaleTo::create(0.5f, 4, 1)); },
       half,
       scaleY,
       {2, 1.5f, 1}},
      {"ScaleBy multiplies",
       [](Target* t) { t->runAction(ScaleBy::create(0.5f, 3)); },
       half,
       scaleX,
       {2, 4, 6}},
      {"RotateBy unwrapped",
       [](Target* t) { t->runAction(RotateBy::create(0.5f, 540)); },
       half,
       rotation,
       {90, 360, 630}},
      {"SkewTo", [](Target* t) { t->runAction(SkewTo::create(0.5f, 25, 40)); }, half, skewY, {0, 20, 40}},
      {"SkewBy", [](Target* t) { t->runAction(SkewBy::create(0.5f, 10, 0)); }, half, skewX, {5, 10, 15}},
      {"FadeIn from 0", [](Target* t) { t->runAction(FadeIn::create(0.5f)); }, half, opacity, {0, 128, 255}},
      {"FadeOut from 255",
       [](Target* t) { t->runAction(FadeOut::create(0.5f)); },
       half,
       opacity,
       {255, 128, 0}},
      {"FadeTo from current",
       [](Target* t) { t->runAction(FadeTo::create(0.5f, 200)); },
       half,
       opacity,
       {100, 150, 200}},
      {"Blink twice, visible again at stop",
       [](Target* t) { t->runAction(Blink::create(1, 2)); },
       {0, 0.125f, 0.25f, 0.25f, 0.25f, 0.125f},
       visible,
       {0, 0, 1, 0, 1, 1}},
      {"Blink restores hidden",
       [](Target* t) { t->runAction(Blink::create(0.5f, 1)); },
       {0, 0.1875f, 0.25f, 0.0625f},
       visible,
       {0, 0, 1, 0},
       true},
      {"DelayTime ends at its end",
       [](Target* t) { t->runAction(DelayTime::create(0.5f)); },
       half,
       running,
       {1, 1, 0}},
      {"BezierBy",
       [](Target* t) { t->runAction(BezierBy::create(0.5f, Point(0, 30), Point(20, 30), Point(20, 0))); },
       half,
       posY,
       {20, 42.5f, 20}},
      {"BezierTo",
       [p](Target* t) {
         // Halfway along, each control point weighs 3/8 and the end 1/8. In x that is 0 + 7.5 +
         // 2.5 = 10 from the start; in y, as the BezierBy row checks, it is 11.25 + 11.25 = 22.5,
         // which gives 42.5.
         t->runAction(BezierTo::create(0.5f, p + Point(0, 30), p + Point(20, 30), p + Point(20, 0)));
       },
       half,
       posX,
       {10, 20, 30}},
      {"Sequence",
       [](Target* t) {
         // The second move starts from 18, where the first one ends, and half of its -4 gives 16.
         t->runAction(
             Sequence::create(MoveBy::create(0.25f, Point(8, 0)), MoveBy::create(0.25f, Point(-4, 0))));
       },
       {0, 0.25f, 0.125f, 0.125f},
       posX,
       {10, 18, 16, 14}},
      {"call-back passed over by one dt fires once",
       [](Target* t) {
         // The call-back is due at 0.0625 s, but the second frame jumps from 0 to 0.25 s, well
         // into the last delay. The sequence must still run the part it passed over, and not again
         // in later frames.
         t->runAction(Sequence::create(DelayTime::create(0.0625f), CallFunc::create(t, &Target::hit),
                                       DelayTime::create(0.5f)));
       },
       {0, 0.25f, 0.25f, 0.25f},
       hits,
       {0, 1, 1, 1}},
      {"call-back in the step the scale ends",
       [](Target* t) {
         // The call-back has no duration and sits at the very end of the sequence, so it must fire
         // in the frame that reaches 0.125 s, before the sequence counts as done.
         t->runAction(
             Sequence::create(ScaleTo::create(0.125f, 0.1f), CallFuncN::create(t, &Target::hitNode)));
       },
       {0, 0.0625f, 0.0625f},
       hits,
       {0, 0, 1}},
      {"CallFuncND passes its data once",
       [](Target* t) { t->runAction(CallFuncND::create(t, &Target::hitData, &five)); },
       {0, 0.25f},
       hits,
       {5, 5}},
      {"call-backs of plain functions",
       [](Target* t) {
         // Two instant parts make a sequence of no duration at all; both must run in the first
         // frame, although no time has passed.
         t->runAction(Sequence::create(CallFunc::create([t] { t->hit(); }),
                                       CallFuncN::create([](Node* n) { static_cast<Target*>(n)->hit(); })));
       },
       {0},
       hits,
       {2}},
      {"Spawn: a shorter part ends at its time",
       [](Target* t) {
         // The frames reach 0, 0.125, 0.375 and 0.5 s. The move is over at 0.25 s, and the node
         // must stay at 30 while the delay goes on.
         t->runAction(Spawn::create(MoveBy::create(0.25f, Point(20, 0)), DelayTime::create(0.5f)));
       },
       {0, 0.125f, 0.25f, 0.125f},
       posX,
       {10, 20, 30, 30}},
      {"Spawn lasts its longest part",
       [](Target* t) {
         // After 0.375 s the move has ended but the Spawn still counts as running; it goes when
         // the delay ends at 0.5 s.
         t->runAction(Spawn::create(MoveBy::create(0.25f, Point(20, 0)), DelayTime::create(0.5f)));
       },
       {0, 0.125f, 0.25f, 0.125f},
       running,
       {1, 1, 1, 0}},
      {"Repeat of a shake ends where it began",
       [](Target* t) {
         // A pass lasts 0.25 s, and the frames at 0.125, 0.375 and 0.625 s each fall in the middle
         // of one, where the node is 2 to the right. If a pass did not end exactly where it began,
         // the values would drift.
         t->runAction(Repeat::create(
             Sequence::create(MoveBy::create(0.125f, Point(2, 0)), MoveBy::create(0.125f, Point(-2, 0))), 3));
       },
       {0, 0.125f, 0.25f, 0.25f, 0.125f},
       posX,
       {10, 12, 12, 12, 10}},
      {"Repeat: relative moves add up",
       [](Target* t) { t->runAction(Repeat::create(MoveBy::create(0.125f, Point(4, 0)), 2)); },
       {0, 0.125f, 0.125f},
       posX,
       {10, 14, 18}},
      {"Repeat: an instant part fires once per pass under one dt",
       [](Target* t) {
         // Three passes take 0.09375 s, so a single frame of 0.25 s covers the whole repeat and
         // must still fire the call-back three times.
         t->runAction(Repeat::create(
             Sequence::create(DelayTime::create(0.03125f), CallFuncN::create(t, &Target::hitNode)), 3));
       },
       {0, 0.25f},
       hits,
       {0, 3}},
      {"RepeatForever carries the excess",
       [](Target* t) { t->runAction(RepeatForever::create(MoveBy::create(0.25f, Point(20, 0)))); },
       {0, 0.125f, 0.1875f, 0.125f},
       posX,
       {10, 20, 35, 45}},
      {"RepeatForever: passes within one dt",
       [](Target* t) {
         // Four passes of 0.0625 s fit into the one frame of 0.25 s, and the last, which ends
         // exactly with it, counts too. The row above checks the time left over after a pass: at
         // 80 points a second, 0.125 + 0.1875 = 0.3125 s must give 10 + 25 = 35.
         t->runAction(RepeatForever::create(
             Sequence::create(DelayTime::create(0.0625f), CallFuncN::create(t, &Target::hitNode))));
       },
       {0, 0.25f},
       hits,
       {0, 4}},
      {"EaseElasticIn at 0, 0.5 and 1",
       [](Target* t) { t->runAction(EaseElasticIn::create(MoveBy::create(0.5f, Point(100, 0)))); },
       half,
       posX,
       {10, 10 - 100 / 64.0f, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Guards the loop below, which would read past the end of expected if a row had too few
    // values.
    ASSERT_EQ(c.dts.size(), c.expected.size());
    auto* t = engine::createRef<Target>();
    resetTarget(t);
    t->setVisible(!c.startHidden);
    // The node has to be in the scene before the frames run, as actions stand still outside it.
    scene->addChild(t);
    c.run(t);
    for (size_t i = 0; i < c.dts.size(); ++i) {
      frames(1, c.dts[i]);
      EXPECT_NEAR(c.probe(t), c.expected[i], 1e-3) << "after frame " << i;
    }
    // Takes the node away before the next row; the RepeatForever rows would otherwise run on
    // beside it.
    t->removeFromParent();
  }
}

// A copy made after the original has run replays it on another node.
TEST_F(ActionKindsTest, CopiesReplayTheOriginal) {
  using Make = std::function<Action*(Target*)>;
  static int two = 2;
  // Each entry builds a new action. The target is passed in for the call-backs, but hitNode and
  // hitData count on the node the action runs on, so a copy run on the second node leaves its hits
  // there.
  const std::vector<Make> kinds = {
      [](Target*) { return MoveTo::create(0.5f, Point(30, 0)); },
      [](Target*) { return MoveBy::create(0.5f, Point(3, 4)); },
      [](Target*) { return ScaleTo::create(0.5f, 3, 4); },
      [](Target*) { return ScaleBy::create(0.5f, 3, 0.5f); },
      [](Target*) { return RotateBy::create(0.5f, 45); },
      [](Target*) { return SkewTo::create(0.5f, 10, 20); },
      [](Target*) { return SkewBy::create(0.5f, 10, 20); },
      [](Target*) { return FadeTo::create(0.5f, 7); },
      [](Target*) { return FadeIn::create(0.5f); },
      [](Target*) { return FadeOut::create(0.5f); },
      [](Target*) { return Blink::create(0.5f, 3); },
      [](Target*) { return DelayTime::create(0.5f); },
      [](Target*) { return BezierBy::create(0.5f, Point(0, 9), Point(9, 9), Point(9, 0)); },
      [](Target*) { return BezierTo::create(0.5f, Point(0, 9), Point(9, 9), Point(9, 0)); },
      [](Target* t) {
        return Sequence::create(RotateBy::create(0.25f, 9), CallFuncN::create(t, &Target::hitNode));
      },
      [](Target*) { return Spawn::create(RotateBy::create(0.25f, 9), FadeOut::create(0.5f)); },
      [](Target* t) { return Repeat::create(CallFuncND::create(t, &Target::hitData, &two), 2); },
      [](Target*) { return RepeatForever::create(MoveBy::create(0.25f, Point(1, 1))); },
      [](Target*) { return EaseElasticIn::create(ScaleTo::create(0.5f, 2), 0.45f); },
      [](Target*) { return ActionEase::create(RotateBy::create(0.5f, 30)); },
  };
  const std::vector<Probe> probes = {posX,  posY,  scaleX,  scaleY,  rotation,
                                     skewX, skewY, opacity, visible, hits};
  // Runs an action from the reset state and lists ten probes after each of four frames, 40 values
  // in all. The frames reach 0, 0.125, 0.375 and 0.625 s, which goes past the 0.5 s that the
  // longest finite kinds last, so the end state is compared too.
  auto trace = [&](Target* t, Action* a) {
    resetTarget(t);
    t->runAction(a);
    std::vector<float> values;
    for (float dt : {0.0f, 0.125f, 0.25f, 0.25f}) {
      frames(1, dt);
      for (Probe p : probes) values.push_back(p(t));
    }
    // Needed for RepeatForever, which never ends by itself and would disturb the next trace on
    // this node.
    t->stopAllActions();
    return values;
  };
  auto* a = engine::createRef<Target>();
  auto* b = engine::createRef<Target>();
  scene->addChild(a);
  scene->addChild(b);
  for (const Make& make : kinds) {
    Action* original = make(a);
    SCOPED_TRACE(typeid(*original).name());
    // The copy is made after trace has stopped the original, when the node no longer holds it, so
    // the test holds it until then.
    original->retain();
    std::vector<float> first = trace(a, original);
    Action* copy = original->copyWithZone();
    ASSERT_NE(copy, nullptr);
    // A kind that inherits its copy method would return an action of its base class, which the
    // values alone might not show.
    EXPECT_EQ(typeid(*copy), typeid(*original));
    // Exact equality of floats is fine here: the same steps from the same start do the same
    // arithmetic.
    EXPECT_EQ(trace(b, copy), first);
    original->release();
  }

  // A plain CallFunc's copy calls the same, still retained, target.
  CallFunc* call = CallFunc::create(a, &Target::hit);
  auto* copy = static_cast<CallFunc*>(call->copyWithZone());
  EXPECT_EQ(copy->getCallTarget(), a);
  b->runAction(copy);
  frames(1);
  // The copy ran on b but a is hit, because CallFunc calls its own target and not the node it runs
  // on. The count starts at 0, since the last trace on a reset it and ran an action without
  // call-backs.
  EXPECT_EQ(a->hits, 1);
}

// One missing part makes the whole composite null, rather than giving an action that silently
// lacks a step.
TEST_F(ActionKindsTest, CompositesRefuseMissingParts) {
  enginetest::LogCapture log;
  MoveBy* none = nullptr;
  EXPECT_EQ(Sequence::create(MoveBy::create(1, Point()), none), nullptr);
  EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{}), nullptr);
  EXPECT_EQ(Repeat::create(none, 2), nullptr);
  EXPECT_EQ(RepeatForever::create(none), nullptr);
  EXPECT_EQ(EaseElasticIn::create(none), nullptr);
  EXPECT_TRUE(log.contains("Sequence: a part is null"));
  EXPECT_TRUE(log.contains("Spawn: no parts"));
}

// Squashes its target, and stops every action of the target once 0.2 s have
// passed, inside its own step (a press bounce).
class Squash : public ActionInterval {
 public:
  static Squash* create() { return engine::createRef<Squash>(); }
  bool init() { return initWithDuration(1); }
  void step(float dt) override {
    m_clock += dt;
    // The stop comes while this action is being stepped, so it must neither free the action nor
    // clear its target before the step returns.
    if (m_clock > 0.2f) m_target->stopAllActions();
    ActionInterval::step(dt);  // goes on after the stop: the target is still there
  }
  // Ignores the progress and sets one fixed scale, so the test can tell that a step ran from the
  // scale alone.
  void update(float) override { m_target->setScale(0.75f); }
  Action* copyWithZone() override { return create(); }

 private:
  float m_clock = 0;
};

TEST_F(ActionKindsTest, StoppingEveryActionInsideAStepEndsCleanly) {
  auto* t = engine::createRef<Target>();
  scene->addChild(t);
  t->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(0.05f, Point(1, 0)), CallFuncN::create(t, &Target::hitNode))));
  // Started between two other actions, so the stop hits one that came before the running action
  // and one that came after it.
  t->runAction(Squash::create());
  t->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(t, &Target::hit)));
  frames(20, 0.05f);
  EXPECT_EQ(t->numberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(t->getScaleX(), 0.75f);
  // The repeat has hit once for each pass of 0.05 s until the stop; the count must stand still
  // from here on.
  int hitsAtStop = t->hits;
  EXPECT_GT(hitsAtStop, 0);
  frames(5, 0.05f);
  EXPECT_EQ(t->hits, hitsAtStop);

  // A call-back in the middle of a sequence stops the sequence itself.
  auto* u = engine::createRef<Target>();
  scene->addChild(u);
  u->runAction(Sequence::create(MoveBy::create(0.125f, Point(4, 0)), CallFuncN::create(u, &Target::stopAll),
                                MoveBy::create(0.125f, Point(4, 0)), CallFunc::create(u, &Target::hit)));
  // The frame with dt 0 uses up the first step, which counts no time. The six after it add 6 *
  // 0.0625 = 0.375 s, more than the 0.25 s of both moves, so the rest of the sequence would have
  // run if it had not been stopped.
  frames(1, 0);
  frames(6, 0.0625f);
  EXPECT_EQ(u->numberOfRunningActions(), 0u);
  // The first move alone was made; with the second the node would be at 8.
  EXPECT_FLOAT_EQ(u->getPositionX(), 4);
  EXPECT_EQ(u->hits, 0);
}

TEST_F(ActionKindsTest, ActionsPauseWhileTheNodeIsOutOfTheScene) {
  auto* t = engine::createRef<Target>();
  // The scene's hold goes with the removal, so this one keeps the node alive until the release at
  // the end.
  t->retain();
  scene->addChild(t);
  t->runAction(MoveBy::create(0.5f, Point(20, 0)));
  t->runAction(Sequence::create(DelayTime::create(0.25f), CallFuncN::create(t, &Target::hitNode)));
  frames(1, 0);
  frames(1, 0.125f);
  EXPECT_FLOAT_EQ(t->getPositionX(), 5);

  // With false the actions stay attached to the node. The 4 * 0.125 = 0.5 s that follow are enough
  // to finish both of them if they were not paused.
  t->removeFromParentAndCleanup(false);
  frames(4, 0.125f);
  EXPECT_FLOAT_EQ(t->getPositionX(), 5);
  EXPECT_EQ(t->hits, 0);
  EXPECT_EQ(t->numberOfRunningActions(), 2u);

  scene->addChild(t);
  // The actions go on from 0.125 s, not from the time spent outside, and reach 0.25 s: the move is
  // halfway, at 10, and the delay ends, which fires the call-back.
  frames(1, 0.125f);
  EXPECT_FLOAT_EQ(t->getPositionX(), 10);
  EXPECT_EQ(t->hits, 1);
  t->release();
}

// The number of Doomed objects now in existence, so that the test sees a leak as well as a
// removal.
int s_alive = 0;

class Doomed : public Target {
 public:
  Doomed() { ++s_alive; }
  ~Doomed() override { --s_alive; }
  // Reads its own members after the removal: a premature free shows under AddressSanitizer.
  void removeNode(Node* n) {
    // In the first round n is this object itself and the scene's hold goes here, so the reads on
    // the next line rely on the running action to keep the node alive until the call-back returns.
    n->removeFromParent();
    looked = n->getPositionX() + static_cast<float>(getReferenceCount());
  }
  float looked = -1;
};

TEST_F(ActionKindsTest, SequenceEndingInACallBackThatRemovesItsTarget) {
  // The call-back's own target is the node, or another node that stays.
  auto* keeper = engine::createRef<Doomed>();
  scene->addChild(keeper);
  for (bool selfTarget : {true, false}) {
    SCOPED_TRACE(selfTarget ? "the node's own call-back" : "another node's call-back");
    auto* n = engine::createRef<Doomed>();
    scene->addChild(n);
    // CallFuncN hands over the node that the action runs on, so n is the one removed in both
    // rounds, whichever object is called.
    Doomed* callTarget = selfTarget ? n : keeper;
    n->runAction(Sequence::create(MoveBy::create(0.0625f, Point(4, 0)),
                                  CallFuncN::create(callTarget, &Doomed::removeNode)));
    engine::AutoreleasePool::current().clear();  // the scene and the action hold the rest
    // The first frame counts no time, the second ends the move and runs the removal, and the third
    // shows that the frames go on without the node.
    frames(3, 0.0625f);
    EXPECT_EQ(s_alive, 1);  // the keeper
    EXPECT_EQ(keeper->getParent(), scene);
  }
}

// A game action built on MoveTo: hides its target once the position before a
// step is within 10 points of the goal.
class MoveToHiding : public MoveTo {
 public:
  static MoveToHiding* create(float d, const Point& goal) { return engine::createRef<MoveToHiding>(d, goal); }
  void update(float t) override {
    // This update reads the target before MoveTo's does, so it needs a check of its own.
    if (m_target == nullptr) return;
    // Taken before the base class moves the node, so the hiding comes one step after the node gets
    // near.
    Point before = m_target->getPosition();
    MoveTo::update(t);
    Point left = m_endPosition - before;
    // Compares squares, 10 * 10 = 100, and a distance of exactly 10 is not near enough.
    if (left.x * left.x + left.y * left.y < 100) m_target->setVisible(false);
  }
  // Overridden so that a copy hides its target too, instead of being a plain MoveTo.
  Action* copyWithZone() override { return create(m_duration, m_endPosition); }
};

TEST_F(ActionKindsTest, GameActionsExtendTheKinds) {
  auto* t = engine::createRef<Target>();
  t->setPosition(10, 20);
  scene->addChild(t);
  t->runAction(MoveToHiding::create(0.5f, Point(30, 20)));
  std::vector<bool> shown;
  for (float dt : {0.0f, 0.125f, 0.125f, 0.125f, 0.125f}) {
    frames(1, dt);
    shown.push_back(t->isVisible());
  }
  // The node moves 5 points in each frame after the first. The fourth frame starts from 20,
  // exactly 10 short of the goal, and leaves it shown; the fifth starts from 25 and hides it.
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false}));
  EXPECT_FLOAT_EQ(t->getPositionX(), 30);
}

}  // namespace
