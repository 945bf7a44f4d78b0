/*
 * Drives the talk box through typing, line changes, Skip, head pictures and removal, and checks
 * what it shows after given numbers of frames. A test builds a talk in memory with talkOf, show
 * puts a box for it into the scene, a touch starts the next line, and typeOut runs frames until
 * the box is idle again. A listener counts the call that ends a talk. The rasterizer, the Retina
 * flag and the story mode are shared state, which the fixture sets up before a test and resets
 * after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/label/FixedMetricsRasterizer.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/TextRasterizer.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "framework/ScreenProfile.h"
#include "framework/TextureGlobals.h"
#include "game/data/GuideManager.h"
#include "game/data/LevelTalkInfoManager.h"
#include "game/data/StoryManager.h"
#include "game/data/TalkFrame.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::LevelTalkInfo;
using Corvale::StoryManager;
using Corvale::TalkFrame;
using engine::Point;

class Listener : public Corvale::TalkFrameDelegate {
 public:
  void talkOver() override { ++overs; }
  int overs = 0;
};

// Speakers are numbers from 1 into heads, and the voice is fixed at 0. Other fields keep their
// defaults, so a boss talk needs isBossTalk and bossId set afterwards.
LevelTalkInfo talkOf(const std::vector<std::string>& heads,
                     const std::vector<std::pair<unsigned, std::string>>& lines) {
  LevelTalkInfo talk;
  talk.heads = heads;
  for (const auto& [speaker, text] : lines) talk.lines.push_back({speaker, 0, text});
  return talk;
}

class TalkFrameTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    engine::TextRasterizer::setShared(std::make_shared<engine::FixedMetricsRasterizer>());
    scene = driver.start();
    setScreenProfileByFrame();
    // With the flag off the expected font sizes are 17 and 16; with it on they double to 34 and
    // 32.
    s_enableRetinaText = false;
    record().name = "Mia";
    record().iconId = 2;
    StoryManager::init()->setMode(Corvale::STORY_MODE_NORMAL);
  }
  void TearDown() override {
    Corvale::GuideManager::destroy();
    Corvale::LevelTalkInfoManager::destroy();
    StoryManager::destroy();
    // Puts back true rather than a remembered value, so true is what tests outside this fixture
    // find.
    s_enableRetinaText = true;
    engine::TextRasterizer::setShared(nullptr);
    RecordFixture::TearDown();
  }

  // The box copies the talk, so a temporary may be passed. The scene holds the box, and a test
  // that uses it after removeFromParent must retain it first. Boxes shown in one test share the
  // listener, so its count adds up.
  TalkFrame* show(const LevelTalkInfo& talk) {
    TalkFrame* box = TalkFrame::create(&talk, true);
    box->setTalkFrameDelegate(&listener);
    scene->addChild(box);
    return box;
  }
  // Frames until the line waits for a touch; each text the label showed while typing.
  std::vector<std::string> typeOut(TalkFrame* box) {
    std::vector<std::string> shown;
    // The limit of 120 frames ends the loop for a box that never becomes idle. The caller's checks
    // then fail instead of the test hanging.
    for (int i = 0; i < 120 && box->isBusy(); ++i) {
      driver.frames(1);
      const std::string& text = box->getTextLabel()->getString();
      // Frames that repeat the last text add nothing, and neither do frames with a hidden label.
      // The result lists the changes, not the frames.
      if (box->getTextLabel()->isVisible() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    }
    return shown;
  }

  enginetest::FrameDriver driver;
  engine::Scene* scene = nullptr;
  Listener listener;
};

// The first cut falls at 10 bytes and the next 8 later, so 20 letters show as 10, 18 and 20. The
// typed position ends at 19, the index of the last byte.
TEST_F(TalkFrameTest, LinesTypeOutEightBytesAtATime) {
  const std::string chinese = "一二三四五六";
  const LevelTalkInfo talk = talkOf({"player", "assistant"}, {{1, "abcdefghijklmnopqrst"}, {2, chinese}});
  TalkFrame* box = show(talk);
  box->onTouchDown(Point(0, 0));
  EXPECT_EQ(typeOut(box),
            (std::vector<std::string>{"", "abcdefghij", "abcdefghijklmnopqr", "abcdefghijklmnopqrst"}));
  EXPECT_EQ(box->getTyped(), 19);
  EXPECT_EQ(box->getStep(), 10);
  // The player stands on the left, mirrored, and the bubble is not.
  ASSERT_NE(box->getHeadSprites()[0], nullptr);
  EXPECT_TRUE(box->getHeadSprites()[0]->isFlipX());
  EXPECT_FALSE(box->getBubble()->isFlipX());

  // The old line closes unseen, the next one opens.
  box->onTouchDown(Point(0, 0));
  // Byte 10 lies inside the fourth character, which takes bytes 10 to 12, so the cut moves on to
  // 12 and no half character appears. The remaining 6 bytes fit into the next step.
  EXPECT_EQ(typeOut(box), (std::vector<std::string>{"", chinese.substr(0, 12), chinese}));
  EXPECT_EQ(box->getLineIndex(), 1);
  EXPECT_EQ(box->getCurrentHead(), box->getHeadSprites()[1]);
  EXPECT_TRUE(box->getBubble()->isFlipX());
  EXPECT_FALSE(box->isFinish());
  EXPECT_EQ(listener.overs, 0);
  // After the last line a touch closes the box, and the listener is called while those frames run.
  box->onTouchDown(Point(0, 0));
  typeOut(box);
  EXPECT_TRUE(box->isFinish());
  EXPECT_EQ(listener.overs, 1);
}

TEST_F(TalkFrameTest, TouchesWhileBusyDoNothingAndSkipNeedsAStartedLine) {
  const LevelTalkInfo talk = talkOf({"assistant", "blank"}, {{2, "first line"}, {2, "second line"}});
  // The point suits this talk because speaker 2 gets the mirrored bubble; a speaker on the left
  // would have Skip elsewhere.
  const Point skip(60, 40);  // in the mirrored bubble's Skip area
  TalkFrame* box = show(talk);
  // Before any line, Skip advances.
  box->onTouchDown(skip);
  EXPECT_EQ(box->getSkipArmed(), 1);
  EXPECT_EQ(listener.overs, 0);
  EXPECT_TRUE(box->getBubble()->isFlipX());
  driver.frames(3);
  // This touch and the one six frames later land while the box is busy, so the line index and the
  // armed state must stay as they were.
  box->onTouchDown(Point(300, 200));
  driver.frames(6);
  box->onTouchDown(Point(300, 200));
  EXPECT_EQ(box->getLineIndex(), 0);
  EXPECT_EQ(box->getSkipArmed(), 1);
  typeOut(box);

  // In the tutorial Skip neither skips nor advances.
  StoryManager::getSingleton().setMode(Corvale::STORY_MODE_TUTORIAL);
  // The touch is used up without effect on the talk: the box stays idle and the talk goes on, but
  // the armed state drops to 0.
  box->onTouchDown(skip);
  EXPECT_FALSE(box->isBusy());
  EXPECT_EQ(listener.overs, 0);
  EXPECT_EQ(box->getSkipArmed(), 0);

  StoryManager::getSingleton().setMode(Corvale::STORY_MODE_NORMAL);
  box->onTouchDown(Point(300, 200));
  typeOut(box);
  typeOut(box);
  // With a line started, Skip ends the talk inside the touch itself; no frame runs before the
  // count is checked.
  box->onTouchDown(skip);
  EXPECT_EQ(listener.overs, 1);
}

// Only the first "%s" is replaced. A second one, a "%d" or a lone percent sign stays in the text
// as written.
TEST_F(TalkFrameTest, TheNameIsTheOneArgumentAndLongLinesGetASmallerFont) {
  struct Case {
    std::string text, shown;
    bool retina;
    float fontSize;
  };
  const std::string longLine(121, 'x');
  const Case cases[] = {
      {" Hello, %s!", " Hello, Mia!", false, 17},
      {"%s and %s", "Mia and %s", false, 17},
      {"%s has %d coins", "Mia has %d coins", true, 34},
      {"50% off", "50% off", false, 17},
      {longLine, longLine, false, 16},
      {longLine, longLine, true, 32},
      // A cut character at the end shows without reading past the text.
      {"ab\xE4\xB8", "ab\xE4\xB8", false, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Set before the box is created, because the font size depends on it.
    s_enableRetinaText = c.retina;
    const LevelTalkInfo talk = talkOf({"player"}, {{1, c.text}});
    TalkFrame* box = show(talk);
    box->onTouchDown(Point(0, 0));
    typeOut(box);
    EXPECT_EQ(box->getTextLabel()->getString(), c.shown);
    EXPECT_EQ(box->getTextLabel()->getFontSize(), c.fontSize);
    box->removeFromParent();
  }
  // Position 3 is inside a character whose first byte promises three bytes, up to 5, but the text
  // ends at 4, so 4 is returned. In the same way a lone lead byte gives 1.
  EXPECT_EQ(TalkFrame::UTF8Split(3, "ab\xE4\xB8"), 4u);
  EXPECT_EQ(TalkFrame::UTF8Split(0, "\xFC"), 1u);
}

// A "boss" head follows the chapter in the player's record, and chapter 9 has no picture. In a
// boss talk bossId decides instead, so the same chapter then shows one.
TEST_F(TalkFrameTest, HeadsOfEveryKind) {
  struct Case {
    const char* head;
    int chapter, icon;
    bool boss;
    bool picture;
  };
  const Case cases[] = {
      {"player", 1, 2, false, true}, {"player", 1, 13, false, false}, {"assistant", 1, 2, false, true},
      {"boss", 3, 2, false, true},   {"boss", 9, 2, false, false},    {"boss", 9, 2, true, true},
      {"big7", 1, 2, false, true},   {"blank", 1, 2, false, false},   {"wizard", 1, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    // The record must be filled before show, because the head sprites are checked before any touch
    // or frame.
    record().bigLevel = c.chapter;
    record().iconId = c.icon;
    LevelTalkInfo talk = talkOf({c.head}, {{1, "x"}, {0, "nobody"}, {5, "beyond"}});
    talk.isBossTalk = c.boss;
    talk.bossId = 11;
    TalkFrame* box = show(talk);
    EXPECT_EQ(box->getHeadSprites()[0] != nullptr, c.picture);
    // Speaker 0 and a speaker beyond the heads show none.
    for (int line = 0; line < 3; ++line) {
      box->onTouchDown(Point(0, 0));
      typeOut(box);
      if (line > 0) {
        EXPECT_EQ(box->getCurrentHead(), nullptr);
      }
    }
    box->removeFromParent();
  }
}

// Without lines the first touch reports the end at once. In the second half the box is taken out
// in the middle of a line, and its step must then stand still.
TEST_F(TalkFrameTest, ATalkWithoutLinesEndsAtOnceAndRemovingStopsTheUpdate) {
  const LevelTalkInfo empty = talkOf({"player"}, {});
  show(empty)->onTouchDown(Point(0, 0));
  EXPECT_EQ(listener.overs, 1);

  const LevelTalkInfo talk = talkOf({"player"}, {{1, "a fairly long line of text"}});
  TalkFrame* box = show(talk);
  box->onTouchDown(Point(0, 0));
  driver.frames(4);
  // Keeps the box alive after the scene lets go of it, so its step can still be read; the release
  // at the end balances this.
  box->retain();
  box->removeFromParent();
  const int step = box->getStep();
  driver.frames(30);
  EXPECT_EQ(box->getStep(), step);
  EXPECT_TRUE(box->isBusy());
  box->release();
}

TEST_F(TalkFrameTest, TheBoxKeepsItsOwnCopyOfTheTalk) {
  auto talk = std::make_unique<LevelTalkInfo>(talkOf({"player"}, {{1, "kept"}}));
  TalkFrame* box = show(*talk);
  // Frees the caller's talk before the first line is opened, so a box that kept the pointer would
  // read freed memory.
  talk.reset();
  box->onTouchDown(Point(0, 0));
  typeOut(box);
  EXPECT_EQ(box->getTextLabel()->getString(), "kept");
}

}  // namespace
