/*
 * Opens and closes stacked panels on a recording host and checks the overlay, the visible
 * containers, the stack, the order of notifications and the moment each panel is freed. Panels and
 * host write into one event log, while panel destructors count into a map by name. A frame driver
 * moves the clock, since shrinking containers and the release of closed panels need frames to
 * finish. ModuleUI keeps its state in statics, so the fixture creates it before naming a host and
 * destroys it after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "framework/ScreenProfile.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"
#include "ui/DarkFrame.h"
#include "ui/ModuleUI.h"
#include "ui/StateEnableModuleUI.h"

namespace {

using Corvale::ModuleUI;

// What the host and the panels were told, in order: "host:off", "A:show", "A:on" ...
using EventLog = std::vector<std::string>;

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

// Stands in for a scene layer under the panels. It logs when its touch is switched on or off, and
// keeps apart the touches it had to handle itself.
class RecordingHost : public Corvale::StateEnableModuleUI {
 public:
  // The log pointer is set after construction, so it must be in place before ModuleUI gets the
  // host and starts calling it.
  static RecordingHost* create(EventLog* log) {
    RecordingHost* host = engine::createRef<RecordingHost>();
    host->m_log = log;
    return host;
  }
  void enableLayerTouch() override { m_log->push_back("host:on"); }
  void disableLayerTouch() override { m_log->push_back("host:off"); }
  // What the scene's own back-key handler saw: the open panels.
  void keyBackClicked() override { backKeySaw.push_back(ModuleUI::getWaitingStack().size()); }
  // Claims the touch in both cases, but counts it only when passTouchEvent reports that no panel
  // took it.
  bool onTouchBegan(engine::Touch* touch) override {
    if (passTouchEvent(touch)) return true;
    ++ownTouches;
    return true;
  }

  std::vector<size_t> backKeySaw;
  int ownTouches = 0;

 private:
  EventLog* m_log = nullptr;
};

// Logs each call as its name plus an event, which makes the order between panels and host visible.
// The log and the map belong to the test and must outlive the panel.
class TestPanel : public ModuleUI {
 public:
  // Allocated as callers do: one reference of its own, not autoreleased.
  static TestPanel* make(const std::string& name, EventLog* log, std::map<std::string, int>* freed) {
    TestPanel* panel = new TestPanel();
    panel->init();
    panel->setDebugName(name.c_str());
    panel->m_log = log;
    panel->m_freed = freed;
    return panel;
  }
  // The name is still readable here because the base part is destroyed only after this body has
  // run.
  ~TestPanel() override { ++(*m_freed)[getDebugName()]; }
  void enableUItouch(bool enabled) override { m_log->push_back(getDebugName() + (enabled ? ":on" : ":off")); }
  void onFinishAdd() override { m_log->push_back(getDebugName() + ":show"); }
  // Counts the touch but does not claim it, so it gets no later events of that touch.
  bool onTouchBegan(engine::Touch*) override {
    ++touches;
    return false;
  }

  int touches = 0;

 private:
  EventLog* m_log = nullptr;
  std::map<std::string, int>* m_freed = nullptr;
};

class ModuleUITest : public ::testing::Test {
 protected:
  // ModuleUI::create comes before setParentLayer, which works on the shared state, and the
  // driver's scene has to exist before a host can be added to it.
  void SetUp() override {
    scene = driver.start();
    setScreenProfileByFrame();
    ModuleUI::create();
    host = addHost();
    ModuleUI::setParentLayer(host);
  }
  // ModuleUI lets go of its panels first; after that the fixture gives back the one reference it
  // kept for each persistent panel.
  void TearDown() override {
    ModuleUI::destroy();
    for (auto& kept : persistent) kept.second->release();
  }

  RecordingHost* addHost() {
    RecordingHost* h = RecordingHost::create(&log);
    scene->addChild(h);
    return h;
  }

  // A new panel, or the persistent one (named "P..."), which keeps its own
  // reference and gives one more for every opening, as the shop does.
  TestPanel* panel(const std::string& name) {
    if (name[0] != 'P') return TestPanel::make(name, &log, &freed);
    // The lookup inserts a null pointer for a new name, so the first request makes the panel and
    // later ones find it.
    TestPanel*& kept = persistent[name];
    if (kept == nullptr) kept = TestPanel::make(name, &log, &freed);
    // After the first opening the panel has two references, one kept here and one that closing it
    // uses up. Without this retain a close would free a panel that the map still points to.
    kept->retain();
    return kept;
  }

  // Turns seconds into whole frames at 60 a second, rounded to the nearest: 0.2 gives 12 frames
  // and 0.05 gives 3.
  void wait(float seconds) { driver.frames(static_cast<int>(seconds * 60 + 0.5f)); }

  // "overlay | the host's containers | the stack": the overlay "on" or "off"
  // with its opacity; each container on the host by its panel, in brackets
  // when invisible or empty.
  std::string state() const {
    const engine::Sprite* dark = ModuleUI::getDarkFrame();
    // Compares with the current host, so an overlay that hangs nowhere or on another layer reads
    // "off".
    std::string out = std::string(dark->getParent() == host ? "on" : "off") + "@" +
                      std::to_string(static_cast<int>(dark->getOpacity())) + " |";
    std::vector<std::string> shown;
    for (engine::Node* child : host->getChildren()) {
      // The overlay is a child of the host too, and has its own place in the text.
      if (child == dark) continue;
      std::string names;
      for (engine::Node* p : child->getChildren()) names += p->getDebugName();
      // A visible container with panel A reads "A", an invisible one "(A)", and one left without a
      // panel "()".
      shown.push_back(child->isVisible() && !names.empty() ? names : "(" + names + ")");
    }
    out += " " + (shown.empty() ? "-" : joined(shown)) + " |";
    std::vector<std::string> stack;
    for (ModuleUI* p : ModuleUI::getWaitingStack()) stack.push_back(p->getDebugName());
    return out + " " + (stack.empty() ? "-" : joined(stack));
  }

  // Before the driver, whose scenes free the panels they still hold.
  EventLog log;
  std::map<std::string, int> freed;
  std::map<std::string, TestPanel*> persistent;
  enginetest::FrameDriver driver;
  engine::Scene* scene = nullptr;
  RecordingHost* host = nullptr;
};

// One step of a sequence: "+A" opens A hiding the panel below, "~A" opens it
// keeping the panel below visible, "-" closes the top panel; then the clock
// runs for `wait` seconds. `state` and `events` are what follows.
struct Step {
  // An empty action opens and closes nothing and only lets the time pass.
  const char* action;
  float wait;
  const char* state;
  const char* events;
};

// Sequences run one after another on the same host, so each has to end with no panel open.
struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

TEST_F(ModuleUITest, OpenAndCloseSequences) {
  // An opacity of 220 means that an opening set it, 17 that it kept the marker set just before. In
  // the fourth sequence, closing C shows B again because C had hidden it ("B:show"), while closing
  // B only turns A's touch back on ("A:on"), since A had stayed visible.
  const Sequence sequences[] = {
      {"two hiding panels",
       {{"+A", 0.2f, "on@220 | A | A", "host:off A:show"},
        {"+B", 0.2f, "on@17 | B | A B", "B:show"},
        {"-", 0.2f, "on@17 | A | A", "A:show"},
        {"-", 0.2f, "off@17 | - | -", "host:on"}}},
      {"one panel over a visible one",
       {{"+A", 0.2f, "on@220 | A | A", "host:off A:show"},
        {"~B", 0.2f, "on@220 | A B | A B", "A:off host:off B:show"},
        {"-", 0.2f, "on@220 | A | A", "A:on"},
        {"-", 0.2f, "off@220 | - | -", "host:on"}}},
      {"a visible panel alone has no overlay",
       {{"~A", 0.2f, "off@220 | A | A", "host:off A:show"}, {"-", 0.2f, "off@220 | - | -", "host:on"}}},
      {"no panel is shown that was never hidden",
       {{"+A", 0.2f, "on@220 | A | A", "host:off A:show"},
        {"~B", 0.2f, "on@220 | A B | A B", "A:off host:off B:show"},
        {"+C", 0.2f, "on@17 | A C | A B C", "C:show"},
        {"-", 0.2f, "on@17 | A B | A B", "B:show"},
        {"-", 0.2f, "on@17 | A | A", "A:on"},
        {"-", 0.2f, "off@17 | - | -", "host:on"}}},
      {"the panel above closes while the one below still shrinks",
       {{"+A", 0.2f, "on@220 | A | A", "host:off A:show"},
        {"+B", 0.05f, "on@17 | A B | A B", "B:show"},
        {"-", 0.2f, "on@17 | A | A", "A:show"},
        {"-", 0.2f, "off@17 | - | -", "host:on"}}},
      {"a persistent panel opened again while it still shrinks",
       {{"+P", 0.2f, "on@220 | P | P", "host:off P:show"},
        {"-", 0.05f, "off@220 | P | -", "host:on"},
        {"+P", 0.2f, "on@220 | P | P", "host:off P:show"},
        {"", 0.2f, "on@220 | P | P", ""},
        {"-", 0.2f, "off@220 | - | -", "host:on"}}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    std::map<std::string, int> opened;
    for (const Step& step : sequence.steps) {
      SCOPED_TRACE(step.action);
      // Cleared for every step, so the expected events are those of this action and its wait
      // alone.
      log.clear();
      const std::string action = step.action;
      if (action == "-") {
        ModuleUI::popWindow(true);
      } else if (!action.empty()) {
        ModuleUI::getDarkFrame()->setOpacity(17);  // shows which openings set it
        ModuleUI::addModuleUI(panel(action.substr(1)), action[0] == '+');
        // Counts openings by name without the sign: "+P" twice in a sequence gives 2 for "P".
        ++opened[action.substr(1)];
      }
      wait(step.wait);
      EXPECT_EQ(state(), step.state);
      EXPECT_EQ(joined(log), step.events);
    }
    // Every closed panel went exactly once; a persistent one lives on.
    for (const auto& entry : opened) {
      // Looking up a name that was never freed yields 0, so a leaked panel fails the comparison
      // here.
      EXPECT_EQ(freed[entry.first], entry.first[0] == 'P' ? 0 : entry.second) << entry.first;
    }
    // The next sequence uses the same names again and must count from zero.
    freed.clear();
  }
}

TEST_F(ModuleUITest, AClosedPanelGoesOnTheFrameAfterItsClose) {
  ModuleUI::addModuleUI(panel("A"), true);
  wait(0.2f);
  ModuleUI::popWindow(false);
  // A close without animation only lists the panel for removal; the release comes with the next
  // frame, so code still running inside the panel keeps a live object.
  EXPECT_EQ(freed["A"], 0) << "not during the call that closed it";
  EXPECT_EQ(ModuleUI::getShouldRemoveArray().size(), 1u);
  driver.frames(1);
  EXPECT_EQ(freed["A"], 1);
  EXPECT_TRUE(ModuleUI::getShouldRemoveArray().empty());

  // Animated: listed once at the close, alive while it shrinks, freed once.
  ModuleUI::addModuleUI(panel("B"), true);
  wait(0.2f);
  ModuleUI::popWindow(true);
  const std::vector<ModuleUI*>& listed = ModuleUI::getShouldRemoveArray();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]->getDebugName(), "B");
  // This frame empties the list, but B's container still has a reference until the shrink is over.
  driver.frames(1);
  EXPECT_TRUE(ModuleUI::getShouldRemoveArray().empty());
  EXPECT_EQ(freed["B"], 0) << "its container holds it while it shrinks";
  wait(0.2f);
  EXPECT_TRUE(ModuleUI::getShouldRemoveArray().empty()) << "the shrink's end lists it no second time";
  EXPECT_EQ(freed["B"], 1);
  EXPECT_EQ(state(), "off@220 | - | -");
}

TEST_F(ModuleUITest, ClearingAllWindowsDuringAShrinkReleasesEveryPanel) {
  ModuleUI::addModuleUI(panel("A"), true);
  wait(0.2f);
  ModuleUI::addModuleUI(panel("B"), true);
  wait(0.05f);  // A shrinks away
  // Three frames into A's shrink, B is open and A is hidden under it. Clearing empties the stack
  // and takes the overlay off at once, yet both containers stay on the host.
  ModuleUI::clearAllWindow();
  EXPECT_FALSE(ModuleUI::hasUI());
  EXPECT_EQ(ModuleUI::getDarkFrame()->getParent(), nullptr);
  EXPECT_EQ(freed["A"] + freed["B"], 0) << "both are still on the host";
  wait(0.2f);
  EXPECT_EQ(freed["A"], 1) << "gone with the end of its shrink";
  // B's container stays with the host until the host goes.
  host->removeFromParent();
  host = nullptr;
  driver.frames(1);
  EXPECT_EQ(freed["B"], 1);
}

TEST_F(ModuleUITest, ANewHostClosesEveryPanelTheSameHostNone) {
  ModuleUI::addModuleUI(panel("A"), true);
  ModuleUI::addModuleUI(panel("B"), false);
  wait(0.2f);
  // Naming the host that is already set changes nothing: both panels stay open and the overlay
  // stays where it is.
  ModuleUI::setParentLayer(host);
  EXPECT_EQ(ModuleUI::getWaitingStack().size(), 2u);
  EXPECT_EQ(ModuleUI::getDarkFrame()->getParent(), host);

  ModuleUI::popWindow(true);  // B shrinks while the host changes
  RecordingHost* next = addHost();
  // A different host closes whatever is still open, here A, while B is already closing. The
  // overlay comes off the old host in the same call, but neither panel is freed during it.
  ModuleUI::setParentLayer(next);
  EXPECT_FALSE(ModuleUI::hasUI());
  EXPECT_EQ(ModuleUI::getParentLayer(), next);
  EXPECT_EQ(ModuleUI::getDarkFrame()->getParent(), nullptr);
  EXPECT_EQ(freed["A"] + freed["B"], 0) << "not during the call";
  host->removeFromParent();  // the old scene goes with its containers
  host = next;
  wait(0.2f);
  EXPECT_EQ(freed["A"], 1);
  EXPECT_EQ(freed["B"], 1);

  // Opening a panel on the new host shows that nothing from the old one is left on the stack or on
  // screen.
  ModuleUI::addModuleUI(panel("C"), true);
  wait(0.2f);
  EXPECT_EQ(state(), "on@220 | C | C");
}

TEST_F(ModuleUITest, WithoutAHostPanelsMoveOnTheStackUnseen) {
  ModuleUI::setParentLayer(nullptr);
  // Drops whatever the change of host may have logged, so the text compared below starts with the
  // first opening.
  log.clear();
  enginetest::LogCapture warnings(engine::LogLevel::Warning);
  TestPanel* a = panel("A");
  ModuleUI::addModuleUI(a, true);
  ModuleUI::addModuleUI(panel("B"), true);  // a later hide of A
  wait(0.2f);
  EXPECT_EQ(a->getContainer(), nullptr);
  EXPECT_EQ(a->getParent(), nullptr);
  // Two openings have been made by now, but the warning came only once.
  EXPECT_EQ(warnings.count("no host"), 1u);
  ModuleUI::popWindow(true);
  ModuleUI::popWindow(false);
  ModuleUI::popWindow(true);  // nothing left
  ModuleUI::addModuleUI(panel("C"), true);
  ModuleUI::clearAllWindow();
  EXPECT_FALSE(ModuleUI::hasUI());
  // The second "A:show" comes from closing B: the stack still tells the panel below that it is
  // back, even with nothing on screen.
  EXPECT_EQ(joined(log), "A:show B:show A:show C:show");
  // Clearing frees C without a frame passing, whereas A and B, closed one by one, stay listed
  // until a host is set.
  EXPECT_EQ(freed["C"], 1) << "cleared at once";
  wait(0.2f);
  EXPECT_EQ(freed["A"] + freed["B"], 0) << "closed panels wait for the next host";
  ModuleUI::setParentLayer(host);
  EXPECT_EQ(freed["A"], 1);
  EXPECT_EQ(freed["B"], 1);
}

TEST_F(ModuleUITest, OneBackKeyPressClosesTheTopPanelOnly) {
  host->setKeypadEnabled(true);
  ModuleUI::addModuleUI(panel("A"), true);
  ModuleUI::addModuleUI(panel("B"), true);
  ModuleUI::addModuleUI(panel("C"), true);
  wait(0.2f);
  // Every open panel hears the key; B, the top once C has gone, must not act.
  driver.backKey();
  // The braces make a vector with the single value 3: the host's handler ran once and at that time
  // all three panels were still open.
  EXPECT_EQ(host->backKeySaw, std::vector<size_t>{3}) << "the scene's handler comes first";
  wait(0.2f);
  EXPECT_EQ(state(), "on@220 | B | A B");
  // Two presses with no wait between them close B and then A, so a second press does not depend on
  // the first shrink having ended.
  driver.backKey();
  driver.backKey();
  wait(0.2f);
  EXPECT_EQ(state(), "off@220 | - | -");
  driver.backKey();  // no panel: nothing

  ModuleUI::addModuleUI(panel("D"), true);
  // With the back key switched off, D stays on the stack; switched on again, the next press closes
  // it.
  ModuleUI::setEnableKeyBack(false);
  driver.backKey();
  EXPECT_EQ(ModuleUI::getWaitingStack().size(), 1u);
  ModuleUI::setEnableKeyBack(true);
  driver.backKey();
  EXPECT_FALSE(ModuleUI::hasUI());
}

TEST_F(ModuleUITest, TouchesGoToTheTopPanelNeverToTheScene) {
  // Both settings are needed for the host to get touches one at a time in onTouchBegan.
  host->setTouchEnabled(true);
  host->setTouchMode(engine::TouchMode::OneByOne);
  TestPanel* a = panel("A");
  ModuleUI::addModuleUI(a, true);
  wait(0.2f);
  driver.tap(engine::Point(100, 100));
  EXPECT_EQ(a->touches, 1);
  // The panel returned false from onTouchBegan, and still the host did not count the touch as its
  // own.
  EXPECT_EQ(host->ownTouches, 0);
  ModuleUI::popWindow(true);
  wait(0.2f);
  driver.tap(engine::Point(100, 100));
  EXPECT_EQ(host->ownTouches, 1);
}

TEST(DarkFrameTest, CoversTheDesignScreenWhateverThePictureSize) {
  enginetest::FrameDriver driver;
  driver.start();
  setScreenProfileByFrame();
  testsupport::ScratchDirectory dir;
  std::filesystem::create_directories(dir.file("Background"));
  // Four bytes for each of the 50 by 20 pixels, 4000 in all.
  const std::vector<uint8_t> black(50 * 20 * 4, 0);
  ASSERT_TRUE(engine::PngWriter::write(dir.file("Background/dark.png"), 50, 20, black.data()));
  // Has to be set before DarkFrame::create, which looks for the picture in the scratch directory.
  engine::FileUtils::getInstance()->setSearchPath(dir.path());

  engine::Sprite* dark = DarkFrame::create();
  ASSERT_NE(dark, nullptr);
  // The content size stays that of the picture, so the full cover checked below comes from
  // scaling.
  EXPECT_EQ(dark->getContentSize().width, 50);
  EXPECT_EQ(dark->getOpacity(), 200);
  const engine::Rect box = dark->boundingBox();
  EXPECT_FLOAT_EQ(box.origin.x, 0);
  EXPECT_FLOAT_EQ(box.origin.y, 0);
  EXPECT_FLOAT_EQ(box.size.width, phoneSize.width);
  EXPECT_FLOAT_EQ(box.size.height, phoneSize.height);

  // The panels' overlay turns for the sideways screen and back by half a turn.
  ModuleUI::create();
  // Sideways, the centre is given with width and height swapped, and the overlay is turned by -90
  // degrees.
  ModuleUI::setSP(true);
  EXPECT_EQ(ModuleUI::getDarkFrame()->getRotation(), -90);
  EXPECT_EQ(ModuleUI::getDarkFrame()->getPosition(),
            engine::Point(phoneSize.height / 2, phoneSize.width / 2));
  // Going back gives 180 degrees, not 0, with the centre in the usual order of width and height.
  ModuleUI::setSP(false);
  EXPECT_EQ(ModuleUI::getDarkFrame()->getRotation(), 180);
  EXPECT_EQ(ModuleUI::getDarkFrame()->getPosition(),
            engine::Point(phoneSize.width / 2, phoneSize.height / 2));
  ModuleUI::destroy();
  // Drops the shared instance together with its search path, which points into this test's scratch
  // directory.
  engine::FileUtils::destroyInstance();
}

}  // namespace
