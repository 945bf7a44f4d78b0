/*
 * Runs the desktop runner headless with a recording app in place of the game and compares the
 * calls that reach the app, in order. A script supplies the input and the options limit the
 * frames. The frame is 1136x640 pixels and the design 568x320, so script coordinates double and y
 * is turned over on the way. The runs switch GL off and need no EGL, except for the last one,
 * which draws and reads its screenshots back.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/Runner.h"
#include "desktop/RunnerOptions.h"
#include "desktop/RunnerScript.h"
#include "engine/render/EglContext.h"
#include "tests/desktop/PngFile.h"
#include "tests/desktop/RecordingApp.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using desktop_test::Png;
using desktop_test::readPng;

using Calls = std::vector<std::string>;
using desktop::Runner;

const std::string kFrameCall = "frame 0.016667";

std::string outputPath(const std::string& name) { return testsupport::testOutputDirectory() + "/" + name; }

// A text that does not parse is recorded as a failure but does not stop the test, which goes on
// with an empty script.
desktop::RunnerScript scriptOf(const std::string& text) {
  desktop::RunnerScript script;
  std::string error;
  EXPECT_TRUE(script.parse(text, "test", &error)) << error;
  return script;
}

// Runs headless without GL, as on a machine without EGL; returns the exit code.
int runWithoutGl(desktop_test::RecordingApp& app, const desktop::RunnerOptions& options,
                 const std::string& script) {
  desktop::RunnerScript s = scriptOf(script);
  Runner runner(options, s, app, Runner::HeadlessGl::Off);
  int code = runner.run();
  EXPECT_FALSE(runner.hasGl());
  return code;
}

// With frames at 0 nothing but the script or the app ends the run, so the script then needs a
// quit.
desktop::RunnerOptions headless(int frames) {
  desktop::RunnerOptions o;
  o.headless = true;
  o.frames = frames;
  o.seedGiven = true;
  o.seed = 7;
  return o;
}

void expectPixel(const Png& png, int x, int y, std::vector<int> rgba) {
  // The bounds come first because at() does not check them. A failed ASSERT leaves this helper
  // alone, and the calling test goes on.
  ASSERT_LT(x, png.width);
  ASSERT_LT(y, png.height);
  const uint8_t* p = png.at(x, y);
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), rgba) << "at " << x << ", " << y;
}

TEST(Runner, ScriptEventsReachTheAppBeforeTheirFrameInDesignToPixelTerms) {
  desktop_test::RecordingApp app;
  // The scale is 1136 / 568 = 2 and y runs up in the script but down in the frame: (284, 160)
  // becomes (568, 640 - 320) and (568, 320) becomes (1136, 0).
  runWithoutGl(app, headless(0),
               "0 down 284 160\n"  // the design's centre
               "1 move 0 0\n"      // its bottom-left corner
               "1 down 568 320 3\n"
               "1 back\n"
               "2 up 0 0\n"
               "3 quit\n");
  // The quit acts before frame 3 is run, which leaves frames 0, 1 and 2. Touch 3 is still down
  // then, so it is cancelled where it was last seen, ahead of the background and quit calls.
  EXPECT_EQ(app.calls, (Calls{"launch", "began 0 568.0 320.0", kFrameCall, "moved 0 0.0 640.0",
                              "began 3 1136.0 0.0", "back", kFrameCall, "ended 0 0.0 640.0", kFrameCall,
                              "cancelled 3 1136.0 0.0", "background", "quit"}));
}

TEST(Runner, TheBackgroundStopsFramesAndInputUntilTheForeground) {
  desktop_test::RecordingApp app;
  runWithoutGl(app, headless(6),
               "0 down 0 0\n"
               "1 background\n"
               "2 back\n"
               "2 up 0 0\n"
               "3 background\n"
               "4 foreground\n");
  // The back and the up of frame 2 are dropped, and the second background changes nothing. Frames
  // 1 to 3 pass without a call but count towards the limit of six, so the app sees frames 0, 4 and
  // 5.
  EXPECT_EQ(app.calls, (Calls{"launch", "began 0 0.0 640.0", kFrameCall, "cancelled 0 0.0 640.0",
                              "background", "foreground", kFrameCall, kFrameCall, "background", "quit"}));
  // The game's clock follows the frames, those in the background included.
  EXPECT_EQ(app.clockAtFrames,
            (std::vector<double>{0, 4 * Runner::kFrameInterval, 5 * Runner::kFrameInterval}));
  EXPECT_TRUE(app.launched.fixedStep);
}

TEST(Runner, FramesEndTheRunAsAPhoneLeaves) {
  desktop::RunnerOptions options = headless(3);
  desktop_test::RecordingApp app;
  desktop::RunnerScript script = scriptOf("5 back\n");  // past the last frame
  Runner runner(options, script, app, Runner::HeadlessGl::Off);
  EXPECT_EQ(runner.run(), 0);
  EXPECT_EQ(runner.framesRun(), 3);
  EXPECT_EQ(app.calls, (Calls{"launch", kFrameCall, kFrameCall, kFrameCall, "background", "quit"}));
  EXPECT_EQ(app.launched.seed, 7u);
  EXPECT_EQ(app.launched.frameSize, Runner::kDefaultFrameSize);
  EXPECT_FALSE(app.launched.hasGl);
}

TEST(Runner, TheAppsOwnQuitEndsTheRun) {
  desktop_test::RecordingApp app;
  // The request stands from the start, so the run ends before its first frame but still takes
  // leave in the usual order.
  app.wantsQuit = true;
  desktop::RunnerOptions options = headless(10);
  desktop::RunnerScript script;
  Runner runner(options, script, app, Runner::HeadlessGl::Off);
  EXPECT_EQ(runner.run(), 0);
  EXPECT_EQ(app.calls, (Calls{"launch", "background", "quit"}));
}

TEST(Runner, AHeadlessRunMustEnd) {
  desktop::RunnerScript none;
  desktop::RunnerScript quits = scriptOf("100 quit\n");
  // A headless run with neither a frame limit nor a quit in its script gets a message; either one
  // is enough. The default options are not headless and need neither.
  EXPECT_NE(Runner::endProblem(headless(0), none), "");
  EXPECT_EQ(Runner::endProblem(headless(0), quits), "");
  EXPECT_EQ(Runner::endProblem(headless(1), none), "");
  EXPECT_EQ(Runner::endProblem(desktop::RunnerOptions(), none), "");
}

TEST(Runner, WithoutGlTheScreenshotIsAClearedFrame) {
  desktop::RunnerOptions options = headless(2);
  options.screenshotPath = outputPath("runner-no-gl.png");
  desktop_test::RecordingApp app;
  EXPECT_EQ(runWithoutGl(app, options, ""), 0);
  Png png = readPng(options.screenshotPath);
  EXPECT_EQ(png.width, 1136);
  EXPECT_EQ(png.height, 640);
  // After a failed read the width is 0, and the guard avoids a second failure on top of the one
  // from readPng.
  if (png.width > 0) expectPixel(png, 600, 300, {0, 0, 0, 255});
}

TEST(Runner, AScreenshotThatCannotBeWrittenFailsTheRun) {
  desktop::RunnerOptions options = headless(1);
  options.screenshotPath = "/nonexistent-dir/shot.png";
  desktop_test::RecordingApp app;
  // The directory does not exist, so the write fails and run() returns 1 although the frame itself
  // was run.
  EXPECT_EQ(runWithoutGl(app, options, ""), 1);
}

// Clears the frame to a colour that changes with each frame, and its bottom
// quarter (in GL, rows from the bottom) to green: the screenshot must show
// green at the bottom, so the rows are flipped the right way.
class QuarterApp : public desktop_test::RecordingApp {
 public:
  int frames = 0;
  // Adds no line to calls, unlike the method it overrides; frames does the counting instead.
  void frame(double) override {
    ++frames;
    // glClear obeys the scissor box, so the test is off for the whole frame and on for the quarter
    // alone.
    glDisable(GL_SCISSOR_TEST);
    // Red grows by 40 of 255 with each frame: 80 in the second and 160 in the fourth. From the
    // seventh on it would pass 255 and be clamped, so longer runs could not be told apart.
    glClearColor(static_cast<float>(frames) * 40 / 255.0f, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, launched.frameSize.width, launched.frameSize.height / 4);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
};

TEST(Runner, AHeadlessRunDrawsThroughEglAndWritesTheFrames) {
  {
    std::string why;
    // Tries EGL with a small context first, so that a machine without it skips the test instead of
    // failing it.
    if (engine::EglContext::create(16, 16, &why) == nullptr) GTEST_SKIP() << "no EGL here: " << why;
  }
  desktop::RunnerOptions options = headless(4);
  options.screenshotPath = outputPath("runner-last.png");
  std::string early = outputPath("runner-frame1.png");
  // Frames count from 0 and the shot is taken after the drawing, so frame 1 is the second one,
  // with red at 2 * 40 = 80.
  desktop::RunnerScript script = scriptOf("1 screenshot " + early + "\n");
  QuarterApp app;
  Runner runner(options, script, app);
  ASSERT_EQ(runner.run(), 0);
  EXPECT_TRUE(runner.hasGl());
  EXPECT_TRUE(app.launched.hasGl);
  EXPECT_EQ(app.frames, 4);

  Png last = readPng(options.screenshotPath);
  ASSERT_EQ(last.width, 1136);
  ASSERT_EQ(last.height, 640);
  expectPixel(last, 0, 0, {160, 0, 255, 255});
  // Rows 479 and 480 lie on either side of the edge: the green quarter is 640 / 4 = 160 rows high,
  // so it starts at 640 - 160 = 480. Both corners are checked to cover the full width.
  expectPixel(last, 1135, 479, {160, 0, 255, 255});
  expectPixel(last, 0, 480, {0, 255, 0, 255});
  expectPixel(last, 1135, 639, {0, 255, 0, 255});

  Png second = readPng(early);
  ASSERT_EQ(second.width, 1136);
  expectPixel(second, 10, 10, {80, 0, 255, 255});
}

}  // namespace
