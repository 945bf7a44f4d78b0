/*
 * Drives armatures through counted updates and compares the movement and frame events they report,
 * along with frame index, percent and pose. A recorder registered as the animation's callback
 * turns an event into a text line stamped with the current update, so one list comparison covers
 * kind, name, order and timing. The callback has to be registered before the updates run, and the
 * counter goes up before the frame it counts. Later tests let the callback itself replace, stop or
 * remove armatures during delivery, then cover armatures and movements that have no data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "tests/engine/ArmatureFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Armature;
using engine::MovementEventType;

// Writes "update:kind:name" for each movement event, the update counted by the test.
struct Recorder : engine::SignalReceiver {
  // Stays 0 until updates() is first called, so an event delivered outside an update is recorded
  // as "0:...".
  int update = 0;
  std::vector<std::string> events;
  // Runs after the event is recorded, so the line is kept even when this callback stops, replaces
  // or destroys the armature. Left empty, the event is just recorded.
  std::function<void(Armature*, MovementEventType, const std::string&)> then;

  void onMovement(Armature* armature, MovementEventType kind, const std::string& name) {
    // The kind is written as its number: 0 start, 1 complete, 2 loop complete. "72:2:cycle" is a
    // pass of "cycle" ending in update 72.
    events.push_back(std::to_string(update) + ":" + std::to_string(int(kind)) + ":" + name);
    if (then) then(armature, kind, name);
  }
  void listen(Armature* armature) {
    armature->getAnimation()->setMovementEventCallFunc(this, &Recorder::onMovement);
  }
};

class ArmatureEventsTest : public enginetest::ArmatureTest {
 protected:
  Armature* make(const std::string& name = enginetest::kFixtureArmature) {
    Armature* a = Armature::create(name);
    scene->addChild(a);
    recorder.listen(a);
    return a;
  }
  void updates(int n, float dt = enginetest::kFrameDt) {
    for (int i = 0; i < n; ++i) {
      // Counted before the frame runs, so events raised inside that frame carry its number,
      // starting from 1.
      ++recorder.update;
      frames(1, dt);
    }
  }
  Recorder recorder;
};

struct EventCase {
  const char* label;
  const char* movement;
  int loop;  // -1 as the data says, 0 once, 1 looped
  float speed;
  float dt;
  int updates;
  // Number of the update after which pause() is called. 0 matches nothing because the test's loop
  // counts from 1.
  int pauseAfter;   // 0: never
  int replayAfter;  // 0: never
  bool hidden;
  std::vector<std::string> events;
  int frameIndex;
  float percent;
};

// The fixture runs at 60 frames a second, with 30 frames in "once" and 72 in "cycle", so frames
// passed = updates * dt * 60 * speed. For 220 updates of "cycle", 220 - 3 * 72 leaves index 4 and
// percent 4/72. At 120 frames an update, the first gives 72 + 48, one loop; the second brings the
// total to 240 = 3 * 72 + 24, two more loops and index 24. A finished movement rests at index
// length - 1 while its percent reaches 1.
const EventCase kEventCases[] = {
    {"once: start, complete at the length, then nothing",
     "once",
     -1,
     1,
     1.0f / 60,
     40,
     0,
     0,
     false,
     {"1:0:once", "30:1:once"},
     29,
     1.0f},
    {"looped over three passes: a loop complete each",
     "cycle",
     -1,
     1,
     1.0f / 60,
     220,
     0,
     0,
     false,
     {"1:0:cycle", "72:2:cycle", "144:2:cycle", "216:2:cycle"},
     4,
     4.0f / 72},
    // 0.25 s at speed 8: 120 frames an update.
    {"an update longer than a pass: one loop complete per pass passed",
     "cycle",
     1,
     8,
     0.25f,
     2,
     0,
     0,
     false,
     {"1:0:cycle", "1:2:cycle", "2:2:cycle", "2:2:cycle"},
     24,
     24.0f / 72},
    {"the looped movement played once completes",
     "cycle",
     0,
     1,
     1.0f / 60,
     80,
     0,
     0,
     false,
     {"1:0:cycle", "72:1:cycle"},
     71,
     1.0f},
    {"speed 0.5 doubles the time",
     "once",
     -1,
     0.5f,
     1.0f / 60,
     70,
     0,
     0,
     false,
     {"1:0:once", "60:1:once"},
     29,
     1.0f},
    {"paused in the middle: nothing moves, nothing reported",
     "once",
     -1,
     1,
     1.0f / 60,
     40,
     10,
     0,
     false,
     {"1:0:once"},
     10,
     10.0f / 30},
    {"played again while playing: back to frame 0, a new start",
     "once",
     -1,
     1,
     1.0f / 60,
     45,
     0,
     10,
     false,
     {"1:0:once", "11:0:once", "40:1:once"},
     29,
     1.0f},
    {"hidden: the same events",
     "once",
     -1,
     1,
     1.0f / 60,
     40,
     0,
     0,
     true,
     {"1:0:once", "30:1:once"},
     29,
     1.0f},
};

TEST_F(ArmatureEventsTest, EventsFrameIndexAndPercentFollowTheTable) {
  for (const EventCase& c : kEventCases) {
    SCOPED_TRACE(c.label);
    // Assigned in place, since armatures register the address of this member. The update count
    // starts again at 0 for the case.
    recorder = Recorder();
    Armature* a = make();
    a->setVisible(!c.hidden);
    a->getAnimation()->setSpeedScale(c.speed);
    a->getAnimation()->play(c.movement, c.loop);
    for (int i = 1; i <= c.updates; ++i) {
      updates(1, c.dt);
      if (i == c.pauseAfter) a->getAnimation()->pause();
      // Replayed after update 10, the movement reports its start in update 11 and completes 30
      // frames on, in update 40.
      if (i == c.replayAfter) a->getAnimation()->play(c.movement, c.loop);
    }
    EXPECT_EQ(recorder.events, c.events);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), c.frameIndex);
    EXPECT_NEAR(a->getAnimation()->getCurrentPercent(), c.percent, 1e-4);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), c.movement);
    // The cases share one scene, so a looping armature left in it would go on writing into the
    // recorder during the next case.
    a->removeFromParent();
  }
}

TEST_F(ArmatureEventsTest, PlayingStoppingAndPausingStates) {
  Armature* a = make();
  auto* animation = a->getAnimation();
  EXPECT_EQ(animation->getCurrentMovementID(), "");
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(animation->getMovementCount(), 2);
  EXPECT_EQ(animation->getMovementNames(), (std::vector<std::string>{"once", "cycle"}));
  animation->playWithIndex(1);
  EXPECT_EQ(animation->getCurrentMovementID(), "cycle");
  updates(5);
  animation->pause();
  // Pausing does not end playing: the two states are reported separately, and both are true here.
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_TRUE(animation->isPaused());
  animation->resume();
  updates(5);
  EXPECT_EQ(animation->getCurrentFrameIndex(), 10);
  float armRotation = a->getBone("arm")->getPose().rotation;
  animation->stop();
  updates(5);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(a->getBone("arm")->getPose().rotation, armRotation);  // the pose stays
  // Ten frames fall short of the 72 that make a loop complete, and stop() reports nothing of its
  // own.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"1:0:cycle"}));
}

TEST_F(ArmatureEventsTest, TheTransitionBlendsThePoseButNotTheCount) {
  Armature* a = make();
  a->getAnimation()->play("once");
  // Runs "once" to its end, which leaves the body at scale 2 for the blend to start from.
  updates(30);
  // "cycle" blends over 6 frames from the body's scale 2 back to its rest scale 1.
  a->getAnimation()->play("cycle");
  updates(3);
  // Halfway through the blend: 2 + (1 - 2) * 3 / 6 = 1.5. The frame index has counted from the
  // first blended frame, hence 3 below.
  EXPECT_NEAR(a->getBone("body")->getPose().scaleX, 1.5f, 1e-4);
  EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 3);
  updates(3);
  EXPECT_NEAR(a->getBone("body")->getPose().scaleX, 1.0f, 1e-4);
  // The arm turns 360 degrees in 72 frames, 5 a frame. When the blend ends at frame 6 it stands at
  // 120, the movement's own value for that frame.
  EXPECT_NEAR(a->getBone("arm")->getPose().rotation, 90 + 6 * 5.0f, 1e-3);
}

struct FrameRecorder : engine::SignalReceiver {
  std::vector<std::string> events;
  void onFrame(engine::Bone* bone, const std::string& name, int keyFrame, int current) {
    events.push_back(
        engine::formatString("%s:%s:%d:%d", bone->getName().c_str(), name.c_str(), keyFrame, current));
  }
};

TEST_F(ArmatureEventsTest, AFrameEventArrivesOncePerPass) {
  Armature* a = make();
  FrameRecorder frames;
  a->getAnimation()->setFrameEventCallFunc(&frames, &FrameRecorder::onFrame);
  a->getAnimation()->play("cycle");
  // The key sits at frame 36 and is reported once time has gone past it, so 36 updates give
  // nothing and the 37th delivers it with current frame 37.
  updates(36);
  EXPECT_TRUE(frames.events.empty());
  updates(1);
  EXPECT_EQ(frames.events, (std::vector<std::string>{"hand:halfway:36:37"}));
  // 37 + 72 = 109 frames, just past the key of the second pass at 72 + 36.
  updates(72);
  EXPECT_EQ(frames.events.size(), 2u);
}

// --- handlers

TEST_F(ArmatureEventsTest, AHandlerThatPlaysAnotherMovementDropsTheReplacedOnesQueuedEvents) {
  Armature* a = make();
  recorder.then = [](Armature* self, MovementEventType kind, const std::string& name) {
    // The name test matters: without it the start of "once" would play "once" again, and the
    // movement would restart instead of completing.
    if (kind == engine::kMovementStart && name == "cycle") self->getAnimation()->play("once");
  };
  a->getAnimation()->play("cycle");
  updates(1, 2.5f);  // start and two loop completes queued in one update
  updates(30);
  // The replacement made during update 1 reports its start in update 2 and completes 30 frames
  // after the switch, in update 31.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"1:0:cycle", "2:0:once", "31:1:once"}));
}

TEST_F(ArmatureEventsTest, AHandlerThatStopsTheArmature) {
  Armature* a = make();
  recorder.then = [](Armature* self, MovementEventType, const std::string&) { self->getAnimation()->stop(); };
  a->getAnimation()->play("cycle");
  // 90 frames would give a start and one loop complete. The handler stops at the start, so the
  // loop complete is dropped.
  updates(1, 1.5f);
  updates(100);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"1:0:cycle"}));
  EXPECT_FALSE(a->getAnimation()->isPlaying());
}

TEST_F(ArmatureEventsTest, AHandlerThatRemovesAndReleasesItsArmature) {
  Armature* a = make();
  // Keeps the armature alive through removeFromParent() in the handler, so that the release()
  // after it gives back a reference the test owns.
  a->retain();
  recorder.then = [](Armature* self, MovementEventType kind, const std::string&) {
    // The start event comes through here too and has to pass, or the armature would be gone before
    // it could complete.
    if (kind != engine::kMovementComplete) return;
    self->removeFromParent();
    self->release();
  };
  a->getAnimation()->play("once");
  updates(40);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"1:0:once", "30:1:once"}));
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ArmatureEventsTest, AHandlerThatRemovesAnotherArmature) {
  Armature* first = make();
  Armature* second = make();
  recorder.then = [&](Armature* self, MovementEventType kind, const std::string&) {
    if (kind == engine::kMovementComplete && self == first) second->removeFromParent();
  };
  first->getAnimation()->play("once");
  second->getAnimation()->play("cycle");
  // Long enough for the second armature to report a loop complete in update 72. Its absence shows
  // that the removal in update 30 took effect.
  updates(100);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"1:0:once", "1:0:cycle", "30:1:once"}));
}

TEST_F(ArmatureEventsTest, GameCodeDeliversItsOwnEventThroughTheAnimation) {
  Armature* a = make();
  // Delivered at once, with no update and no movement playing. "end" is not a movement of this
  // armature, and the name is passed on as given.
  a->getAnimation()->emitMovementEvent(engine::kMovementComplete, "end");
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"0:1:end"}));
}

// --- missing data

TEST_F(ArmatureEventsTest, APlaceholderArmatureKeepsTime) {
  enginetest::LogCapture log;
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/none.ExportJson");
  EXPECT_EQ(log.count("anim/none.ExportJson"), 1u) << log.lines().front().text;
  Armature* a = make("ghostArm");
  // A second armature of the same missing name must not add a second log line. The same holds for
  // the repeated getBone("1") below.
  make("ghostArm")->removeFromParent();
  EXPECT_EQ(log.count("armature 'ghostArm' has no data; using a timed placeholder"), 1u);
  EXPECT_TRUE(a->isPlaceholder());
  EXPECT_EQ(a->getBoundingBoxInArmature(), engine::Rect(-50, -50, 100, 100));
  EXPECT_EQ(a->getContentSize(), engine::Size(100, 100));
  EXPECT_EQ(a->getBone("1"), nullptr);
  EXPECT_EQ(a->getBone("1"), nullptr);
  EXPECT_EQ(log.count("has no bone '1'"), 1u);

  a->getAnimation()->play("Action0");
  updates(72);
  EXPECT_GE(a->getAnimation()->getCurrentFrameIndex(), 71);
  updates(20);
  // The placeholder's movements last 80 frames. 92 updates have run, so "Spin" starts in update 93
  // and loops at 92 + 80 = 172 and 92 + 160 = 252.
  a->getAnimation()->play("Spin", 1);
  updates(160);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"1:0:Action0", "80:1:Action0", "93:0:Spin",
                                                       "172:2:Spin", "252:2:Spin"}));
  EXPECT_TRUE(device.lastFrame().quads.empty());
}

TEST_F(ArmatureEventsTest, AnUnknownMovementOfRealDataRunsTheNominalMovement) {
  enginetest::LogCapture log;
  Armature* a = make();
  a->getAnimation()->play("Missing");
  // Played twice before an update: one log line and one start event. The movement then runs 80
  // frames, so it completes in update 80 and rests at index 79.
  a->getAnimation()->play("Missing");
  updates(85);
  EXPECT_EQ(log.count("has no movement 'Missing'"), 1u);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"1:0:Missing", "80:1:Missing"}));
  EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 79);
}

}  // namespace
