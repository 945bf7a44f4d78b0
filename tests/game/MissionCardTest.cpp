/*
 * Drives mission cards and the notify banner frame by frame and checks what they pay, show, play
 * and report. A completion card follows a fixed path: ready() loads the templates and sets the
 * level, finish() turns a mission into a queued completion, showMissionComplete() puts its card on
 * the scene, and the button press pays into the player record and tells the delegate. A receive
 * card is created directly instead, slides in, waits for its button and reports once it has slid
 * out. Time moves through the frame driver, so a position check depends on the frame counts run
 * before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/effects/Armature.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "framework/ScreenProfile.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/HostCallbacks.h"
#include "game/data/MissionFrame.h"
#include "game/data/NotifyAlert.h"
#include "game/panels/LevelupUI.h"
#include "tests/game/PanelHost.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/FrameDriver.h"
#include "ui/CVUIMenuItemSingleImage.h"

namespace {

using Corvale::MissionFrame;
using Corvale::MissionManager;
using Corvale::ModuleUI;
using Corvale::NotifyAlert;
using Corvale::PlayerRecord;

// Counts its calls and leaves the card where it is.
class CountingDelegate : public Corvale::MissionFrameDelegate {
 public:
  // Does not call the base version, which removes the card. The position is read during the call
  // because the card may move or be gone by the time the test looks.
  void buttonClick(MissionFrame* frame) override {
    ++calls;
    xAtCall = frame->getCard()->getPosition().x;
  }
  int calls = 0;
  // Holds the value of the latest call, so it means something only once calls is above 0.
  float xAtCall = 0;
};

// An unset variable gives an empty string rather than a null pointer, which std::string must not
// be built from. The search path then becomes "/assets".
std::string sourceDir() {
  const char* source = std::getenv("GH_SOURCE_DIR");
  return source == nullptr ? std::string() : source;
}

// Each test gets a fresh fixture, so the driver and scene are never shared between tests. The
// static module UI and double experience flag do outlive a test and are put back in TearDown.
class MissionCardTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    // The scene has to exist before the panel host, which is added to it and then named as the
    // layer that module panels go on.
    scene = driver.start();
    setScreenProfileByFrame();
    ModuleUI::create();
    gametest::PanelHost* h = gametest::PanelHost::create();
    scene->addChild(h);
    ModuleUI::setParentLayer(h);
    engine::FileUtils::getInstance()->setSearchPath(sourceDir() + "/assets");
  }
  void TearDown() override {
    // A global flag: left on, it would double the experience paid in whichever test runs next.
    Corvale::s_doubleExp = false;
    ModuleUI::destroy();
    RecordFixture::TearDown();
  }
  MissionManager& missions() { return MissionManager::getSingleton(); }
  // The shipped templates and a record at `level`.
  PlayerRecord& ready(int level) {
    // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function returning
    // void.
    EXPECT_TRUE(missions().loadMissionInfoFromFile());
    PlayerRecord& r = record();
    // init() comes before the level is set, and callers change other fields only after ready()
    // returns, so that init() cannot overwrite their values.
    r.init();
    r.level = level;
    return r;
  }
  // Starts a mission and finishes it at once (types 13 and 15 are reported with 0).
  void finish(int type, int kind) {
    // The kind reported is one less than the mission type, so callers pass pairs such as 13 with
    // 12. A failing ASSERT here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(missions().addMission(*missions().getMissionInfoByType(type)));
    ASSERT_TRUE(missions().checkMission(kind, 0));
  }
  // Looks at direct children only and returns the first card found, so a card left over from an
  // earlier case would hide a newer one.
  MissionFrame* cardOn(engine::Node* parent) {
    for (engine::Node* child : parent->getChildren())
      if (auto* card = dynamic_cast<MissionFrame*>(child)) return card;
    return nullptr;
  }

  enginetest::FrameDriver driver;
  engine::Scene* scene = nullptr;
};

// The three cases separate the two multipliers. rewardK scales the coins: 250 * 1.0 pays 250 and
// 250 * 1.3 pays 325. The double flag turns 140 experience into 280 and leaves the coins at 250.
TEST_F(MissionCardTest, ACompletionCardPaysOnceAndSaves) {
  struct Case {
    bool doubleExp;
    float rewardK;
    bool levelsUp;
  };
  // Star Collector (type 13) at level 20: 250 coins, 140 experience.
  for (const Case& c : {Case{false, 1.0f, false}, Case{false, 1.3f, true}, Case{true, 1.0f, true}}) {
    SCOPED_TRACE(testing::Message() << c.doubleExp << " " << c.rewardK);
    PlayerRecord& r = ready(20);
    // Set after ready(), like the two factors below it, and before the button press that pays.
    Corvale::s_doubleExp = c.doubleExp;
    r.missionRewardK = c.rewardK;
    r.expK = 1.0f;
    const int paidExp = c.doubleExp ? 280 : 140;
    // Places the record exactly on the edge. Starting 140 short, a payment of 140 reaches the
    // needed amount and levels up; starting 141 short leaves it one point below and the level
    // stays 20.
    r.exp = PlayerRecord::getNeedExp(20) - (c.levelsUp ? paidExp : paidExp + 1);
    const uint32_t coinsBefore = r.coins;
    finish(13, 12);
    // Declared inside the loop so its count starts at 0 for each case. The card only gets its
    // address, so it must stay in scope until the last press.
    CountingDelegate delegate;
    ASSERT_TRUE(missions().showMissionComplete(scene, 0, &delegate));
    // Showing the card takes the completion out of the queue, before anything has been paid.
    EXPECT_TRUE(missions().getCompletedQueue().empty());
    MissionFrame* card = cardOn(scene);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getZOrder(), 12);
    EXPECT_TRUE(card->isCompleted());
    EXPECT_EQ(card->getButton()->getCaption()->getString(), "complete");

    card->getButton()->activate();
    const uint32_t paid = static_cast<uint32_t>(250 * c.rewardK);
    EXPECT_EQ(r.coins, coinsBefore + paid);
    EXPECT_EQ(r.level, c.levelsUp ? 21 : 20);
    EXPECT_EQ(delegate.calls, 1);
    // A level-up opens its panel as the current module UI during the press, so no frames have to
    // run before this check.
    auto* levelUp = dynamic_cast<Corvale::LevelupUI*>(ModuleUI::getCurrentUI());
    EXPECT_EQ(levelUp != nullptr, c.levelsUp);
    if (levelUp != nullptr) {
      EXPECT_EQ(levelUp->getShownLevel(), 21);
    }

    // The listener left the card on screen: a second press pays nothing.
    card->getButton()->activate();
    EXPECT_EQ(r.coins, coinsBefore + paid);
    EXPECT_EQ(delegate.calls, 1);

    // The payment is in the save file.
    r.init();
    r.load();
    EXPECT_EQ(r.coins, coinsBefore + paid);
    EXPECT_EQ(r.level, c.levelsUp ? 21 : 20);
    // The card and any level-up panel must go before the next case, because cardOn() and
    // getCurrentUI() would otherwise still find them.
    card->removeFromParentAndCleanup(true);
    ModuleUI::clearAllWindow();
  }
}

// Uses the base delegate as it stands. Its buttonClick takes the card off the scene during the
// press, so the card pointer is not used after activate().
TEST_F(MissionCardTest, TheDefaultListenerRemovesThePaidCard) {
  ready(1);
  finish(15, 14);
  Corvale::MissionFrameDelegate removing;
  ASSERT_TRUE(missions().showMissionComplete(scene, 0, &removing));
  MissionFrame* card = cardOn(scene);
  ASSERT_NE(card, nullptr);
  card->getButton()->activate();
  EXPECT_EQ(cardOn(scene), nullptr);
  // Nothing waits any more.
  EXPECT_FALSE(missions().showMissionComplete(scene, 0, &removing));
}

// Passes a null delegate, which showing a card accepts. The stamp starts on its one-time movement
// and has to change to the continuance movement by itself, without a button press.
TEST_F(MissionCardTest, TheStampSettlesIntoItsLoop) {
  ready(1);
  finish(13, 12);
  ASSERT_TRUE(missions().showMissionComplete(scene, 0, nullptr));
  MissionFrame* card = cardOn(scene);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->getStamp(), nullptr);
  EXPECT_EQ(card->getStamp()->getAnimation()->getCurrentMovementID(), "Ani_TaskTips_Stamp");
  // The shipped stamp runs 30 frames; the engine's stand-in for a missing one 80.
  driver.frames(90);
  EXPECT_EQ(card->getStamp()->getAnimation()->getCurrentMovementID(), "Ani_TaskTips_Stamp_continuance");
  // A completion card stands still at the centre.
  EXPECT_FLOAT_EQ(card->getCard()->getPosition().x, phoneSize.width / 2);
}

// Follows the whole trip of a receive card: it starts off the left side, stops at the centre,
// waits there however long it takes, and leaves to the right after the press. The delegate is told
// at the end of the exit, not at the press.
TEST_F(MissionCardTest, AReceiveCardWaitsAtTheCentreForItsButton) {
  ready(1);
  const float W = phoneSize.width;
  MissionFrame* card = MissionFrame::create(7, false);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getStamp(), nullptr);
  EXPECT_EQ(card->getButton()->getCaption()->getString(), "receive");
  CountingDelegate delegate;
  card->setDelegate(&delegate);
  card->addToParent(scene, 12);
  // Positions are of the card's middle. On a screen 640 wide it starts at -320, one full width
  // left of the centre at 320.
  EXPECT_FLOAT_EQ(card->getCard()->getPosition().x, -W / 2);
  driver.frames(120);
  EXPECT_FLOAT_EQ(card->getCard()->getPosition().x, W / 2);
  EXPECT_EQ(card->getDarkOpacity(), MissionFrame::kDarkOpacityMax);
  // Arriving at the centre is no reason to report: 120 frames have passed and the delegate must
  // still be silent.
  EXPECT_EQ(delegate.calls, 0);
  // A receive card pays nothing.
  const uint32_t coins = record().coins;
  card->getButton()->activate();
  EXPECT_EQ(record().coins, coins);
  driver.frames(120);
  EXPECT_EQ(delegate.calls, 1);
  // At 1.5 * W a card as wide as the screen has its left edge on the right border, so the delegate
  // is told only when nothing of it shows.
  EXPECT_GT(delegate.xAtCall, 1.5f * W);
  EXPECT_EQ(card->getDarkOpacity(), 0);
  // The dark layer must be hidden as well as fully transparent once the card has left.
  EXPECT_FALSE(card->getDarkLayer()->isVisible());
}

// An early press must turn the entrance straight into the exit. The card may not stop at the
// centre and wait for a second press.
TEST_F(MissionCardTest, AReceiveCardPressedWhileSlidingInPassesTheCentre) {
  ready(1);
  const float W = phoneSize.width;
  MissionFrame* card = MissionFrame::create(7, false);
  ASSERT_NE(card, nullptr);
  CountingDelegate delegate;
  card->setDelegate(&delegate);
  card->addToParent(scene, 12);
  driver.frames(10);
  // Guards the premise: if the card had already arrived after 10 frames, the test would only
  // repeat the one above.
  ASSERT_LT(card->getCard()->getPosition().x, W / 2);
  card->getButton()->activate();
  float furthest = card->getCard()->getPosition().x;
  // Steps one frame at a time so that the loop ends on the frame of the report. The limit of 200
  // turns a card that never reports into a failed check instead of an endless loop.
  for (int i = 0; i < 200 && delegate.calls == 0; ++i) {
    driver.frames(1);
    // Keeps the largest position seen. A card stuck at the centre would leave this at W / 2, far
    // below the 1.5 * W expected.
    furthest = std::max(furthest, card->getCard()->getPosition().x);
  }
  EXPECT_EQ(delegate.calls, 1);
  EXPECT_GT(delegate.xAtCall, 1.5f * W);
  EXPECT_GT(furthest, 1.5f * W);
  // Its update has stopped: the listener is told once.
  driver.frames(30);
  EXPECT_EQ(delegate.calls, 1);
}

// Creating a receive card is enough to play its sound. For a completion card the record is read
// after create() and play() together, and the order of the two sounds counts.
TEST_F(MissionCardTest, TheCardsPlayTheirSounds) {
  ready(1);
  writeSounds({"new.wav", "done.wav", "seal.wav"});
  Corvale::AudioEngine* audio = Corvale::AudioEngine::create();
  audio->loadSound("new.wav", 520);
  audio->loadSound("done.wav", 522);
  audio->loadSound("seal.wav", 523);
  // Cleared after loading, and again between the cards, so each comparison sees only the sounds of
  // its own card.
  testsupport::sharedAudioRecord().clearCalls();
  ASSERT_NE(MissionFrame::create(7, false), nullptr);
  EXPECT_EQ(playedFiles(), std::vector<std::string>{"new.wav"});
  testsupport::sharedAudioRecord().clearCalls();
  MissionFrame* card = MissionFrame::create(7, true);
  ASSERT_NE(card, nullptr);
  card->play();
  EXPECT_EQ(playedFiles(), (std::vector<std::string>{"done.wav", "seal.wav"}));
}

// Both ways of closing must empty the module UI and leave the coins alone. After closing, only
// ModuleUI and the record are read, never the panel pointer.
TEST_F(MissionCardTest, TheLevelUpStandInClosesOnOKAndTheBackKey) {
  PlayerRecord& r = ready(7);
  for (bool backKey : {false, true}) {
    auto* panel = new Corvale::LevelupUI();
    // The panel takes its level from the record when it is constructed; nothing is passed to it.
    EXPECT_EQ(panel->getShownLevel(), 7);
    ModuleUI::addModuleUI(panel, true);
    ASSERT_EQ(ModuleUI::getCurrentUI(), panel);
    const uint32_t coins = r.coins;
    if (backKey) {
      panel->keyBackClicked();
    } else {
      panel->onOK(nullptr);
    }
    EXPECT_FALSE(ModuleUI::hasUI());
    EXPECT_EQ(r.coins, coins);
    driver.frames(2);
  }
}

// A reward whose base and step are both 0 gets no icon: mission 7 pays experience only, mission 10
// coins only. Type 3 exists in the shipped file but not in this one, so it yields no card.
TEST_F(MissionCardTest, TheCardShowsOnlyWhatTheMissionPays) {
  writeMissions(
      "missionID 7 talkId item possible 1 maxLevel 30 paramBase 3 paramDt 2 ParamFlag 1 "
      "rewardCoinBase 0 rewardCoinDt 0 rewardExpBase 40 rewardExpDt 20 title Shopper "
      "description Buy_%d_items\n"
      "missionID 10 talkId level possible 1 maxLevel 60 paramBase 0 paramDt 0 ParamFlag 0 "
      "rewardCoinBase 200 rewardCoinDt 60 rewardExpBase 0 rewardExpDt 0 title Grow_Up "
      "description Reach_the_next_player_level\nEnd\n");
  ASSERT_TRUE(missions().loadMissionInfoFromFile());
  PlayerRecord& r = record();
  r.init();
  struct Case {
    int type;
    int iconId;
    bool coin, exp, head;
  };
  for (const Case& c : {Case{7, 0, false, true, false}, Case{10, 3, true, false, true}}) {
    SCOPED_TRACE(c.type);
    // Set before create(), which is when the card decides whether to build a head.
    r.iconId = c.iconId;
    MissionFrame* card = MissionFrame::create(c.type, true);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getCoinIcon() != nullptr, c.coin);
    EXPECT_EQ(card->getExpIcon() != nullptr, c.exp);
    EXPECT_EQ(card->getHead() != nullptr, c.head);
  }
  // No template, no card.
  EXPECT_EQ(MissionFrame::create(3, true), nullptr);
}

// A position of 3 * H / 4 puts the strip's middle at 5 * H / 4, above the screen. With H = 960 the
// middle starts at 1200 and comes down to 920 in a level or to 720 without a board.
TEST_F(MissionCardTest, TheBannerRestsRisesAndStops) {
  const float H = phoneSize.height;
  struct Case {
    float boardHeight;    // 0: no level has set a board yet
    float restingMiddle;  // where the strip's middle rests
  };
  // In a level the strip rests on the lower edge of the HUD's top frame band.
  for (const Case& c : {Case{240, H - 40}, Case{0, 3 * H / 4}}) {
    SCOPED_TRACE(c.boardHeight);
    worldSize = engine::Size(3360, c.boardHeight);
    NotifyAlert* banner = NotifyAlert::create("Gold Rush");
    ASSERT_NE(banner, nullptr);
    scene->addChild(banner, 12);
    EXPECT_FLOAT_EQ(banner->getPosition().y, 3 * H / 4);
    int frames = 0;
    // Runs until the banner has reached its resting height. The limit of 100 frames stops the loop
    // if it never does, and the ASSERT below then ends the test.
    while (banner->getPosition().y > NotifyAlert::restingY() && frames < 100) {
      driver.frames(1);
      ++frames;
    }
    ASSERT_LT(frames, 100);
    // The tolerance leaves room for the last step down, which need not end exactly on the resting
    // height.
    EXPECT_NEAR(banner->getPosition().y + H / 2, c.restingMiddle, 10.0f);
    const float resting = banner->getPosition().y;
    driver.frames(110);  // under 2 s
    EXPECT_FLOAT_EQ(banner->getPosition().y, resting);
    // The wait ends between the two checks: at 60 frames a second, 110 frames are 1.83 s and 130
    // are 2.17 s.
    driver.frames(20);
    EXPECT_GT(banner->getPosition().y, resting);
    driver.frames(60);
    const float top = banner->getPosition().y;
    EXPECT_GE(top, 3 * H / 4);
    driver.frames(30);
    EXPECT_FLOAT_EQ(banner->getPosition().y, top);
    // The banner stops above the screen but does not remove itself, so the test takes it off
    // before the next case.
    EXPECT_EQ(banner->getParent(), scene);
    banner->removeFromParentAndCleanup(true);
  }
}

// The language must be set before create(), which places the title. Language 0 puts it at 0.85 of
// the x used for language 1, for example 170 instead of 200.
TEST_F(MissionCardTest, AnEnglishBannerPutsItsTextFurtherLeft) {
  PlayerRecord& r = record();
  float x[2] = {};
  for (int language : {0, 1}) {
    r.language = language;
    NotifyAlert* banner = NotifyAlert::create("Gold Rush");
    ASSERT_NE(banner, nullptr);
    x[language] = banner->getTitle()->getPosition().x;
  }
  EXPECT_LT(x[0], x[1]);
  EXPECT_NEAR(x[0], x[1] * 0.85f, 0.01f);
}

// createMissionNotify() both reports progress and builds the banner. A report that finishes
// nothing must return null and leave the running missions, the queue and the stored pending string
// as they were.
TEST_F(MissionCardTest, ABannerOnlyForAFinishedMission) {
  ready(20);
  loadLocale("\"Star Collector\" = \"\xE6\x94\xB6\xE9\x9B\x86\xE6\x98\x9F\xE6\x98\x9F\"\nEnd\n");
  ASSERT_TRUE(missions().addMission(*missions().getMissionInfoByType(7)));
  const std::string pendingBefore = host.strings["pendingMissionCards"];
  // Nothing of type 13 runs; a kind outside the table is refused.
  EXPECT_EQ(createMissionNotify(12, 0), nullptr);
  EXPECT_EQ(createMissionNotify(25, 0), nullptr);
  // Shopper wants 7 items at level 20.
  EXPECT_EQ(createMissionNotify(6, 6), nullptr);
  EXPECT_TRUE(missions().hasMission(7));
  EXPECT_TRUE(missions().getCompletedQueue().empty());
  EXPECT_EQ(host.strings["pendingMissionCards"], pendingBefore);

  ASSERT_TRUE(missions().addMission(*missions().getMissionInfoByType(13)));
  NotifyAlert* banner = createMissionNotify(12, 0);
  ASSERT_NE(banner, nullptr);
  // The title is looked up in the locale under the template's English title, so the banner shows
  // the translated text.
  EXPECT_EQ(banner->getTitle()->getString(), "\xE6\x94\xB6\xE9\x9B\x86\xE6\x98\x9F\xE6\x98\x9F");
  EXPECT_FALSE(missions().hasMission(13));
  ASSERT_EQ(missions().getCompletedQueue().size(), 1u);
  EXPECT_EQ(missions().getCompletedQueue()[0].missionID, 13);
}

}  // namespace
