/*
 * Plays the video gift button through a whole round: a press asks the host for a video, the test
 * gives the host's answer by calling VideoImpManager, and frames are run until the button shows
 * the result. The manager is a singleton that passes the answer to its current delegate, a button,
 * so the fixture clears that delegate after each test. Time moves only through frames(), which
 * lets the tests look just before and just after the half-second delay.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gui/UILayer.h"
#include "engine/render/Texture.h"
#include "engine/sprite/Sprite.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "framework/TextureGlobals.h"
#include "platform/VideoGiftButton.h"
#include "platform/VideoImpManager.h"
#include "tests/engine/WidgetTestSupport.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ScratchDirectory.h"
#include "ui/MyUIButton.h"

namespace {

using Corvale::VideoGiftButton;
using Corvale::VideoImpManager;
using testsupport::FakeHost;

// Counts the button's success callbacks; it derives from Ref because the handler is called on a
// Ref target.
class Paid : public engine::Ref {
 public:
  void onPlayOK(engine::Ref*) { ++count; }
  int count = 0;
};

// The null device, fixed-metric text, a 960 x 640 design (k = 1), the
// button's pictures and the English table.
class VideoGiftButtonTest : public enginetest::WidgetTest {
 protected:
  // The base set-up comes first, since the pictures and widgets build on it. The host member
  // already exists by now, so methods can be added to it. If GH_SOURCE_DIR is not set, the ASSERT
  // ends set-up and the test body does not run, but TearDown still does.
  void SetUp() override {
    WidgetTest::SetUp();
    s_enableRetinaText = false;
    phoneSize = engine::Size(960, 640);
    picture("UI/p32/videoGiftBtnBg.png", 240, 70);
    picture("UI/p32/videoGiftBtnBgOK.png", 240, 70);
    host.addAnalytics();
    host.addMethod(FakeHost::kGameLogicJNI, "playVideo", "(I)V");
    host.onlineParams["extraTimeAfterVideo"] = "15";
    const char* source = std::getenv("GH_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    Corvale::LocaleManager::init()->load((std::string(source) + "/assets/data/en.locale").c_str());
  }
  // Undoes the process-wide state in reverse: the manager's delegate, the locale table and the
  // retina flag would otherwise reach the next test.
  void TearDown() override {
    VideoImpManager::getInstance()->setDelegate(nullptr);
    Corvale::LocaleManager::destroy();
    s_enableRetinaText = true;
    WidgetTest::TearDown();
  }
  VideoGiftButton* placed(const char* text = "Watch") {
    VideoGiftButton* button = VideoGiftButton::create(text);
    button->setPosition(engine::Point(284, 160));
    scene->addChild(button);
    return button;
  }
  static std::string pictureOf(VideoGiftButton* button) {
    return button->getButton()->getNormalRenderer()->getTexture()->getPath();
  }
  // Taps the spot where placed() puts the button, so the two points must stay equal.
  void press() { driver.tap(engine::Point(284, 160)); }

  FakeHost host;
};

TEST_F(VideoGiftButtonTest, AWatchedVideoShowsItsTextHalfASecondAfterTheAnswer) {
  VideoGiftButton* button = placed();
  Paid paid;
  button->addPlayAdOKCallback(&paid, engine::widgetHandler(&Paid::onPlayOK));
  press();
  // The first press turns touch off, so this one must not ask for a second video.
  press();
  EXPECT_EQ(host.callLines("playVideo"), std::vector<std::string>{"playVideo(15)"})
      << "one video for two presses";
  EXPECT_FALSE(button->getButton()->isTouchEnabled());

  VideoImpManager::getInstance()->onAndroidVideoOK();
  // At 60 frames a second, 29 frames are about 0.483 s and the thirtieth completes 0.5 s.
  frames(29);
  EXPECT_EQ(button->getButton()->getTitleText(), "Watch") << "before 0.5 s";
  EXPECT_EQ(paid.count, 0);
  frames(1);
  // The 15 is the extraTimeAfterVideo value from SetUp, the same number that was sent to
  // playVideo.
  EXPECT_EQ(button->getButton()->getTitleText(), "Completed,+15S!");
  EXPECT_EQ(paid.count, 1);
  EXPECT_FALSE(button->getButton()->isVisible());
  EXPECT_FALSE(button->getButton()->isTouchEnabled());
  EXPECT_NE(pictureOf(button).find("videoGiftBtnBgOK.png"), std::string::npos);
}

TEST_F(VideoGiftButtonTest, AFailedVideoRestoresThePictureAndTouch) {
  VideoGiftButton* button = placed();
  press();
  VideoImpManager::getInstance()->onAndroidVideoFail();
  // One frame more than the 30 that make up the delay.
  frames(31);
  EXPECT_EQ(button->getButton()->getTitleText(), "Watch ad fail.");
  EXPECT_TRUE(button->getButton()->isVisible());
  EXPECT_TRUE(button->getButton()->isTouchEnabled());
  EXPECT_NE(pictureOf(button).find("videoGiftBtnBg.png"), std::string::npos);
  press();
  // The list still holds the first press, so two entries mean one new request.
  EXPECT_EQ(host.callLines("playVideo").size(), 2u) << "touchable again";
}

TEST_F(VideoGiftButtonTest, OnlyTheNewestLiveButtonHearsTheHost) {
  VideoGiftButton* older = placed("older");
  VideoGiftButton* newer = placed("newer");
  // Removing the older button must not clear a delegate that now points to the newer one.
  older->removeFromParent();
  frames(1);
  EXPECT_EQ(VideoImpManager::getInstance()->getDelegate(), newer) << "the newer button keeps its place";
  newer->removeFromParent();
  frames(1);
  EXPECT_EQ(VideoImpManager::getInstance()->getDelegate(), nullptr);
  VideoImpManager::getInstance()->onAndroidVideoOK();  // dropped
  // Runs past the half second, so an answer wrongly kept for a removed button would have time to
  // act.
  frames(31);
}

// A positive setting such as 15 is passed on as it stands, but -5 is replaced by 10.
TEST_F(VideoGiftButtonTest, ANegativeVideoTimeAsksForTheBuiltInTen) {
  host.onlineParams["extraTimeAfterVideo"] = "-5";
  VideoImpManager::getInstance()->playVideo();
  EXPECT_EQ(host.callLines("playVideo"), std::vector<std::string>{"playVideo(10)"});
}

}  // namespace
