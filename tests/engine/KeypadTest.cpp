/*
 * Checks how back and menu key presses travel from the driver through the keypad dispatcher to
 * plain delegates and to layers. Handlers and panels append to one shared list of calls, which
 * each test compares with the expected order. The cases cover handlers added or removed in the
 * middle of a press, a scene change in which the leaving scene clears the touch registrations, and
 * a panel that removes itself from inside its own callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeypadDelegate.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::KeypadDispatcher;

// Shared by all handlers and panels so that their relative order shows; SetUp empties it, as it
// outlives a single test.
std::vector<std::string> s_calls;

struct Handler : engine::KeypadDelegate {
  explicit Handler(const char* n) : name(n) {}
  void keyBackClicked() override {
    s_calls.push_back(name);
    // Runs after the name is recorded, so a handler that changes the dispatcher still shows up in
    // the list first.
    if (onBack) onBack();
  }
  void keyMenuClicked() override { s_calls.push_back(name + " menu"); }
  std::string name;
  std::function<void()> onBack;
};

class KeypadTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_calls.clear();
  }
  KeypadDispatcher* keypad() { return director()->getKeypadDispatcher(); }
};

TEST_F(KeypadTest, BackKeyReachesEveryHandlerInRegistrationOrder) {
  Handler host("host"), panelA("A"), panelB("B");
  keypad()->addDelegate(&host);
  keypad()->addDelegate(&panelA);
  keypad()->addDelegate(&panelB);
  keypad()->addDelegate(&panelA);  // a second add is ignored
  driver.backKey();
  driver.menuKey();
  EXPECT_EQ(s_calls, (std::vector<std::string>{"host", "A", "B", "host menu", "A menu", "B menu"}));
  // The handlers live on the stack, so they must leave the dispatcher before the test returns.
  for (Handler* h : {&host, &panelA, &panelB}) keypad()->removeDelegate(h);
}

TEST_F(KeypadTest, ChangesDuringAPressFollowTheSnapshot) {
  Handler host("host"), panelA("A"), panelB("B"), alert("alert");
  // The host's handler opens an alert (it waits for the next press) and closes
  // the top panel (its handler is not called in this press).
  host.onBack = [&] {
    keypad()->addDelegate(&alert);
    keypad()->removeDelegate(&panelB);
    host.onBack = nullptr;
  };
  keypad()->addDelegate(&host);
  keypad()->addDelegate(&panelA);
  keypad()->addDelegate(&panelB);
  driver.backKey();
  // The press began with host, A and B. The host's handler removed B before its turn, so B is
  // skipped, and the alert added meanwhile is not called yet.
  EXPECT_EQ(s_calls, (std::vector<std::string>{"host", "A"}));
  s_calls.clear();
  driver.backKey();
  // The host's hook is cleared by now, so this press only records. The alert comes last because it
  // was registered last.
  EXPECT_EQ(s_calls, (std::vector<std::string>{"host", "A", "alert"}));

  enginetest::LogCapture log;
  keypad()->removeDelegate(&panelB);  // removed twice
  EXPECT_EQ(log.count("not registered", engine::LogLevel::Warning), 1u);
  // B is left out here since it is already unregistered; another removal would log one more
  // warning.
  for (Handler* h : {&host, &panelA, &alert}) keypad()->removeDelegate(h);
}

// A scene whose exit removes every touch registration, as leaving scenes do.
class LeavingScene : public engine::Scene {
 public:
  static LeavingScene* create() { return engine::createRef<LeavingScene>(); }
  void onExit() override {
    engine::Director::getInstance()->getTouchDispatcher()->removeAllDelegates();
    Scene::onExit();
  }
};

class Panel : public engine::Layer {
 public:
  static Panel* create(const char* name) { return enginetest::named<Panel>(name); }
  bool onTouchBegan(engine::Touch*) override {
    s_calls.push_back(getDebugName() + " touched");
    return true;
  }
  void keyBackClicked() override { s_calls.push_back(getDebugName() + " back"); }
};

// Touch and keys are switched on before the panel joins the scene, so it registers when the scene
// starts running. One-by-one mode delivers the single-touch onTouchBegan that Panel overrides.
Panel* addPanel(engine::Node* scene, const char* name) {
  Panel* p = Panel::create(name);
  p->setTouchMode(engine::TouchMode::OneByOne);
  p->setTouchEnabled(true);
  p->setKeypadEnabled(true);
  scene->addChild(p);
  return p;
}

TEST_F(KeypadTest, NewScenesLayersSurviveTheOldScenesRemoveAll) {
  LeavingScene* old = LeavingScene::create();
  addPanel(old, "old");
  director()->replaceScene(old);
  frames(1);
  driver.tap(engine::Point(5, 5));
  driver.backKey();
  EXPECT_EQ(s_calls, (std::vector<std::string>{"old touched", "old back"}));

  s_calls.clear();
  engine::Scene* next = engine::Scene::create();
  addPanel(next, "new");
  enginetest::LogCapture log;
  director()->replaceScene(next);
  frames(1);
  driver.tap(engine::Point(5, 5));
  driver.backKey();
  // One tap and one key press give exactly one entry each: the old panel no longer hears anything,
  // and the old scene's removeAllDelegates has not taken the new panel's registration with it.
  EXPECT_EQ(s_calls, (std::vector<std::string>{"new touched", "new back"}));
  EXPECT_EQ(log.count("", engine::LogLevel::Warning), 0u);  // the old layers' own removals stay quiet
}

// A panel that closes itself on the back key, as modal panels do.
class ClosingPanel : public engine::Layer {
 public:
  static ClosingPanel* create() { return engine::createRef<ClosingPanel>(); }
  void keyBackClicked() override {
    removeFromParent();
    setTag(9);  // AddressSanitizer: still alive until the call returns
    // Leaving the parent ends the registration but keeps the enabled flag set, so "closed" needs
    // both conditions to hold.
    s_calls.push_back(isKeypadEnabled() && !isRegisteredForKeypad() ? "closed" : "open");
  }
};

TEST_F(KeypadTest, PanelClosingItselfOnTheBackKeyLivesThroughTheCall) {
  ClosingPanel* panel = ClosingPanel::create();
  panel->setKeypadEnabled(true);
  scene->addChild(panel);
  frames(1);  // the parent holds the only reference
  driver.backKey();
  driver.backKey();
  // Two presses, one entry: the first removed the panel, so the second finds no delegate.
  EXPECT_EQ(s_calls, (std::vector<std::string>{"closed"}));
  EXPECT_EQ(keypad()->getDelegateCount(), 0u);
}

}  // namespace
