#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/sprite/Sprite.h"
#include "game/play/GameWorld.h"
#include "game/play/PicObject.h"
#include "game/play/ScrollLayer.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/game/PicTableFixture.h"

namespace {

using Corvale::GameWorld;
using Corvale::PicInfo;
using Corvale::PicInfoManager;
using Corvale::PicObject;
using engine::Color4B;

// The board's backdrop: dark enough for the white and the gold outlines.
const Color4B kBoard(40, 60, 90, 255);

// The frame's pixels, top row first.
using Pixels = std::vector<uint8_t>;

// One row of the sample: kinds side by side in square boxes of `side` points.
struct Row {
  std::vector<PicInfo*> kinds;
  float side;
  float y;  // the row's centre, y up
};

// The shipped pictures over the build's atlases on the GLES2 device: one
// picture of each kind of the fruit pack P2, of chapter 1's own pack P13 and
// of the six special kinds, placed by hand in three rows of a board scroller.
class BoardSampleTest : public enginetest::GlesDeviceTest {
 protected:
  void SetUp() override {
    GlesDeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "built without GH_BUILD_ASSETS";
    setIphoneScreenSizeResource();
    Corvale::EntityInfoManager::create();
    ASSERT_TRUE(gametest::loadGeneratedAtlases()) << "no image.xml in " << gametest::generatedAssetsDir();
    PicInfoManager& table = gametest::loadShippedPictureTable();
    // The atlases are read from the generated art.
    engine::FileUtils::getInstance()->setSearchPath(gametest::generatedAssetsDir());
    rows = {
        {packKinds(table, 1), 52, kHeight - 53.0f}, {packKinds(table, 12), 66, kHeight / 2.0f}, {{}, 64, 53}};
    for (int type = Corvale::PIC_OBJ_COIN; type <= Corvale::PIC_OBJ_BEAN; ++type)
      rows[2].kinds.push_back(table.getSpecialGoalPic(type));
    director()->getRenderer()->setClearColor(engine::Color4F(kBoard));
  }
  void TearDown() override {
    GameWorld::m_bigLevelID = -1;
    objects.clear();
    director()->getRenderer()->setClearColor(engine::Color4F(0, 0, 0, 1));
    PicInfoManager::destroy();
    Corvale::EntityInfoManager::destroy();
    GlesDeviceTest::TearDown();
  }

  static std::vector<PicInfo*> packKinds(const PicInfoManager& table, int packId) {
    std::vector<PicInfo*> kinds;
    for (PicInfo* kind : table.getPicInfoArray())
      if (kind->type == Corvale::PIC_OBJ_NORMAL && kind->packId == packId) kinds.push_back(kind);
    return kinds;
  }

  // The board of the rows drawn in a chapter's colours.
  Pixels drawBoard(int chapter) {
    GameWorld::m_bigLevelID = chapter;
    Corvale::ScrollLayer* board = Corvale::ScrollLayer::create();
    board->setViewSize(engine::Size(kWidth, kHeight));
    board->setContentSize(engine::Size(kWidth, kHeight));
    scene->addChild(board);
    objects.clear();
    for (const Row& row : rows) {
      const float pitch = static_cast<float>(kWidth) / static_cast<float>(row.kinds.size());
      for (std::size_t i = 0; i < row.kinds.size(); ++i) {
        const engine::Point home(pitch * (static_cast<float>(i) + 0.5f), row.y);
        objects.push_back(std::make_unique<PicObject>(nullptr, row.kinds[i], home,
                                                      engine::Size(row.side, row.side), 0, false));
        objects.back()->initPicObject();
        if (objects.back()->getSprite() != nullptr) board->addChild(objects.back()->getSprite());
      }
    }
    frames(2);
    Pixels rgba = framePixels();
    board->removeFromParent();
    return rgba;
  }

  static Color4B at(const Pixels& p, int x, int yUp) {
    const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - yUp) * kWidth + x) * 4;
    return Color4B(p[i], p[i + 1], p[i + 2], p[i + 3]);
  }
  // Pixels of a row's band that match.
  template <class Match>
  int countInRow(const Pixels& p, const Row& row, Match match) const {
    int n = 0;
    const int low = static_cast<int>(row.y - row.side / 2), high = static_cast<int>(row.y + row.side / 2);
    for (int y = std::max(low, 0); y < std::min(high, static_cast<int>(kHeight)); ++y)
      for (int x = 0; x < kWidth; ++x) n += match(at(p, x, y)) ? 1 : 0;
    return n;
  }

  std::vector<Row> rows;
  std::vector<std::unique_ptr<PicObject>> objects;
};

bool near(const Color4B& c, int r, int g, int b, int tolerance) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// For a person to look at: "board-sample.png", chapter 1 (gold outlines) above
// chapter 3 (white outlines).
TEST_F(BoardSampleTest, DrawsEveryKindOfAPackAChapterPackAndTheSpecialsInTheChaptersColours) {
  ASSERT_EQ(rows[0].kinds.size(), 10u);
  ASSERT_EQ(rows[1].kinds.size(), 8u);
  const struct {
    int chapter;
    const char* normal;   // the texture of P2
    const char* special;  // the texture of the special kinds
  } chapters[] = {{1, "tex/1_2.png", "tex/s_2.png"}, {3, "tex/1_1.png", "tex/s_1.png"}};
  std::vector<Pixels> boards;
  for (const auto& c : chapters) {
    SCOPED_TRACE(c.chapter);
    boards.push_back(drawBoard(c.chapter));
    engine::Texture* placeholder = engine::TextureCache::getInstance()->getPlaceholderTexture();
    for (const std::unique_ptr<PicObject>& object : objects) {
      const PicInfo& kind = *object->getInfo();
      SCOPED_TRACE(kind.packName + "_" + kind.subName);
      ASSERT_NE(object->getSprite(), nullptr);
      EXPECT_NE(object->getSprite()->getTexture(), placeholder);
      EXPECT_EQ(object->getTextureName(), kind.packId == 1   ? c.normal
                                          : kind.packId == 0 ? c.special
                                                             : "tex/12_1.png");
      // The picture covers a good part of its box.
      const engine::Point home = object->getHomePosition();
      const engine::Size shown = object->getDisplaySize();
      int covered = 0, area = 0;
      for (int y = int(home.y - shown.height / 2); y < int(home.y + shown.height / 2); ++y) {
        for (int x = int(home.x - shown.width / 2); x < int(home.x + shown.width / 2); ++x, ++area)
          covered += near(at(boards.back(), x, y), kBoard.r, kBoard.g, kBoard.b, 8) ? 0 : 1;
      }
      EXPECT_GT(covered, area / 5);
    }
  }

  // Chapter 1 outlines P2 and the specials in gold, chapter 3 in white; the
  // chapter pack is white in both, pixel for pixel.
  auto gold = [](const Color4B& c) { return near(c, 255, 200, 60, 30); };
  auto white = [](const Color4B& c) { return c.r > 235 && c.g > 235 && c.b > 235; };
  for (const std::size_t r : {0u, 2u}) {
    SCOPED_TRACE(r);
    EXPECT_GT(countInRow(boards[0], rows[r], gold), countInRow(boards[1], rows[r], gold) + 300);
    EXPECT_GT(countInRow(boards[1], rows[r], white), countInRow(boards[0], rows[r], white) + 300);
  }
  EXPECT_EQ(countInRow(boards[0], rows[1], white), countInRow(boards[1], rows[1], white));
  EXPECT_GT(countInRow(boards[0], rows[1], white), 300);

  Pixels sample = boards[0];
  sample.insert(sample.end(), boards[1].begin(), boards[1].end());
  writeOutputPicture("board-sample.png", kWidth, kHeight * 2, sample);
}

}  // namespace
