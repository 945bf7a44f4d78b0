/*
 * Draws mission cards and the mission banner on a GLES device and checks by pixel that their parts
 * appear. SetUp prepares the screen size, paths, fonts, missions and player record before a card
 * is made, and skips the test when the art or the font table is absent. Each test adds its card or
 * banner to the scene, steps frames until it has settled, samples the picture at the parts'
 * positions and writes it out as a PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/Armature.h"
#include "engine/label/FontTable.h"
#include "engine/label/FreeTypeRasterizer.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/Renderer.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "game/data/GameRecord.h"
#include "game/data/MissionFrame.h"
#include "game/data/NotifyAlert.h"
#include "game/data/PlayerRecord.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/game/PicTableFixture.h"
#include "tests/support/FakeHost.h"
#include "ui/CVUIMenuItemSingleImage.h"

namespace {

using Corvale::MissionFrame;
using Corvale::MissionManager;
using Corvale::NotifyAlert;
using engine::Color4B;

// The colour of a pixel where nothing was drawn; only red, green and blue are compared with it.
const Color4B kClear(0, 0, 0, 255);

// The card and the banner over the build's generated art and the shipped
// fonts on the GLES2 device, each written as a PNG for a person to look at.
class MissionCardPictureTest : public enginetest::GlesDeviceTest {
 protected:
  void SetUp() override {
    GlesDeviceTest::SetUp();
    // A skip or a fatal failure inside the base SetUp returns from that function only, so it has
    // to be asked for here before the device is used.
    if (IsSkipped() || HasFatalFailure()) return;
    if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "built without GH_BUILD_ASSETS";
    setWideScreenSizeResource();  // the device's 568 x 320
    engine::FileUtils::getInstance()->setWritablePath(docs.path());
    engine::FileUtils::getInstance()->setSearchPath(gametest::generatedAssetsDir());
    auto fonts = std::make_shared<engine::FontTable>();
    const char* source = std::getenv("GH_SOURCE_DIR");
    if (source == nullptr || !fonts->loadFromFile(std::string(source) + "/assets/fonts.txt"))
      GTEST_SKIP() << "no font table";
    engine::TextRasterizer::setShared(std::make_shared<engine::FreeTypeRasterizer>(fonts));
    Corvale::LocaleManager::destroy();
    MissionManager::init();
    ASSERT_TRUE(MissionManager::getSingleton().loadMissionInfoFromFile());
    Corvale::GameRecord::create();
    Corvale::PlayerRecord& record = Corvale::PlayerRecord::getInstance();
    record.init();
    // Fixed values, so that the cards show the same player in each run.
    record.level = 20;
    record.iconId = 3;
    worldSize = engine::Size(3360, 240);  // as a level sets it
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, when there may be no device to clean up.
    if (!context) return;
    // The cards go first, while the record, the managers and the rasterizer they were built with
    // still exist.
    scene->removeAllChildren();
    Corvale::GameRecord::destroy();
    MissionManager::destroy();
    Corvale::LocaleManager::destroy();
    engine::TextRasterizer::setShared(nullptr);
    engine::FileUtils::getInstance()->setWritablePath("");
    GlesDeviceTest::TearDown();
  }

  void shoot(const char* name) { writeOutputPicture(name, kWidth, kHeight, framePixels()); }
  // Something other than the clear colour is drawn where the node stands.
  void expectDrawnAt(const engine::Node* node, const char* what) {
    // These ASSERTs leave only this helper, so the caller still checks the remaining parts.
    ASSERT_NE(node, nullptr) << what;
    ASSERT_NE(node->getParent(), nullptr) << what;
    // A node's position is in its parent's space, so the parent does the conversion. The range
    // check that follows keeps pixelAt within the picture.
    const engine::Point p = node->getParent()->convertToWorldSpace(node->getPosition());
    ASSERT_TRUE(p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight) << what << " is off screen";
    const Color4B c = pixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_FALSE(c.r == kClear.r && c.g == kClear.g && c.b == kClear.b) << what;
  }
  void expectCardDrawn(const MissionFrame* card) {
    expectDrawnAt(card->getHead(), "head");
    expectDrawnAt(card->getCoinIcon(), "coin icon");
    expectDrawnAt(card->getExpIcon(), "experience label");
    expectDrawnAt(card->getButton(), "button");
    // The board fills the card's middle, between the texts.
    expectDrawnAt(card->getCard(), "board");
  }

  testsupport::FakeHost host;
  // Holds the writable path set in SetUp; as a member it lasts until TearDown has cleared that
  // path.
  testsupport::ScratchDirectory docs;
};

TEST_F(MissionCardPictureTest, ACompletionCardAfterItsStamp) {
  MissionFrame* card = MissionFrame::create(13, true);
  ASSERT_NE(card, nullptr);
  card->addToParent(scene, 12);
  card->play();
  // Long enough for the stamp to finish its first movement and reach the one it stays in, which
  // the next check names.
  frames(40);
  EXPECT_EQ(card->getStamp()->getAnimation()->getCurrentMovementID(), "Ani_TaskTips_Stamp_continuance");
  expectCardDrawn(card);
  expectDrawnAt(card->getStamp(), "stamp");
  shoot("mission-card-complete.png");
}

TEST_F(MissionCardPictureTest, AReceiveCardAtTheCentre) {
  MissionFrame* card = MissionFrame::create(3, false);
  ASSERT_NE(card, nullptr);
  card->addToParent(scene, 12);
  frames(90);
  // Half of the 568 wide screen is 284, so the card must have come to rest exactly there within
  // the 90 frames.
  EXPECT_FLOAT_EQ(card->getCard()->getPosition().x, phoneSize.width / 2);
  expectCardDrawn(card);
  shoot("mission-card-receive.png");
}

TEST_F(MissionCardPictureTest, TheBannerAtRest) {
  NotifyAlert* banner =
      NotifyAlert::create(MissionManager::getSingleton().getMissionInfoByType(3)->toTitleString());
  ASSERT_NE(banner, nullptr);
  scene->addChild(banner, 12);
  frames(40);
  // An upper bound and not an equality, so a banner that settles a little below the resting line
  // passes too.
  EXPECT_LE(banner->getPosition().y, NotifyAlert::restingY());
  expectDrawnAt(banner->getBackground(), "strip");
  expectDrawnAt(banner->getIcon(), "tick");
  expectDrawnAt(banner->getTitle(), "title");
  shoot("mission-banner.png");
}

}  // namespace
