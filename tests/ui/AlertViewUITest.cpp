/*
 * Drives the alert through real touches and key presses and checks its layout, its answers and the
 * overlay behind it. The fixture builds what an alert needs: placeholder pictures, a loaded click
 * sound and a host layer for the window stack. Each test opens alerts through open(), which also
 * runs the frames of the growing animation, so that the buttons stand at their final places when
 * centre() works out where to touch. Answers are read from the listener's strings and sounds from
 * the shared audio record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprite/Sprite.h"
#include "framework/AudioEngine.h"
#include "framework/ScreenProfile.h"
#include "framework/TextureGlobals.h"
#include "tests/engine/WidgetTestSupport.h"
#include "tests/support/AudioSupport.h"
#include "ui/AlertViewUI.h"
#include "ui/MyUIButton.h"
#include "ui/StateEnableModuleUI.h"

namespace {

using Corvale::AlertViewUI;
using Corvale::ModuleUI;
using engine::Point;

constexpr const char* kClickFile = "click.wav";

// Gives the touch switches empty bodies, so the host can be the parent layer without any touch
// handling of its own.
class Host : public Corvale::StateEnableModuleUI {
 public:
  void enableLayerTouch() override {}
  void disableLayerTouch() override {}
};

// Notes each answer, and whether the alert was still on the stack then.
class Listener : public Corvale::AlertViewDelegate {
 public:
  void onOKBtnClick(engine::Ref* object, int tag) override { note("ok", object, tag); }
  void onCancelBtnClick(engine::Ref* object, int tag) override { note("cancel", object, tag); }
  // Packs one answer into one string: a "?" marks an object other than the expected one, and "
  // open" an alert still on the stack. A plain "ok:7" therefore proves the tag, the object and
  // that the alert had closed first.
  void note(const char* what, engine::Ref* object, int tag) {
    answers.push_back(std::string(what) + ":" + std::to_string(tag) + (object == expectedObject ? "" : "?") +
                      (ModuleUI::hasUI() ? " open" : ""));
  }
  std::vector<std::string> answers;
  engine::Ref* expectedObject = nullptr;
};

class AlertViewUITest : public enginetest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // A global shared with other tests; TearDown sets it back to true.
    s_enableRetinaText = false;
    setScreenProfileByFrame();
    picture("UI/p8/frame_prompt.png", 560, 280);
    picture("UI/p32/btn_endless_continue.png", 220, 80);
    picture("Background/dark.png", 4, 4);
    // The sound file has to exist before loadSound is called on it.
    ASSERT_TRUE(testsupport::writeFileBytes(scratch.file(kClickFile), testsupport::toneWav(20)));
    Corvale::AudioEngine::create()->loadSound(kClickFile, 0);
    // Drops whatever loading recorded, so a test sees only its own calls.
    testsupport::sharedAudioRecord().clearCalls();
    ModuleUI::create();
    host = engine::createRef<Host>();
    scene->addChild(host);
    ModuleUI::setParentLayer(host);
  }
  // The windows go first, then the audio, and the base fixture last, since it set up the scene
  // they stood in.
  void TearDown() override {
    ModuleUI::destroy();
    Corvale::AudioEngine::destroy();
    engine::AudioPlayer::destroyInstance();
    s_enableRetinaText = true;
    WidgetTest::TearDown();
  }

  AlertViewUI* open(int buttons, Corvale::AlertViewDelegate* delegate, engine::Ref* object = nullptr,
                    const Point& at = Point(284, 160),
                    const std::string& message = "Too clean to use this skill") {
    // The 7 is the tag that comes back in every answer, as in "ok:7".
    AlertViewUI* alert =
        new AlertViewUI(delegate, object, 7, at, buttons, "Notice", message, 30, "Confirm", "Cancel");
    ModuleUI::addModuleUI(alert, false);
    frames(12);  // grown
    return alert;
  }
  // A button's centre on the screen.
  static Point centre(const Corvale::MyUIButton* button) {
    return button->getParent()->convertToWorldSpace(button->getPosition());
  }
  int clicks() {
    int n = 0;
    // The comparison adds 1 for each matching call, so effects from other files do not count.
    for (const engine::AudioCall& call : testsupport::sharedAudioRecord().calls())
      n += call.operation == "playEffect" && call.file == kClickFile;
    return n;
  }

  Host* host = nullptr;
};

TEST_F(AlertViewUITest, ButtonsStandByTheirCount) {
  AlertViewUI* one = open(1, nullptr);
  const float w = one->getFrame()->getContentSize().width;
  // A single button stands in the middle of the frame; with two, each stands 120 to one side of
  // it.
  EXPECT_EQ(one->getYesButton()->getPosition(), Point(w / 2, 60));
  EXPECT_FALSE(one->getNoButton()->isVisible());
  EXPECT_EQ(one->getTitleLabel()->getString(), "Notice");
  EXPECT_EQ(one->getMessageLabel()->getString(), "Too clean to use this skill");
  ModuleUI::popWindow(false);

  // The text is shown as given: stray "%" signs stay.
  AlertViewUI* two = open(2, nullptr, nullptr, Point(284, 160), "100% sure? %d %s");
  EXPECT_EQ(two->getMessageLabel()->getString(), "100% sure? %d %s");
  EXPECT_EQ(two->getYesButton()->getPosition(), Point(w / 2 - 120, 60));
  EXPECT_EQ(two->getNoButton()->getPosition(), Point(w / 2 + 120, 60));
  EXPECT_TRUE(two->getNoButton()->isVisible());
  EXPECT_NE(two->getNoButton()->getParent(), nullptr);
}

TEST_F(AlertViewUITest, AnswersComeAfterTheAlertClosedWithTheirTagAndObject) {
  Listener listener;
  engine::Ref* object = engine::Node::create();
  listener.expectedObject = object;
  const Point outside(20, 300);

  // Lifted outside after pressing: the no button answers, the yes button does not.
  AlertViewUI* alert = open(2, &listener, object);
  // The script presses at the first point and lifts at the second.
  driver.touchScript("be", {centre(alert->getYesButton()), outside});
  EXPECT_TRUE(listener.answers.empty());
  EXPECT_TRUE(ModuleUI::hasUI());
  driver.touchScript("be", {centre(alert->getNoButton()), outside});
  EXPECT_EQ(listener.answers, std::vector<std::string>{"cancel:7"});
  // One click in all, so the yes button that was let go outside made no sound.
  EXPECT_EQ(clicks(), 1);
  frames(12);

  alert = open(2, &listener, object);
  driver.tap(centre(alert->getYesButton()));
  EXPECT_EQ(listener.answers.back(), "ok:7");
  EXPECT_EQ(clicks(), 2);
  frames(12);

  // Without a delegate the buttons only close; the back key tells nobody.
  alert = open(1, nullptr);
  driver.tap(centre(alert->getYesButton()));
  EXPECT_FALSE(ModuleUI::hasUI());
  open(2, &listener, object);
  driver.backKey();
  EXPECT_FALSE(ModuleUI::hasUI());
  EXPECT_EQ(listener.answers.size(), 2u);
  // Still two: neither the tap without a delegate nor the back key played the click.
  EXPECT_EQ(clicks(), 2);
  frames(12);
}

TEST_F(AlertViewUITest, TheOverlayGoesBackWhereItStood) {
  engine::Sprite* overlay = ModuleUI::getDarkFrame();
  const Point home = overlay->getPosition();
  Listener listener;
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "button");
    // The alert stands at x = 284 - 568 = -284 and takes the overlay along, so a close that forgot
    // to move it back would show.
    AlertViewUI* alert = open(1, &listener, nullptr, Point(284 - 568, 160));
    EXPECT_EQ(overlay->getPosition(), Point(284 - 568, 160));
    if (byKey) {
      driver.backKey();
    } else {
      // The handler is called directly with a null sender, and the alert must close all the same.
      alert->onYESBtnClick(nullptr);
    }
    EXPECT_FALSE(ModuleUI::hasUI());
    EXPECT_EQ(overlay->getPosition(), home);
    frames(12);
  }
}

TEST_F(AlertViewUITest, AButtonCountOtherThanOneOrTwoStops) {
  // This style starts the test program afresh for the dying child instead of only forking it,
  // which matters when threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(new AlertViewUI(nullptr, nullptr, 0, Point(0, 0), 3, "t", "m", 30, "Confirm", "Cancel"),
               "false \\(.*ui/AlertViewUI\\.cpp:[0-9]+\\)");
}

}  // namespace
