/*
 * Checks armatures built from a small description file: bone geometry, drawing, and the
 * bookkeeping of the data manager. Tests advance time by running frames, then compare the
 * armature's own state with the frame the device recorded. The fixture description is already
 * registered when a test body starts, so a test that overwrites that file is checking that the
 * loaded data stays in use. Running one frame with zero time redraws the scene without moving
 * animations or actions on.
 */
#include <gtest/gtest.h>

#include "engine/actions/FadeActions.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "tests/engine/ArmatureFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QuadNode.h"

namespace {

using engine::Armature;
using engine::Point;
using engine::Rect;

// Each message prints the other coordinate, so a single failing axis still shows the whole point.
void expectNear(const Point& actual, const Point& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << "y " << actual.y;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << "x " << actual.x;
}

// The middle of the bounds is also the middle of a rotated rectangle, so quads turned by different
// angles can be compared.
Point center(const engine::RecordedQuad& q) {
  return Point((q.bounds.getMinX() + q.bounds.getMaxX()) / 2, (q.bounds.getMinY() + q.bounds.getMaxY()) / 2);
}

using ArmatureBonesTest = enginetest::ArmatureTest;

// Rest pose: the arm at (20, 0) turned 90 degrees clockwise, so the hand at
// (20, 0) on the arm sits at (20, -20) in the armature.
TEST_F(ArmatureBonesTest, BoneTransformsInTheArmatureAndInTheWorldInsideARotatedParent) {
  engine::Node* parent = engine::Node::create();
  parent->setPosition(200, 150);
  parent->setRotation(90);
  scene->addChild(parent);
  Armature* a = Armature::create(enginetest::kFixtureArmature);
  a->setPosition(10, 0);
  a->setScale(2);
  parent->addChild(a);
  engine::Bone* hand = a->getBone("hand");
  ASSERT_NE(hand, nullptr);
  expectNear(hand->nodeToArmatureTransform().apply(Point(0, 0)), Point(20, -20));
  // The second point checks the rotation: the hand's x axis points down, giving (20, -21), where a
  // transform that only moved would give (21, -20).
  expectNear(hand->nodeToArmatureTransform().apply(Point(1, 0)), Point(20, -21));
  // Armature (20, -20) -> scaled (40, -40) -> moved (50, -40) -> turned 90 cw (-40, -50) -> (160, 100).
  expectNear(hand->nodeToWorldTransform().apply(Point(0, 0)), Point(160, 100));
  EXPECT_EQ(a->getBone("hand")->getParentBone(), a->getBone("arm"));
}

// The two transforms suit different parents: a child of the armature takes the one relative to the
// armature, a child of the scene takes the one to the world. Both nodes are anchored at their
// middle and have no position of their own, so their centers should fall on the hand.
TEST_F(ArmatureBonesTest, ANodeGivenTheBoneTransformSitsOnTheBone) {
  Armature* a = Armature::create(enginetest::kFixtureArmature);
  a->setPosition(300, 160);
  scene->addChild(a);
  auto* label = enginetest::QuadNode::create("label", engine::Size(8, 8));
  label->setAnchorPoint(Point(0.5f, 0.5f));
  a->addChild(label);
  auto* outside = enginetest::QuadNode::create("outside", engine::Size(8, 8));
  outside->setAnchorPoint(Point(0.5f, 0.5f));
  scene->addChild(outside);
  a->getAnimation()->play("cycle");
  // The arm starts at 90 degrees and gains 5 a frame, so 18 frames add 90. The hand, 20 along the
  // arm, is then at (20 - 20, 0), which puts it at (300, 160) in the world.
  frames(18);  // the arm has turned to 180 degrees: the hand is back at the armature's origin
  label->setAdditionalTransform(a->getBone("hand")->nodeToArmatureTransform());
  outside->setAdditionalTransform(a->getBone("hand")->nodeToWorldTransform());
  // The transforms are copies taken at this pose. Letting time pass here would turn the arm on and
  // leave both nodes behind the hand.
  frames(1, 0);
  const engine::RecordedFrame& frame = device.lastFrame();
  ASSERT_TRUE(frame.wasDrawn("label") && frame.wasDrawn("hand") && frame.wasDrawn("outside"));
  expectNear(center(*frame.findQuad("label")), center(*frame.findQuad("hand")));
  expectNear(center(*frame.findQuad("outside")), center(*frame.findQuad("hand")));
  expectNear(center(*frame.findQuad("hand")), Point(300, 160));
}

TEST_F(ArmatureBonesTest, DrawsBonesInZOrderAndSkipsHiddenOrTransparentOnes) {
  Armature* a = Armature::create(enginetest::kFixtureArmature);
  scene->addChild(a);
  frames(1);
  EXPECT_EQ(device.lastFrame().drawnNames(), (std::vector<std::string>{"body", "arm", "hand"}));
  EXPECT_EQ(device.lastFrame().draws.back().blend, engine::BlendMode::Additive);  // the hand's
  // The hand hangs from the arm, yet it must still draw: neither a bone's opacity nor the
  // visibility of its display hides the bones below it.
  a->getBone("arm")->setOpacity(0);
  a->getBone("body")->getDisplay()->setVisible(false);
  frames(1);
  EXPECT_EQ(device.lastFrame().drawnNames(), (std::vector<std::string>{"hand"}));
  a->setVisible(false);
  a->getAnimation()->play("once");
  frames(5);
  EXPECT_TRUE(device.lastFrame().quads.empty());
  EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 5);  // still updating
}

TEST_F(ArmatureBonesTest, AFadeOutOfTheArmatureFadesEveryBoneDisplay) {
  Armature* a = Armature::create(enginetest::kFixtureArmature);
  scene->addChild(a);
  a->runAction(engine::FadeOut::create(1));
  // An interval action spends its first step at elapsed 0, so 30 frames of a one second fade land
  // near half of 255 but not on it; the tolerance of 5 allows for that.
  frames(30);
  // Redraws with the opacity the fade has reached, so that the recorded corners and
  // getDisplayedOpacity describe the same moment.
  frames(1, 0);
  ASSERT_EQ(device.lastFrame().quads.size(), 3u);
  EXPECT_NEAR(a->getDisplayedOpacity(), 128, 5);  // about half way
  for (const auto& q : device.lastFrame().quads) {
    SCOPED_TRACE(q.name());
    for (const auto& corner : q.quad.corners) EXPECT_NEAR(corner.color.a, a->getDisplayedOpacity(), 1);
  }
  // The tint must reach the bones too: the second quad, the arm, loses its green.
  a->setColor(engine::Color3B(255, 0, 0));
  frames(1, 0);
  EXPECT_EQ(device.lastFrame().quads[1].quad.corners[0].color.g, 0);
}

TEST_F(ArmatureBonesTest, TheBoundingBoxIsTheUnionOfThePose) {
  Armature* a = Armature::create(enginetest::kFixtureArmature);
  a->setPosition(100, 100);
  a->setScale(2);
  a->setAnchorPoint(Point(0.5f, 0.5f));  // does not move the bones
  scene->addChild(a);
  // Body [-20, 20] x [-10, 10], arm [15, 25] x [-10, 10], hand [15, 25] x [-25, -15].
  EXPECT_EQ(a->getBoundingBoxInArmature(), Rect(-20, -25, 45, 35));
  EXPECT_EQ(a->getContentSize(), engine::Size(45, 35));
  // Scale, then position: x is -20 * 2 + 100 = 60, y is -25 * 2 + 100 = 50, and the size doubles
  // to 90 by 70. The anchor point has no part in it.
  EXPECT_EQ(a->boundingBox(), Rect(60, 50, 90, 70));
  a->getAnimation()->play("once");
  // The body now spans -40 to 40, and the arm and hand move from 15..25 to 30..50, so the width is
  // 50 + 40 = 90. The stretch is along x only, so the height stays 35.
  frames(30);
  // The body twice as wide, and its children stretched with it.
  EXPECT_EQ(a->getBoundingBoxInArmature(), Rect(-40, -25, 90, 35));
}

// --- the data manager

TEST_F(ArmatureBonesTest, RegisteringAgainDoesNothingAndRemovalGivesThePlaceholder) {
  auto* manager = engine::ArmatureDataManager::getInstance();
  // A changed file registered again is not read again.
  testsupport::writeFileBytes(scratch.file(enginetest::kFixtureDescription), "{}");
  for (int i = 0; i < 20; ++i) manager->addArmatureFileInfo(enginetest::kFixtureDescription);
  EXPECT_EQ(manager->getArmatureCount(), 1u);
  // Three bones show that the first reading is still in use, since the file now holds an empty
  // object.
  EXPECT_EQ(Armature::create(enginetest::kFixtureArmature)->getBoneCount(), 3u);
  manager->removeArmatureFileInfo(enginetest::kFixtureDescription);
  // An unknown name still gives an armature, not null; isPlaceholder is how a caller tells the
  // difference.
  EXPECT_TRUE(Armature::create(enginetest::kFixtureArmature)->isPlaceholder());
}

TEST_F(ArmatureBonesTest, APurgeWhileAnArmaturePlaysLeavesItPlaying) {
  Armature* a = Armature::create(enginetest::kFixtureArmature);
  scene->addChild(a);
  a->getAnimation()->play("cycle");
  frames(10);
  engine::ArmatureDataManager::getInstance()->purge();
  frames(10);
  EXPECT_TRUE(a->getAnimation()->isPlaying());
  // 10 frames before the purge and 10 after: the movement neither restarted nor stalled.
  EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 20);
  EXPECT_EQ(device.lastFrame().quads.size(), 3u);
}

TEST_F(ArmatureBonesTest, AForgivingReaderLoadsTheRestWithOneLineForEachFault) {
  testsupport::writeFileBytes(scratch.file("anim/rough.ExportJson"), R"({
    "format": "armature", "version": 1,
    "armatures": [{"name": "rough", "colour": "blue",
      "bones": [{"name": "a", "x": "left", "displays": ["f_body.png"]},
                {"name": "b", "parent": "nobody", "x": 5}],
      "movements": [{"name": "m", "frames": 10}]}]})");
  enginetest::LogCapture log;
  // The switch is global, so it is on only for the load and turned off again before the checks.
  engine::setDebugLogEnabled(true);
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/rough.ExportJson");
  engine::setDebugLogEnabled(false);
  EXPECT_EQ(log.count("unknown key 'colour'"), 1u);
  EXPECT_EQ(
      log.count("file 'anim/rough.ExportJson' armature 'rough' bone 'a': key 'x' has a bad value \"left\""),
      1u);
  EXPECT_EQ(log.count("bone 'b': unknown parent 'nobody'"), 1u);
  // Counted before the armature is created, so the total covers the load alone.
  EXPECT_EQ(log.lines().size(), 3u);
  Armature* a = Armature::create("rough");
  ASSERT_EQ(a->getBoneCount(), 2u);
  // A bad value falls back to 0 and an unknown parent leaves the bone without one; the bone itself
  // and its other keys are kept.
  EXPECT_EQ(a->getBone("a")->getPose().x, 0);
  EXPECT_EQ(a->getBone("b")->getParentBone(), nullptr);
  EXPECT_EQ(a->getBone("b")->getPose().x, 5);
  EXPECT_EQ(a->getAnimation()->getMovementNames(), std::vector<std::string>{"m"});
}

TEST_F(ArmatureBonesTest, AFileThatDoesNotParseRegistersNothing) {
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {{"{ not json", "is not JSON"},
               {R"({"format": "other"})", "has no format tag"},
               {R"({"format": "armature", "version": 7})", "has version 7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Every case reuses one path. That works only because a failed load leaves the path
    // unregistered; a registered one would be skipped and the next text never read.
    testsupport::writeFileBytes(scratch.file("anim/bad.ExportJson"), c.text);
    enginetest::LogCapture log;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/bad.ExportJson");
    EXPECT_EQ(log.count(c.line), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(engine::ArmatureDataManager::getInstance()->isFileRegistered("anim/bad.ExportJson"));
  }
}

TEST_F(ArmatureBonesTest, ADisplayFrameTheCacheLacksDrawsNothing) {
  testsupport::writeFileBytes(scratch.file("anim/gap.ExportJson"), R"({"format": "armature", "version": 1,
    "armatures": [{"name": "gap", "bones": [{"name": "a", "displays": ["nowhere.png"]},
                                            {"name": "b", "displays": ["f_hand.png"]}]}]})");
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/gap.ExportJson");
  enginetest::LogCapture log;
  Armature* a = Armature::create("gap");
  // Created only to show that a second armature of the same name does not repeat the message.
  Armature::create("gap");
  EXPECT_EQ(log.count("armature 'gap' lacks the frames 'nowhere.png';"), 1u);  // once per armature name
  EXPECT_EQ(log.lines().size(), 1u);
  scene->addChild(a);
  frames(1);
  EXPECT_EQ(device.lastFrame().drawnNames(), std::vector<std::string>{"b"});
}

// The game frees the frames and textures nobody uses between levels; the next
// level registers its armature files again and must see every bone.
TEST_F(ArmatureBonesTest, RegisteringAgainAfterAPurgeBringsTheFramesBackWithoutReadingTheFile) {
  auto* manager = engine::ArmatureDataManager::getInstance();
  auto* frameCache = engine::SpriteFrameCache::getInstance();
  Armature* first = Armature::create(enginetest::kFixtureArmature);
  scene->addChild(first);
  frames(1);
  EXPECT_EQ(device.lastFrame().quads.size(), 3u);
  first->removeFromParent();
  frames(1);
  // Order matters: the armature has to let go of its sprite frames before they count as unused,
  // and the frames go before the textures they refer to.
  frameCache->removeUnusedSpriteFrames();
  engine::TextureCache::getInstance()->removeUnusedTextures();
  EXPECT_EQ(frameCache->getFrameCount(), 0u);

  // Before the file is registered again: no bone draws, and the fault says so once.
  enginetest::LogCapture log;
  scene->addChild(Armature::create(enginetest::kFixtureArmature));
  scene->addChild(Armature::create(enginetest::kFixtureArmature));
  frames(1);
  EXPECT_TRUE(device.lastFrame().quads.empty());
  EXPECT_EQ(log.count("armature 'fixtureArm' lacks the frames 'f_body.png', 'f_arm.png', 'f_hand.png'"), 1u);
  // Clears the two armatures that draw nothing, so the later frame holds only the new one.
  scene->removeAllChildren();

  // The description is not read again: a changed file would register nothing.
  testsupport::writeFileBytes(scratch.file(enginetest::kFixtureDescription), "{ not json");
  log.clear();
  manager->addArmatureFileInfo(enginetest::kFixtureDescription);
  // Silence shows that the file was not parsed, as the broken text would have logged a fault. The
  // three sprite frames come back all the same.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(frameCache->getFrameCount(), 3u);
  Armature* again = Armature::create(enginetest::kFixtureArmature);
  scene->addChild(again);
  frames(1);
  EXPECT_EQ(device.lastFrame().drawnNames(), (std::vector<std::string>{"body", "arm", "hand"}));
  for (const char* bone : {"body", "arm", "hand"}) EXPECT_TRUE(again->getBone(bone)->isShowing()) << bone;
}

}  // namespace
