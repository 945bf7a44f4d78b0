/*
 * Runs the objective board and the ready count through their armature movements and checks which
 * names the delegate hears, how often and when. The fixture writes small armature files with known
 * lengths, so the frame counts in the tests follow from them. An effect is created, given its
 * delegate and goals, added to the scene and then played; movement ends drive its reports. The
 * objective board removes itself after its report, so weak references are used to see it go.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/effects/Bone.h"
#include "framework/TextureHelpers.h"
#include "game/play/GameEffectDelegate.h"
#include "game/play/GameReadyCountEffect.h"
#include "game/play/ObjBoardFlyEffect.h"
#include "tests/game/EffectsFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::GameReadyCountEffect;
using Corvale::ObjBoardFlyEffect;
using Names = std::vector<std::string>;

// Keeps the names in the order told, so a comparison covers order and repeats as well as presence.
struct Listener : Corvale::GameEffectDelegate {
  void endPlayEffect(std::string name) override { told.push_back(name); }
  Names told;
};

class OverlaysTest : public gametest::EffectsTest {
 protected:
  void SetUp() override {
    gametest::EffectsTest::SetUp();
    writeTargetBoard(false);
    countArmatures();
  }
  // One movement of 30 frames and three bones, which the three labels are placed on. Whether it
  // loops is left open, because the board must end either way.
  void writeTargetBoard(bool loops) {
    armature("animation/Ani_common_TargetBoard.ExportJson", "Ani_common_TargetBoard", {"1", "2", "3"},
             {{"Ani_common_TargetBoard", 30, loops}});
  }
  // Returns the board ready but not started: the test calls playAnimation() itself. Once added,
  // the scene holds it, and it may be gone after its report.
  ObjBoardFlyEffect* board(const Names& names) {
    ObjBoardFlyEffect* b = ObjBoardFlyEffect::create(engine::Point(), names.empty() ? "" : names[0], 0);
    b->setDelegate(&listener);
    b->setObjective(names);
    scene->addChild(b);
    return b;
  }
  static std::vector<bool> shown(ObjBoardFlyEffect* b) {
    return {b->getLabel(0)->isVisible(), b->getLabel(1)->isVisible() && !b->getLabel(1)->getString().empty(),
            b->getLabel(2)->isVisible() && !b->getLabel(2)->getString().empty()};
  }
  Listener listener;
};

// One name goes to the middle label, two to the first and middle, and from four only the first
// three are shown. Labels stay hidden until playAnimation().
TEST_F(OverlaysTest, GoalNamesLandOnTheBoardsBones) {
  const struct {
    Names names;
    Names labels;  // first, middle, third
  } cases[] = {{{"Apple"}, {"", "Apple", ""}},
               {{"Apple", "Pear"}, {"Apple", "Pear", ""}},
               {{"Apple", "Pear", "Fig", "Plum"}, {"Apple", "Pear", "Fig"}}};
  for (const auto& c : cases) {
    ObjBoardFlyEffect* b = board(c.names);
    EXPECT_FALSE(b->getLabel(1)->isVisible());
    b->playAnimation();
    frames(1);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(b->getLabel(i)->getString(), c.labels[i]) << c.names.size() << " names, label " << i;
      EXPECT_TRUE(b->getLabel(i)->isVisible());
      EXPECT_EQ(b->getLabel(i)->getZOrder(), 6);
    }
    // The bone's own picture is made transparent so that only the label in its place is seen.
    EXPECT_EQ(b->getBoard()->getBone("2")->getOpacity(), 0);
    b->removeFromParent();
  }
}

// Covers a movement that ends and one that loops. Both must report once after 30 frames, even
// though playAnimation() was called twice.
TEST_F(OverlaysTest, TheObjectiveBoardReportsOnceAndLeaves) {
  for (bool loops : {false, true}) {
    // Drops the armature data already read, so that the rewritten file with the other loop setting
    // is used.
    engine::ArmatureDataManager::destroyInstance();
    writeTargetBoard(loops);
    listener.told.clear();
    ObjBoardFlyEffect* b = board({"Apple"});
    engine::WeakRef<engine::Node> alive(b);
    b->playAnimation();
    b->playAnimation();  // plays once
    frames(30);
    EXPECT_EQ(listener.told, Names{"ObjBoardFlyEffectEnd"}) << "loops " << loops;
    EXPECT_FALSE(b->getLabel(1)->isVisible());
    // The board still exists right after its report, as the label check above needs it, and is
    // gone within three more frames.
    frames(3);
    EXPECT_FALSE(alive);
    EXPECT_EQ(listener.told.size(), 1u);
  }
}

// The delegate removes the board while the board is still in the middle of its own callback. The
// board must get through the rest of that step and its own removal, and still be freed.
TEST_F(OverlaysTest, AWorldThatTakesTheBoardOffInsideTheReportLeavesNothingBehind) {
  struct Remover : Corvale::GameEffectDelegate {
    void endPlayEffect(std::string) override { board->removeFromParent(); }
    engine::Node* board = nullptr;
  } remover;
  ObjBoardFlyEffect* b = ObjBoardFlyEffect::create(engine::Point(), "Apple", 0);
  engine::WeakRef<engine::Node> alive(b);
  remover.board = b;
  b->setDelegate(&remover);
  scene->addChild(b);
  b->playAnimation();
  frames(40);
  EXPECT_FALSE(alive);
}

// With nobody to tell, the board must still leave the scene, and it logs a line instead of calling
// a null delegate.
TEST_F(OverlaysTest, ABoardWithoutDelegateEndsWithALogLine) {
  enginetest::LogCapture log;
  ObjBoardFlyEffect* b = ObjBoardFlyEffect::create(engine::Point(), "Apple", 0);
  engine::WeakRef<engine::Node> alive(b);
  scene->addChild(b);
  b->playAnimation();
  frames(35);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(log.contains("without a delegate"));
}

TEST_F(OverlaysTest, BoardKindsByLevelType) {
  using K = GameReadyCountEffect;
  // Type 1 is gold and 5, 7 and 8 are stories. Everything else listed is ordinary, including 42,
  // which stands for a type the function does not know.
  const std::pair<int, K::BoardKind> cases[] = {
      {0, K::kOrdinary}, {1, K::kGold},     {2, K::kOrdinary}, {3, K::kOrdinary}, {4, K::kOrdinary},
      {5, K::kStories},  {6, K::kOrdinary}, {7, K::kStories},  {8, K::kStories},  {42, K::kOrdinary}};
  for (const auto& c : cases) EXPECT_EQ(K::boardKindOf(c.first), c.second) << "type " << c.first;
}

// The count idles until play() is called and tells nothing before that. It then reports its end
// and, some frames later, the bounce.
TEST_F(OverlaysTest, TheOrdinaryCountTellsEachNameOnceAndShowsTheGoals) {
  GameReadyCountEffect* count = GameReadyCountEffect::create(0);
  count->setDelegate(&listener);
  scene->addChild(count);
  std::string goals[3] = {"Apple X 3", "", ""};
  count->setObjective(goals);
  frames(30);  // begin, then the looping idle
  EXPECT_EQ(count->getBoard()->getAnimation()->getCurrentMovementID(), "Ani_Ordinary321_Board_Continued");
  EXPECT_TRUE(count->getLabel(1)->isVisible());
  EXPECT_EQ(count->getLabel(1)->getString(), "Apple X 3");
  EXPECT_TRUE(listener.told.empty());

  count->play();
  EXPECT_TRUE(count->getCount()->isVisible());
  frames(30);
  EXPECT_EQ(listener.told, Names{"GameReadyCountEffectEnd"});
  frames(10);
  EXPECT_EQ(listener.told, (Names{"GameReadyCountEffectEnd", "GameReadyCountEffectBoundence"}));
  // The bounce again: told once only.
  count->getBoard()->getAnimation()->play("Ani_Ordinary321_Board_Boundence");
  frames(12);
  EXPECT_EQ(listener.told.size(), 2u);
}

// With type 1 the end is told within 10 frames of play(), well before the whole count is over. The
// goals are set but their labels stay hidden, and the light shows from the start.
TEST_F(OverlaysTest, InACoinLevelTheCountsFirstMovementReleasesPlayAndNoNamesShow) {
  GameReadyCountEffect* count = GameReadyCountEffect::create(1);
  count->setDelegate(&listener);
  scene->addChild(count);
  ASSERT_NE(count->getLight(), nullptr);
  EXPECT_TRUE(count->getLight()->isVisible());
  std::string goals[3] = {"Apple", "Pear", ""};
  count->setObjective(goals);
  frames(5);
  count->play();
  frames(10);
  EXPECT_EQ(listener.told, Names{"GameReadyCountEffectEnd"});
  frames(30);
  EXPECT_EQ(listener.told, (Names{"GameReadyCountEffectEnd", "GameReadyCountEffectBoundence"}));
  EXPECT_EQ(count->getCount()->getAnimation()->getCurrentMovementID(), "Ani_common321_End");
  EXPECT_FALSE(count->getLabel(0)->isVisible());
  EXPECT_FALSE(count->getLabel(1)->isVisible());
}

// The light exists from creation but stays hidden until the opening movement has run. Neither
// play() nor a delegate is needed for it to appear.
TEST_F(OverlaysTest, TheBossCountShowsItsLightAfterTheIdle) {
  GameReadyCountEffect* count = GameReadyCountEffect::create(2);
  scene->addChild(count);
  ASSERT_NE(count->getLight(), nullptr);
  EXPECT_FALSE(count->getLight()->isVisible());
  std::string goals[3] = {"Apple", "", ""};
  count->setObjective(goals);
  frames(32);
  EXPECT_TRUE(count->getLight()->isVisible());
}

TEST_F(OverlaysTest, CountLabelsFollowTheBoardWhereverItsParentStands) {
  engine::Node* parent = engine::Node::create();
  // The offset makes a mix-up of spaces visible: a label placed by world position would be 300 too
  // far right.
  parent->setPosition(engine::Point(300, 0));
  scene->addChild(parent);
  GameReadyCountEffect* count = GameReadyCountEffect::create(0);
  parent->addChild(count);
  std::string goals[3] = {"Apple", "", ""};
  count->setObjective(goals);
  frames(1);
  // Bone "2" rests at the board's origin: the label lands on the board's
  // position in the effect's space, not shifted by the parent.
  const engine::Point at = count->getLabel(1)->getAdditionalTransform().apply(engine::Point());
  EXPECT_NEAR(at.x, count->getBoard()->getPositionX(), 0.01f);
  EXPECT_NEAR(at.y, count->getBoard()->getPositionY(), 0.01f);
}

// Play must not hang on a missing file: without the board's armature both names are still told, in
// the usual order.
TEST_F(OverlaysTest, ACountWithoutArmatureFilesStillReleasesPlay) {
  // Must come with the removal of the file, since data already read would otherwise still serve
  // the board.
  engine::ArmatureDataManager::destroyInstance();
  std::filesystem::remove(scratch.file("animation/Ani_Ordinary321_Board.ExportJson"));
  GameReadyCountEffect* count = GameReadyCountEffect::create(0);
  count->setDelegate(&listener);
  scene->addChild(count);
  std::string goals[3] = {"Apple", "", ""};
  count->setObjective(goals);
  frames(10);
  count->play();
  frames(200);
  EXPECT_EQ(listener.told, (Names{"GameReadyCountEffectEnd", "GameReadyCountEffectBoundence"}));
}

}  // namespace
