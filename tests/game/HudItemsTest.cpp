/*
 * Runs the in-game HUD over a fake world that has no board, and checks item buttons, purchase
 * boards, cool-downs, the boss button, the low time warning, goal slots and record read-outs. The
 * fixture prepares sounds, the player record and a running scene; hud() then builds a frame on a
 * new fake world, adds it to the scene and makes it a listener of the record. Tests act through
 * taps, clicks or hand-fed time steps. They read the outcome from the record, the fake world's
 * call string and the shared audio record, which has to be cleared just before the action being
 * measured.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "framework/ScreenProfile.h"
#include "game/data/BuffManager.h"
#include "game/modes/DoubleGameFrame.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/UIBossSkillButton.h"
#include "game/play/UINormalSkillButton.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "ui/CVMenu.h"
#include "ui/ClipLayer.h"
#include "ui/CoolDownProgreesTimer.h"

namespace {

using namespace Corvale;

// A world that answers the HUD's questions as told and records the item
// operations called, without a board.
class FakeWorld : public GameWorld {
 public:
  // The level type is set directly because no level is loaded; GameFrame::create chooses the HUD
  // by it.
  explicit FakeWorld(LevelInfo::LevelType type) {
    m_levelType = type;
    m_worldSize = engine::Size(1136, 240);
  }
  // One flag answers both questions and is also the result of each operation, so a world that
  // refuses is consistent in all its replies.
  bool canUseEye() const override { return takes; }
  bool canClean() const override { return takes; }
  bool eyeSkillItemDown() override { return called("eye"); }
  bool timeSkillItemDown() override { return called("clock"); }
  bool cleanSkillItemDown() override { return called("broom"); }

  bool takes = true;  // a right picture without hint, something to sweep
  // Names in call order, separated by single spaces; empty as long as the HUD has used nothing.
  std::string calls;

 private:
  // Notes the name even when the world does not take the item, so an operation that failed can be
  // told from one that was never called.
  bool called(const char* name) {
    calls += calls.empty() ? name : std::string(" ") + name;
    return takes;
  }
};

// Claims every touch at the board scroller's priority.
struct TouchRecorder : engine::TouchDelegate {
  int began = 0;
  bool onTouchBegan(engine::Touch*) override { return ++began, true; }
};

// The HUD of a fake world in a running scene, over the recording audio
// backend with the sounds the item buttons and their board play.
class HudItemsTest : public gametest::RecordFixture {
 protected:
  // The ids have to match the files written in SetUp: id 505 is loaded from sounds/s505.wav, and
  // soundIds() reads the number back from that name.
  static constexpr int kSounds[] = {0, 505, 508, 515, 525, 526, 528, 700};

  void SetUp() override {
    // The base fixture comes first, since the steps below use its sound folder and record.
    RecordFixture::SetUp();
    setWideScreenSizeResource();
    writeSounds({"sounds/s0.wav", "sounds/s505.wav", "sounds/s508.wav", "sounds/s515.wav", "sounds/s525.wav",
                 "sounds/s526.wav", "sounds/s528.wav", "sounds/s700.wav"});
    AudioEngine* audio = AudioEngine::create();
    // Loading follows writeSounds because the files have to exist by then.
    for (int id : kSounds) audio->loadSound("sounds/s" + std::to_string(id) + ".wav", id);
    BuffManager::init();
    ModuleUI::create();
    host.addAnalytics();
    // A new player's record holds some of each item; these tests start empty.
    PlayerRecord& r = record();
    // 500 coins pay for any one quick buy made here (240, 360 or 120), and a count of 0 makes a
    // click open the board instead of using an item.
    r.coins = 500;
    r.eyeNum = r.timeNum = r.cleanNum = 0;
    // The big level is static and outlives the test, so TearDown puts it back to -1.
    GameWorld::m_bigLevelID = 1;
    scene = driver.start();
  }
  // The order matters: the record drops its listeners, then the scene lets go of the frames, and
  // only after that are the worlds behind those frames released.
  void TearDown() override {
    for (GameFrame* frame : listeners) record().removeDelegate(frame);
    scene->removeAllChildrenWithCleanup(true);
    for (FakeWorld* world : worlds) world->release();
    GameWorld::m_bigLevelID = -1;
    RecordFixture::TearDown();
  }

  // The fake is made with new and kept in the list until TearDown releases it, so a test that
  // loops over cases can make several.
  FakeWorld* fakeWorld(LevelInfo::LevelType type = 0) {
    worlds.push_back(new FakeWorld(type));
    return worlds.back();
  }
  // The HUD of a new fake world, running, listening to the record.
  GameFrame* hud(LevelInfo::LevelType type = 0) {
    // Set before the HUD is made, so this is the newest fake even when create returns null, as for
    // level types 7 and 8; nothing is then added to the scene or the record.
    world = fakeWorld(type);
    GameFrame* frame = GameFrame::create(world);
    if (frame == nullptr) return nullptr;
    scene->addChild(frame);
    record().addDelegate(frame);
    listeners.push_back(frame);
    return frame;
  }
  // Takes a HUD out between the cases of one test. The record lets go of it first, because leaving
  // the scene may destroy the frame, and a later record change must not reach it.
  void forgetHud(GameFrame* frame) {
    record().removeDelegate(frame);
    frame->removeFromParentAndCleanup(true);
  }
  // The board of an empty button, shown and grown to its full size.
  UIBuyBoardItem* openBoard(UINormalSkillButton* button) {
    // Opens the board only while the button's count is 0; with items left the click would use one.
    button->onClick();
    // The board starts at a tenth of its size, and tapBoard computes its point from the size on
    // screen, so the grow has to be over.
    driver.frames(20);
    return button->getBuyBoard();
  }
  // High on the board, clear of the button below it.
  void tapBoard(UIBuyBoardItem* board) {
    // The point is chosen in the board's own coordinates and then turned into world space, so it
    // holds wherever the button stands: half the width, three quarters of the height.
    const engine::Size size = board->getBoard()->getContentSize();
    driver.tap(board->getBoard()->convertToWorldSpace(engine::Point(size.width / 2, size.height * 3 / 4)));
    driver.frames(3);
  }
  // The sound ids played since the record was last cleared.
  std::vector<int> soundIds() {
    std::vector<int> ids;
    for (const std::string& file : playedFiles()) {
      // The last "/s" is needed because the folder name starts with s as well. For
      // ".../sounds/s505.wav" the number begins two characters on, and atoi stops at the dot,
      // giving 505.
      const size_t at = file.rfind("/s");
      ids.push_back(std::atoi(file.c_str() + at + 2));
    }
    return ids;
  }
  // Call this right before the measured action, or sounds from opening a board or from earlier
  // steps are counted too.
  static void clearSounds() { testsupport::sharedAudioRecord().clearCalls(); }
  // The backend calls of one operation ("playEffect", "stopEffect") on sound 515.
  static int warningCalls(const std::string& operation, bool looped = false) {
    // The loop flag has to match as well: starts of the warning are counted with looped true,
    // stops with the default false.
    int n = 0;
    for (const engine::AudioCall& call : testsupport::sharedAudioRecord().calls())
      n += call.operation == operation && call.file == "sounds/s515.wav" && call.loop == looped ? 1 : 0;
    return n;
  }
  // A plain picture beside the sounds, found through the search path.
  void writePicture(const std::string& path, int width, int height) {
    const std::string file = RecordFixture::sounds.file(path.c_str());
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // Four bytes a pixel, all 200, so 128 by 84 takes 43008 bytes. The tests look at which file a
    // texture came from, not at its colours.
    const std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 200);
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(engine::PngWriter::write(file, width, height, rgba.data()));
  }
  // A null node, a node that is no sprite and a sprite without a texture all give an empty path,
  // so a missing picture shows as a failed comparison and not as a crash.
  static std::string pictureOf(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getPath() : "";
  }

  enginetest::FrameDriver driver;
  engine::Scene* scene = nullptr;
  FakeWorld* world = nullptr;
  std::vector<FakeWorld*> worlds;
  std::vector<GameFrame*> listeners;
};

TEST_F(HudItemsTest, GameFrameCreateGivesTheSinglePlayerHudForEveryOnePlayerLevelType) {
  for (int type : {0, 1, 2, 3, 4, 5, 6, 1000}) {
    GameFrame* frame = hud(type);
    EXPECT_NE(dynamic_cast<SingleGameFrame*>(frame), nullptr) << type;
    if (frame != nullptr) forgetHud(frame);
  }
  // The capture starts after the accepted types, so the two lines counted belong to 7 and 8, one
  // each.
  enginetest::LogCapture log;
  for (int type : {7, 8}) EXPECT_EQ(hud(type), nullptr) << type;
  EXPECT_EQ(log.count("no HUD for level type"), 2u);
}

TEST_F(HudItemsTest, AQuickBuyChargesOnlyForAUseTheWorldTakes) {
  // Set before any hud() call, so that the boards it builds have the HUD as their listener.
  host.onlineParams["FastBuy"] = "1";
  struct Case {
    const char* name;
    int item;
    bool worldTakes;
    unsigned coins;
    unsigned coinsAfter;
    const char* calls;
    std::vector<int> sounds;  // after the board's own 700
    // Whether a window is open after the tap.
    bool notice;
  };
  // The eye costs 240, the clock 360 and the broom 120, so 500 becomes 260, 140 or 380. Every
  // refusal leaves both the coins and the call string untouched, which means the world is asked
  // and the price checked before anything is paid or used. A refused broom opens a window where
  // the other refusals play 508.
  const Case cases[] = {
      {"eye used", ITEM_EYE, true, 500, 260, "eye", {505}, false},
      {"eye without a picture to show", ITEM_EYE, false, 500, 500, "", {508}, false},
      {"broom used", ITEM_CLEAN, true, 500, 380, "broom", {526}, false},
      {"broom with nothing to sweep", ITEM_CLEAN, false, 500, 500, "", {}, true},
      {"clock too dear", ITEM_TIME, true, 100, 100, "", {508}, false},
      {"clock used", ITEM_TIME, true, 500, 140, "clock", {525}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Writing the fields directly tells no listener, so they are set before the HUD that reads
    // them is made.
    PlayerRecord& r = record();
    r.coins = c.coins;
    r.eyeNum = r.timeNum = r.cleanNum = 0;
    GameFrame* frame = hud();
    ASSERT_NE(frame, nullptr);
    // hud() has just made a new world whose flag starts true, so the case's answer goes in here,
    // before the tap.
    world->takes = c.worldTakes;
    UINormalSkillButton* button = frame->getSkillButton(c.item);
    ASSERT_NE(button, nullptr);
    UIBuyBoardItem* board = openBoard(button);
    ASSERT_EQ(board->getListener(), frame);
    clearSounds();
    tapBoard(board);
    EXPECT_EQ(r.coins, c.coinsAfter);
    EXPECT_EQ(world->calls, c.calls);
    // The sounds were cleared between opening and tapping, so the list begins with the board's 700
    // and ends with the result's own sound, if it has one.
    std::vector<int> expected{700};
    expected.insert(expected.end(), c.sounds.begin(), c.sounds.end());
    EXPECT_EQ(soundIds(), expected);
    EXPECT_EQ(ModuleUI::hasUI(), c.notice);
    EXPECT_EQ(button->getSkillNumber(), 0) << "a quick buy is used at once";
    EXPECT_FLOAT_EQ(button->getCoolDownLeft(), 0) << "and starts no cool-down";
    EXPECT_EQ(board->getParent(), nullptr) << "the board closes in every case";
    // A window left open by the broom case would make hasUI() true for the cases after it.
    ModuleUI::clearAllWindow();
    forgetHud(frame);
  }
}

// A shop purchase adds to the stock and uses nothing, while a quick buy uses the item at once and
// adds nothing.
TEST_F(HudItemsTest, WithoutQuickBuyTheBoardMakesAShopPurchase) {
  // "FastBuy" 0: the HUD is nobody's listener, and the record's change shows.
  GameFrame* frame = hud();
  ASSERT_NE(frame, nullptr);
  for (int type = 0; type < 3; ++type)
    EXPECT_EQ(frame->getSkillButton(type)->getBuyBoard()->getListener(), nullptr);
  UINormalSkillButton* eye = frame->getSkillButton(ITEM_EYE);
  tapBoard(openBoard(eye));
  // The eye costs 200 here against 240 in a quick buy, so 500 becomes 300. The broom bought
  // further down costs 100 and leaves 200.
  EXPECT_EQ(record().coins, 300u) << "the shop price";
  EXPECT_EQ(record().eyeNum, 1u);
  EXPECT_EQ(eye->getSkillNumber(), 1);
  EXPECT_EQ(world->calls, "");

  // "FastBuy" 1 on a board without listener (the bubble stage's): a shop purchase too.
  host.onlineParams["FastBuy"] = "1";
  UINormalSkillButton* bare = UINormalSkillButton::create(
      ITEM_CLEAN, frame, &GameFrame::onClearDirtSkillBtnClick, nullptr, 0, 30, world);
  ASSERT_NE(bare, nullptr);
  // The tap is sent to a place on the screen, so the button needs a position and a menu in the
  // running scene.
  bare->setPosition(300, 60);
  scene->addChild(CVMenu::createWithItem(bare));
  tapBoard(openBoard(bare));
  EXPECT_EQ(record().coins, 200u);
  EXPECT_EQ(record().cleanNum, 1u);
  EXPECT_EQ(world->calls, "") << "nothing used";
}

TEST_F(HudItemsTest, OnASharedTwoPlayerDeviceTheBoardCallsTheTwoPlayerHud) {
  // GameFrame::create makes no HUD for type 7, so the two-player frame is built by hand and passed
  // both as the click's target and as the board's listener.
  FakeWorld* twoPlayers = fakeWorld(7);
  DoubleGameFrame* shared = new DoubleGameFrame();
  UINormalSkillButton* button = UINormalSkillButton::create(
      ITEM_EYE, static_cast<GameFrame*>(shared), &GameFrame::onEyeSkillBtnClick, shared, 0, 30, twoPlayers);
  ASSERT_NE(button, nullptr);
  // "FastBuy" is unset, which leaves the single-player boards without a listener, yet this board
  // has one.
  EXPECT_EQ(button->getBuyBoard()->getListener(), shared);
  button->setPosition(300, 60);
  scene->addChild(CVMenu::createWithItem(button));
  enginetest::LogCapture log;
  tapBoard(openBoard(button));
  EXPECT_TRUE(log.contains("item type 0"));
  EXPECT_EQ(record().coins, 500u) << "the stand-in buys nothing";
  EXPECT_EQ(record().eyeNum, 0u);
  EXPECT_EQ(twoPlayers->calls, "");
  // The button that points to the shared frame goes first. The frame was made with new and never
  // joined the scene, so the test releases it itself.
  scene->removeAllChildrenWithCleanup(true);
  shared->release();
}

TEST_F(HudItemsTest, ATouchOutsideAShownBoardClosesItAndReachesTheControlsBelow) {
  GameFrame* frame = hud();
  ASSERT_NE(frame, nullptr);
  TouchRecorder below;
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&below, 0, true);
  UIBuyBoardItem* board = openBoard(frame->getSkillButton(ITEM_CLEAN));
  ASSERT_NE(board->getParent(), nullptr);
  clearSounds();
  // This point lies outside the broom's board, so the touch closes it without buying: coins stay
  // at 500 and not even the board's 700 is heard.
  driver.tap(engine::Point(400, 160));
  driver.frames(2);
  EXPECT_EQ(board->getParent(), nullptr);
  EXPECT_EQ(below.began, 1) << "not claimed by the board";
  EXPECT_EQ(record().coins, 500u);
  EXPECT_EQ(soundIds(), std::vector<int>{});
  // The recorder lives on the stack, so the dispatcher has to forget it before it goes out of
  // scope.
  engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(&below);
}

TEST_F(HudItemsTest, APressDuringACoolDownIsRefusedAndTheEndOfOneChimesOnce) {
  // With two eyes, one is left for the second press, so its refusal comes from the cool-down and
  // not from an empty stock.
  record().eyeNum = 2;
  record().itemCoolDown = 2;
  GameFrame* frame = hud();
  ASSERT_NE(frame, nullptr);
  UINormalSkillButton* eye = frame->getSkillButton(ITEM_EYE);
  clearSounds();
  eye->onClick();
  EXPECT_EQ(world->calls, "eye");
  EXPECT_EQ(soundIds(), std::vector<int>{505});
  EXPECT_FLOAT_EQ(eye->getCoolDownLeft(), 2);
  EXPECT_FLOAT_EQ(eye->getCoolDown()->getPercentage(), 0) << "the whole button covered";
  clearSounds();
  eye->onClick();
  EXPECT_EQ(soundIds(), std::vector<int>{508});
  EXPECT_EQ(world->calls, "eye");
  EXPECT_EQ(record().eyeNum, 1u);
  clearSounds();
  // 180 steps of 1/60 s make 3 s, one more than the cool-down, so a chime repeated after the end
  // would be caught.
  for (int i = 0; i < 180; ++i) frame->updateCoolDown(1.0f / 60);
  EXPECT_EQ(soundIds(), std::vector<int>{528});
  EXPECT_FLOAT_EQ(eye->getCoolDown()->getPercentage(), 100);
}

TEST_F(HudItemsTest, CoolDownsAreWholeSecondsHalvedByTheBuff) {
  record().itemCoolDown = 7.9f;
  // Five of each cover both cases; a button that ran empty would open its board and start no
  // cool-down.
  record().eyeNum = record().timeNum = record().cleanNum = 5;
  struct Case {
    bool buff;
    float seconds;
  };
  // 7.9 s counts as 7. With buff 11 the result is 3, the whole seconds of the half, be it of 7.9
  // (3.95) or of 7 (3.5). The case without the buff comes first, so it cannot see the buff added
  // by the other.
  for (const Case& c : {Case{false, 7}, Case{true, 3}}) {
    SCOPED_TRACE(c.buff ? "buff 11" : "no buff");
    BuffManager::getSingleton().setGameMode(2);
    if (c.buff) BuffManager::getSingleton().addBuff(11);
    GameFrame* frame = hud();
    ASSERT_NE(frame, nullptr);
    for (int type = 0; type < 3; ++type) {
      frame->getSkillButton(type)->onClick();
      EXPECT_FLOAT_EQ(frame->getSkillButton(type)->getCoolDownLeft(), c.seconds) << type;
    }
    forgetHud(frame);
  }
}

TEST_F(HudItemsTest, TheEyeAddsFiveSecondsWhenTheRecordSaysSo) {
  for (bool addsTime : {false, true}) {
    SCOPED_TRACE(addsTime);
    // The pass before used the eye up, so each pass starts with one again.
    record().eyeNum = 1;
    record().eyeAddsTime = addsTime;
    GameFrame* frame = hud();
    ASSERT_NE(frame, nullptr);
    frame->getSkillButton(ITEM_EYE)->onClick();
    // A new fake world has no time left, so the value read is just what the eye added.
    EXPECT_FLOAT_EQ(world->getTimeLeft(), addsTime ? 5 : 0);
    EXPECT_EQ(record().eyeNum, 0u);
    EXPECT_EQ(frame->getSkillButton(ITEM_EYE)->getSkillNumber(), 0);
    forgetHud(frame);
  }
}

TEST_F(HudItemsTest, RecordChangesRewriteTheirReadOutsOnly) {
  GameFrame* frame = hud();
  ASSERT_NE(frame, nullptr);
  PlayerRecord& r = record();
  // Joins coins, eye, clock and broom into one string, so a change that reaches the wrong read-out
  // fails the same comparison.
  auto readOuts = [&] {
    return frame->getCoinLabel()->getString() + " " +
           std::to_string(frame->getSkillButton(0)->getSkillNumber()) + " " +
           std::to_string(frame->getSkillButton(1)->getSkillNumber()) + " " +
           std::to_string(frame->getSkillButton(2)->getSkillNumber());
  };
  // Brings all four read-outs to a known state first; the coins are still the fixture's 500.
  r.eyeNum = r.timeNum = r.cleanNum = 0;
  frame->changeRecord(3);
  frame->changeRecord(5);
  frame->changeRecord(6);
  frame->changeRecord(7);
  ASSERT_EQ(readOuts(), "500 0 0 0");
  r.coins = 1234;
  r.eyeNum = 4;
  r.timeNum = 5;
  r.cleanNum = 6;
  // The whole record has changed by now, so each code must bring in its own value alone: 3 the
  // coins, 5 the eye, 6 the clock, 7 the broom, while 8 touches none of them. Each expected string
  // builds on the one before, so the order has to stay.
  const std::pair<int, const char*> cases[] = {
      {8, "500 0 0 0"}, {3, "1234 0 0 0"}, {5, "1234 4 0 0"}, {6, "1234 4 5 0"}, {7, "1234 4 5 6"}};
  for (const auto& [code, shown] : cases) {
    frame->changeRecord(code);
    EXPECT_EQ(readOuts(), shown) << "change " << code;
  }
}

TEST_F(HudItemsTest, TheBossButtonFillsFiresAndDrains) {
  struct Target : engine::Ref {
    int fired = 0;
    void fire(engine::Ref*) { ++fired; }
  } target;
  UIBossSkillButton* button = UIBossSkillButton::create(3, &target, &Target::fire);
  ASSERT_NE(button, nullptr);
  scene->addChild(CVMenu::createWithItem(button));
  // No driver frames run in this test, so the button's time moves only through this. Adding 0.5
  // rounds to the nearest frame count: 3.9 s gives 234 steps, where a plain cut could lose one to
  // float error.
  auto run = [&](float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) button->update(1.0f / 60);
  };
  EXPECT_EQ(button->getButtonStage(), UIBossSkillButton::STAGE_REFILLING);
  EXPECT_TRUE(button->getPressFlash()->isVisible()) << "until the first press's flash ends";

  clearSounds();
  // The pair stands for a press and its release; while the button refills it changes no stage.
  button->selected();
  button->unselected();
  EXPECT_EQ(soundIds(), (std::vector<int>{0, 508})) << "not ready: refused";
  EXPECT_EQ(button->getButtonStage(), UIBossSkillButton::STAGE_REFILLING);

  run(5);
  // This percentage runs from 0 to 1, unlike the cool-down timer's 0 to 100; 5 s of the 10 s fill
  // make 0.5.
  EXPECT_NEAR(button->getPercentage(), 0.5f, 0.01f);
  EXPECT_TRUE(button->getFillClip()->isEnabled());
  // 8.9 s in all, just short of the 9 s at which the full picture appears and the turning starts.
  run(3.9f);
  EXPECT_FALSE(button->getFullPicture()->isVisible());
  EXPECT_FALSE(button->isRotating());
  run(0.2f);  // 9.1 s
  EXPECT_TRUE(button->getFullPicture()->isVisible());
  EXPECT_TRUE(button->isRotating()) << "the pictures turn from 9 s on";
  EXPECT_GT(button->getBossIcon()->getRotation(), 0);
  run(0.8f);  // 9.9 s
  EXPECT_EQ(button->getButtonStage(), UIBossSkillButton::STAGE_REFILLING);
  run(0.2f);
  EXPECT_EQ(button->getButtonStage(), UIBossSkillButton::STAGE_READY);
  run(1.0f / 60);
  EXPECT_FALSE(button->getFillClip()->isEnabled()) << "a whole fill is not clipped";

  // Once the button is ready, a press and release start the flash, and the shot waits until the
  // flash is over.
  button->selected();
  button->unselected();
  button->activate();
  EXPECT_EQ(button->getButtonStage(), UIBossSkillButton::STAGE_PRESS_FLASH);
  EXPECT_EQ(target.fired, 0) << "the menu's activation fires nothing";
  // Three frames are 0.05 s, the middle of the 0.1 s flash.
  run(3.0f / 60);
  EXPECT_NEAR(button->getPressFlash()->getScale(), 1.6f, 1e-3f);
  EXPECT_NEAR(button->getPressFlash()->getOpacity(), 235, 1);
  EXPECT_FALSE(button->isRotating());
  run(5.0f / 60);  // past 0.1 s, and one frame to fire
  EXPECT_FALSE(button->getPressFlash()->isVisible());
  EXPECT_EQ(target.fired, 1);
  EXPECT_EQ(button->getButtonStage(), UIBossSkillButton::STAGE_DRAINING);
  // The drain lasts 0.5 s, so it still runs after 0.45 s and is over 0.1 s later.
  run(0.45f);
  EXPECT_EQ(button->getButtonStage(), UIBossSkillButton::STAGE_DRAINING);
  run(0.1f);
  EXPECT_EQ(button->getButtonStage(), UIBossSkillButton::STAGE_SPENT) << "drained in a twentieth of 10 s";
  EXPECT_NEAR(button->getPercentage(), 0, 1e-3f);
  EXPECT_EQ(button->getBossIcon()->getOpacity(), 255);
  run(20);
  EXPECT_EQ(button->getButtonStage(), UIBossSkillButton::STAGE_SPENT) << "until the owner refills it";
  EXPECT_EQ(target.fired, 1);
  // Setting the stage is how the owner starts the next fill. It begins from 0, so 1 s of 10 gives
  // 0.1.
  button->setButtonStage(UIBossSkillButton::STAGE_REFILLING);
  run(1);
  EXPECT_NEAR(button->getPercentage(), 0.1f, 0.01f);
}

TEST_F(HudItemsTest, TheBossIconIsReportedInWorldSpace) {
  struct Target : engine::Ref {
    void fire(engine::Ref*) {}
  } target;
  engine::Node* parent = engine::Node::create();
  // Offset, turn and scale sit on the parent, so values taken from the button alone would fail:
  // the rotation is 30 + 0 and the scale 2 x 0.25 = 0.5.
  parent->setPosition(200, 100);
  parent->setRotation(30);
  parent->setScale(2);
  scene->addChild(parent);
  UIBossSkillButton* button = UIBossSkillButton::create(12, &target, &Target::fire);
  ASSERT_NE(button, nullptr);
  button->setScale(0.25f);
  button->setPosition(10, 0);
  parent->addChild(button);
  EXPECT_FLOAT_EQ(button->getSkillRotation(), 30);
  EXPECT_FLOAT_EQ(button->getSkillScale(), 0.5f);
  // The icon's own origin: its lower-left corner, centred on the button's picture.
  const engine::Size icon = button->getBossIcon()->getContentSize();
  const engine::Point corner =
      button->getFullPicture()->getPosition() - engine::Point(icon.width / 2, icon.height / 2);
  const engine::Point expected = button->convertToWorldSpace(corner);
  EXPECT_NEAR(button->getSkillPostion().x, expected.x, 1e-3f);
  EXPECT_NEAR(button->getSkillPostion().y, expected.y, 1e-3f);
}

TEST_F(HudItemsTest, AHudWithABossButtonDrivesAndPausesIt) {
  GameFrame* frame = hud();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getBossButton(), nullptr) << "the base HUD makes none";
  frame->createBossMenuItem(2, frame, engine::Size(56, 56), engine::Point(300, 30));
  UIBossSkillButton* boss = frame->getBossButton();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->getPosition(), engine::Point(300, 30));
  EXPECT_FLOAT_EQ(boss->getScale(), artScale);
  EXPECT_NE(dynamic_cast<CVMenu*>(boss->getParent()), nullptr);
  // The HUD hands its time step on to the boss button too: 2 s of the 10 s fill make 0.2.
  frame->updateCoolDown(2);
  EXPECT_NEAR(boss->getPercentage(), 0.2f, 1e-3f);
  frame->pauseGame();
  EXPECT_FALSE(boss->getCanTouch());
  frame->resumeGame();
  EXPECT_TRUE(boss->getCanTouch());
}

TEST_F(HudItemsTest, TheLowTimeWarningLoopsItsSoundUntilTheTimeIsBackOrOut) {
  GameFrame* frame = hud();
  ASSERT_NE(frame, nullptr);
  clearSounds();
  // The warning runs below 10 s, so 9.9 starts it, and a further drop to 9.5 must not start a
  // second loop.
  frame->setTime(9.9f);
  EXPECT_EQ(warningCalls("playEffect", true), 1) << "looped";
  frame->setTime(9.5f);
  EXPECT_EQ(warningCalls("playEffect", true), 1) << "once while it runs";
  // A red flash of 0.2 s in every 0.4 s.
  int red = 0;
  // 48 frames are 0.8 s, two periods of 0.4 s, half of each red: 24 frames, give or take 2 at the
  // borders.
  for (int i = 0; i < 48; ++i) {
    frame->update(1.0f / 60);
    red += frame->getTopFrame()->getColor() == engine::Color3B(255, 0, 0) ? 1 : 0;
  }
  EXPECT_NEAR(red, 24, 2);
  frame->setTime(10);
  EXPECT_EQ(warningCalls("stopEffect"), 1) << "time lifted to 10 s";
  frame->setTime(3);
  frame->setTime(0);
  // The end at 0 is checked after an update, while lifting the time to 10 is checked straight
  // after setTime.
  frame->update(1.0f / 60);
  EXPECT_EQ(warningCalls("stopEffect"), 2) << "time out";
  EXPECT_FALSE(frame->isTimeWarningOn());
  frame->setTime(4);
  // The third start, after those at 9.9 and 3.
  EXPECT_EQ(warningCalls("playEffect", true), 3);
  // The warning is still on here. Leaving the scene has to stop the loop, or the sound would
  // outlive the HUD that controls it.
  forgetHud(frame);
  EXPECT_EQ(warningCalls("stopEffect"), 3) << "the HUD left the scene";
}

TEST_F(HudItemsTest, GoalSlotsShowTheirBlockCountAndName) {
  // Both pictures exist before the HUD is made, so pictureOf can tell which one a slot took.
  writePicture("UI/p32/Magic/block1.png", 128, 84);
  writePicture("UI/p32/Magic/block2.png", 128, 84);
  GameFrame* frame = hud();
  ASSERT_NE(frame, nullptr);
  struct Case {
    const char* count;
    const char* block;
    bool countShown;
    // Null where the label is hidden and its text is not compared.
    const char* countText;
    bool nameShown;
  };
  // A count above 0 is shown with the name on block1. With 0 or less the count label stays visible
  // but blank, and the name is hidden. An empty count hides the label and shows the name, on
  // block2 as well.
  const Case cases[] = {{"3", "block1", true, "3", true},
                        {"0", "block2", true, "", false},
                        {"-1", "block2", true, "", false},
                        {"", "block2", false, nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("count \"") + c.count + "\"");
    frame->setGoal({c.count, c.count, c.count}, {"Apple", "Pear", "Plum"});
    for (int slot = 0; slot < 3; ++slot) {
      // The slot number is also the tag of the slot's block sprite.
      EXPECT_NE(pictureOf(frame->getChildByTag(slot)).find(c.block), std::string::npos) << slot;
      EXPECT_EQ(frame->getGoalLabel(slot)->isVisible(), c.countShown) << slot;
      if (c.countText != nullptr) {
        EXPECT_EQ(frame->getGoalLabel(slot)->getString(), c.countText) << slot;
      }
      EXPECT_EQ(frame->getGoalNameLabel(slot)->isVisible(), c.nameShown) << slot;
    }
  }
}

TEST_F(HudItemsTest, AnEndlessLevelShowsNoStarsAndStillCountsThem) {
  auto* frame = dynamic_cast<SingleGameFrame*>(hud(6));
  ASSERT_NE(frame, nullptr);
  // The star is null although the count starts at 3, so the count says nothing about whether a
  // star can be used.
  EXPECT_EQ(frame->getStar(0), nullptr);
  EXPECT_EQ(frame->getStarIndex(), 3);
  frame->setInitTime(60);
  frame->setTime(12);  // 48 s of 60 used: past the first two shares, 30 and 15 s
  // changeStar() is not called here: updateEffect() has to recount the stars itself.
  frame->updateEffect(1.0f / 60);
  EXPECT_EQ(frame->getStarIndex(), 1);
}

TEST_F(HudItemsTest, ABigLevelOutsideTheChaptersTakesTheOtherRowAndChapterOnesTheme) {
  writePicture("UI/p8/magic.png", 136, 10);
  writePicture("UI/p32/Magic/block1.png", 128, 84);
  GameWorld::m_bigLevelID = 9;
  enginetest::LogCapture log;
  GameFrame* frame = hud();
  ASSERT_NE(frame, nullptr);
  frame->setGoal({"3", "2", "1"}, {"Apple", "Pear", "Plum"});
  // One line for the whole HUD, although the level number decides several positions and pictures.
  EXPECT_EQ(log.count("big level 9 outside 1 to 8"), 1u);
  EXPECT_FLOAT_EQ(frame->getStageY(), 20);
  EXPECT_FLOAT_EQ(frame->getGoalBoardY(), spDPhoneSize.height - frameSize.height / 2);
  EXPECT_NE(pictureOf(frame->getTopFrame()).find("UI/p8/magic.png"), std::string::npos);
  EXPECT_NE(pictureOf(frame->getChildByTag(0)).find("Magic/block1.png"), std::string::npos);
}

TEST_F(HudItemsTest, UnknownItemTypesIconsAndCountsBreakNothing) {
  GameFrame* frame = hud();
  ASSERT_NE(frame, nullptr);
  enginetest::LogCapture log;
  // Item types run from 0 to 3, so these are the nearest bad values on either side.
  for (int type : {-1, 4}) {
    EXPECT_EQ(UINormalSkillButton::create(type, frame, &GameFrame::onBombBtnClick, frame, 1, 30, world),
              nullptr);
    EXPECT_EQ(UIBuyBoardItem::create(type, nullptr, world), nullptr);
  }
  EXPECT_EQ(log.count("no button for item type"), 2u);
  frame->createSkillMenuItem(5, frame, engine::Size(51, 35), engine::Point(300, 20), nullptr);
  // The refused type leaves no button behind, and asking for it gives null.
  EXPECT_EQ(frame->getSkillButton(5), nullptr);
  EXPECT_TRUE(log.contains("GameFrame: no button for item type 5"));
  frame->getSkillButton(ITEM_EYE)->setSkillNumber(-3);
  EXPECT_EQ(frame->getSkillButton(ITEM_EYE)->getCountLabel()->getString(), "-3");
  // These icon numbers still give a button, whereas an unknown item type gives none.
  for (int icon : {0, 99}) {
    frame->createBossMenuItem(icon, frame, engine::Size(56, 56), engine::Point(300, 30));
    EXPECT_NE(frame->getBossButton(), nullptr) << icon;
  }
  // Level types outside the known ones fall back to the single-player HUD, while 7 and 8 get none.
  for (int type : {-1, 9}) EXPECT_NE(dynamic_cast<SingleGameFrame*>(hud(type)), nullptr) << type;
}

}  // namespace
