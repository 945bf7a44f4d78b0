/*
 * Checks the single-player HUD inside worlds that start real levels, and its time, star and price
 * calculations without any world. hudOf() drives frames until the world has built its HUD; tests
 * then set the time, change the record or click buttons and read the labels, stars and boards.
 * startLevel() is enough for what the HUD shows by itself, while playLevel() goes on to a board in
 * play, which the button tests use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label/LabelTTF.h"
#include "engine/sprite/Sprite.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/UINormalSkillButton.h"
#include "tests/game/LevelWorldFixture.h"
#include "ui/AlertViewUI.h"
#include "ui/CoolDownProgreesTimer.h"
#include "ui/MyUIButton.h"

namespace {

using Corvale::GameFrame;
using Corvale::GameWorld;
using Corvale::SingleGameFrame;
using Corvale::UIBuyBoardItem;
using Corvale::UINormalSkillButton;

class HudTest : public gametest::LevelWorldFixture {
 protected:
  // The world builds its HUD with the board; the HUD as soon as it exists.
  SingleGameFrame* hudOf(GameWorld* world) {
    // Stops at the first frame that has a HUD. A null world, a HUD that does not come within twice
    // the loading frames and a HUD of another class all give null, so callers assert on the result
    // before using it.
    for (int i = 0; world != nullptr && world->getGameFrame() == nullptr && i < kLoadingFrames * 2; ++i)
      driver.frames(1);
    return world != nullptr ? dynamic_cast<SingleGameFrame*>(world->getGameFrame()) : nullptr;
  }
};

TEST(HudTimeTest, TheTimeReadsMinutesWithinTheHour) {
  // 3725 s is 1 h 2 min 5 s, and the hour is dropped. Fractions are cut, so 9.9 reads as 9, and a
  // negative time reads as zero.
  const std::pair<float, const char*> cases[] = {
      {3725, "02:05"}, {9.9f, "00:09"}, {0, "00:00"}, {-5, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GameFrame::getTimeStr(seconds), text) << seconds;
}

TEST(HudStarsTest, StarSharesByStoryLevel) {
  // The arguments are the story level and the star, counted from 0. With 60 s on the clock a share
  // of 0.5 lasts 30 s.
  EXPECT_FLOAT_EQ(SingleGameFrame::computeStarPercentTime(1, 0), 0.5f);
  EXPECT_FLOAT_EQ(SingleGameFrame::computeStarPercentTime(11, 2), 0.2f);
  for (int star = 0; star < 3; ++star)
    EXPECT_FLOAT_EQ(SingleGameFrame::computeStarPercentTime(55, star), 0.35f);
}

TEST_F(HudTest, StarsRunDownWithTheTimeUsed) {
  record().smallLevel = 1;
  SingleGameFrame* hud = hudOf(startLevel(1, 1, 0));
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->getStarIndex(), 3) << "counted at creation, before any frame";
  hud->setInitTime(60);
  // The first star lasts 30 s and the second 15 s, so the count drops at exactly 30 and 45 s used.
  // The last case has more time left than at the start and returns to 3: the count is worked out
  // anew each time and can rise again.
  const std::pair<float, int> cases[] = {{29, 3}, {30, 2}, {45, 1}, {59, 1}, {-5, 3}};
  for (const auto& [used, stars] : cases) {
    hud->setTime(60 - used);
    hud->changeStar();
    EXPECT_EQ(hud->getStarIndex(), stars) << used << " s used";
  }
  // 31 s left means 29 s used. The star with index 2 goes first and lasts 30 s, so it stands at 29
  // / 30 = 96.67 percent. The value grows with the time used, and a star not yet begun holds
  // 0.001.
  hud->setTime(31);
  hud->changeStar();
  ASSERT_NE(hud->getStar(2), nullptr);
  EXPECT_NEAR(hud->getStar(2)->getPercentage(), 96.67f, 0.01f);
  EXPECT_NEAR(hud->getStar(1)->getPercentage(), 0.001f, 1e-4f);
}

TEST_F(HudTest, ACoinLevelHasNoStarsClockOrStagePlate) {
  SingleGameFrame* hud = hudOf(startLevel(1, 1, 1));
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->getStarIndex(), 0);
  // Parts that a level does not build come back as null, so code that uses them has to check.
  EXPECT_EQ(hud->getStar(0), nullptr);
  EXPECT_EQ(hud->getStageBoard(), nullptr);
  EXPECT_EQ(hud->getStageLabel(), nullptr);
}

TEST_F(HudTest, AStoryLevelEndedBeforeAnyFrameIsGradedByItsStars) {
  GameWorld* world = startLevel(1, 1, 0);
  ASSERT_NE(hudOf(world), nullptr);
  // No frame runs between the HUD's appearance and this call, so the grade can only rest on the
  // stars counted at creation.
  world->computeEndGame(true);
  EXPECT_EQ(world->getEndGrade(), 2);
}

TEST_F(HudTest, GoalSlotsShowOpenDoneAndEmptyGoals) {
  SingleGameFrame* hud = hudOf(startLevel(1, 1, 0));
  ASSERT_NE(hud, nullptr);
  hud->setGoal({"3", "0", ""}, {"Apple", "Pear", "Plum"});
  struct Slot {
    bool countShown;
    std::string count;
    bool nameShown;
    const char* block;
  };
  const Slot slots[] = {
      {true, "3", true, "block1"}, {true, "", false, "block2"}, {false, "", true, "block2"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hud->getGoalLabel(i)->isVisible(), slots[i].countShown);
    // The text of a hidden label is not compared.
    if (slots[i].countShown) {
      EXPECT_EQ(hud->getGoalLabel(i)->getString(), slots[i].count);
    }
    EXPECT_EQ(hud->getGoalNameLabel(i)->isVisible(), slots[i].nameShown);
    auto* block = dynamic_cast<engine::Sprite*>(hud->getChildByTag(i));
    ASSERT_NE(block, nullptr);
  }
  // Three counts against two names: the whole call is refused, so slot 0 keeps "3" and does not
  // take "-1".
  hud->setGoal({"-1", "2", "1"}, {"A", "B"});
  EXPECT_EQ(hud->getGoalCounts()[0], "3") << "lists of different lengths change nothing";
}

TEST_F(HudTest, TheLowTimeWarningFlashesTheBandsUntilTheTimeIsBack) {
  SingleGameFrame* hud = hudOf(startLevel(1, 1, 0));
  ASSERT_NE(hud, nullptr);
  // Taken before the warning starts, so the bands can be compared with it afterwards. The green
  // part is enough, as the red flash sets it to 0.
  const engine::Color3B normal = hud->getTopFrame()->getColor();
  hud->setTime(9.9f);
  EXPECT_EQ(hud->getTimeLabel()->getString(), "00:09");
  EXPECT_TRUE(hud->isTimeWarningOn());
  hud->update(0.1f);
  EXPECT_EQ(hud->getTopFrame()->getColor().g, 0) << "red in the first 0.2 s";
  // 0.3 s into the 0.4 s period, which is past the red half.
  hud->update(0.2f);
  EXPECT_EQ(hud->getBottomFrame()->getColor().g, normal.g);
  hud->setTime(10);
  EXPECT_FALSE(hud->isTimeWarningOn());
  EXPECT_EQ(hud->getTopFrame()->getColor().g, normal.g);
  hud->setTime(5);
  hud->update(0.1f);
  hud->setTime(0);
  hud->update(0.01f);
  EXPECT_FALSE(hud->isTimeWarningOn()) << "the time reaching 0 ends it";
  EXPECT_EQ(hud->getTopFrame()->getColor().g, normal.g);
}

TEST_F(HudTest, AnEndlessLevelReadsFoundOverBest) {
  // Stored before the level starts, so it is there when the HUD reads it.
  record().endlessBestScore = 40;
  GameWorld* world = startLevel(1, 1, -1, 6);
  SingleGameFrame* hud = hudOf(world);
  ASSERT_NE(hud, nullptr);
  for (int i = 0; i < 12; ++i) world->addPicOk();
  // The finds go to the world; this call writes them into the label.
  hud->updateStage();
  ASSERT_NE(hud->getStageLabel(), nullptr);
  EXPECT_EQ(hud->getStageLabel()->getString(), "12/40");
}

TEST(HudItemButtonsTest, BoardPricesFollowTheQuickBuyFactor) {
  // The factor is a global, so it is put back at the end. The checks between are EXPECTs, which go
  // on after a failure and so cannot skip that.
  const float saved = Corvale::FAST_BUY_COIN_K;
  Corvale::FAST_BUY_COIN_K = 1.2f;
  // 1.2 times 200, 300, 100 and 80. An unknown type costs 0.
  const int prices[] = {240, 360, 120, 96};
  for (int type = 0; type < 4; ++type) EXPECT_EQ(UIBuyBoardItem::priceOf(type), prices[type]) << type;
  EXPECT_EQ(UIBuyBoardItem::priceOf(4), 0);
  Corvale::FAST_BUY_COIN_K = saved;
}

TEST_F(HudTest, ItemButtonsByLevelType) {
  SingleGameFrame* story = hudOf(startLevel(1, 1, 0));
  ASSERT_NE(story, nullptr);
  for (int type = 0; type < 3; ++type) EXPECT_NE(story->getSkillButton(type), nullptr) << type;
  EXPECT_EQ(story->getSkillButton(3), nullptr) << "the base HUD makes no bomb button";
}

TEST_F(HudTest, ACoinLevelHasNoClockButton) {
  SingleGameFrame* hud = hudOf(startLevel(1, 1, 1));
  ASSERT_NE(hud, nullptr);
  EXPECT_NE(hud->getSkillButton(0), nullptr);
  // The clock's place stays empty and the broom keeps index 2, so the indices do not shift when a
  // button is missing.
  EXPECT_EQ(hud->getSkillButton(1), nullptr);
  EXPECT_NE(hud->getSkillButton(2), nullptr);
}

TEST_F(HudTest, AnEmptyButtonShowsItsBoardGrowing) {
  record().cleanNum = 0;
  SingleGameFrame* hud = hudOf(playLevel(1, 1, 0));
  ASSERT_NE(hud, nullptr);
  // The count was written straight into the record, so the button is brought up to date before the
  // click.
  hud->updateCleanSkillItemNumber();
  UINormalSkillButton* broom = hud->getSkillButton(2);
  ASSERT_NE(broom, nullptr);
  UIBuyBoardItem* board = broom->getBuyBoard();
  ASSERT_NE(board, nullptr);
  // The board exists along with its button but has no parent until a click shows it.
  EXPECT_EQ(board->getParent(), nullptr);
  broom->onClick();
  EXPECT_EQ(board->getParent(), broom);
  EXPECT_TRUE(board->isVisible());
  EXPECT_FLOAT_EQ(board->getScale(), 0.1f);
  driver.frames(30);
  EXPECT_FLOAT_EQ(board->getScale(), 1.0f);
  broom->onClick();
  EXPECT_FLOAT_EQ(board->getScale(), 0.1f) << "a second click restarts the grow";
  EXPECT_FLOAT_EQ(broom->getCoolDownLeft(), 0) << "no use, no cool-down";
}

TEST_F(HudTest, ABroomWithNothingToSweepTakesNoBroomAndStillCoolsDown) {
  record().cleanNum = 2;
  record().itemCoolDown = 7;
  SingleGameFrame* hud = hudOf(playLevel(1, 1, 0));
  ASSERT_NE(hud, nullptr);
  hud->updateCleanSkillItemNumber();
  UINormalSkillButton* broom = hud->getSkillButton(2);
  ASSERT_NE(broom, nullptr);
  broom->onClick();
  EXPECT_EQ(record().cleanNum, 2u);
  EXPECT_FLOAT_EQ(broom->getCoolDownLeft(), 7.0f) << "the record's cool-down";
  broom->onClick();
  EXPECT_EQ(record().cleanNum, 2u) << "refused while cooling down";
  // 3.5 of 7 s is half, so 50 percent. The next 4 s go past the end, and the values stop at 0 s
  // left and 100 percent.
  hud->updateCoolDown(3.5f);
  EXPECT_NEAR(broom->getCoolDown()->getPercentage(), 50.0f, 0.01f);
  hud->updateCoolDown(4);
  EXPECT_FLOAT_EQ(broom->getCoolDownLeft(), 0);
  EXPECT_FLOAT_EQ(broom->getCoolDown()->getPercentage(), 100);
}

TEST_F(HudTest, PausedButtonsTakeNoPress) {
  record().cleanNum = 2;
  SingleGameFrame* hud = hudOf(playLevel(1, 1, 0));
  ASSERT_NE(hud, nullptr);
  hud->pauseGame();
  // A click starts a cool-down even with nothing to sweep, so no cool-down here means the press
  // was dropped, and one after resumeGame() means it came through.
  hud->getSkillButton(2)->onClick();
  EXPECT_FLOAT_EQ(hud->getSkillButton(2)->getCoolDownLeft(), 0);
  hud->resumeGame();
  hud->getSkillButton(2)->onClick();
  EXPECT_GT(hud->getSkillButton(2)->getCoolDownLeft(), 0);
}

TEST_F(HudTest, TheBroomAndEyeAreUsableOnlyWithSomethingToDo) {
  GameWorld* world = startLevel(1, 1, 0);
  SingleGameFrame* hud = hudOf(world);
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(world->canClean()) << "no dirt or bomb yet";
  // The answers for types 0 and 2 agree with the world's, while the clock is usable without
  // anything on the board.
  EXPECT_FALSE(hud->canUseSkillItem(2));
  EXPECT_TRUE(hud->canUseSkillItem(1));
  EXPECT_EQ(hud->canUseSkillItem(0), world->canUseEye());
}

TEST_F(HudTest, TheBroomWithNothingToSweepOpensTheTooCleanNotice) {
  record().cleanNum = 2;
  SingleGameFrame* hud = hudOf(playLevel(1, 1, 0));
  ASSERT_NE(hud, nullptr);
  // No window may be open yet, so the one found below must come from the click.
  ASSERT_FALSE(Corvale::ModuleUI::hasUI());
  hud->getSkillButton(2)->onClick();
  auto* alert = dynamic_cast<Corvale::AlertViewUI*>(Corvale::ModuleUI::getCurrentUI());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->getAlertTag(), 15);
  EXPECT_EQ(alert->getTitleLabel()->getString(), "Notice");
  EXPECT_EQ(alert->getMessageLabel()->getString(), "Too clean to use this skill");
  // A missing second button and a hidden one count alike.
  EXPECT_TRUE(alert->getNoButton() == nullptr || !alert->getNoButton()->isVisible()) << "one button";
  alert->onYESBtnClick(nullptr);
  EXPECT_FALSE(Corvale::ModuleUI::hasUI());
  EXPECT_EQ(record().cleanNum, 2u);
}

TEST_F(HudTest, TheEyeIsUsableWithARightPictureAndNoHintYet) {
  GameWorld* world = startLevel(1, 1, 0);
  EXPECT_FALSE(world->canUseEye()) << "no board yet, so no right picture";
  playLevel(1, 1, 0);
  // The world is fetched again, because the pointer from startLevel() need not be the world that
  // playLevel() runs.
  world = GameWorld::getWorld();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->_getRightPicObject(), nullptr);
  EXPECT_TRUE(world->canUseEye());
  // Using the eye puts up the hint, and that hint is what blocks the next use.
  EXPECT_TRUE(world->eyeSkillItemDown());
  ASSERT_NE(world->getEyeHint(), nullptr);
  EXPECT_FALSE(world->canUseEye()) << "a hint is on the board";
}

}  // namespace
