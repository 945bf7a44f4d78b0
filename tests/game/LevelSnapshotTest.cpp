// The level snapshots: the stored layout, a board rebuilt from its file, and
// damaged files that give a fresh board.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/DeviceServices.h"
#include "framework/OctetsStream.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfo.h"
#include "game/play/PicObject.h"
#include "tests/game/LevelWorldFixture.h"
#include "tests/game/SaveFixture.h"
#include "tests/support/BinaryBytes.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::GameWorld;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Names in the document directory that start with `prefix`.
int countNamed(const std::string& dir, const std::string& prefix) {
  int n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) ++n;
    closedir(d);
  }
  return n;
}

std::string hexOf(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

struct Placed {
  int cell, w, h;
  float x, y, width, height, angle;
  bool mirror;
  int id;
  bool operator==(const Placed& o) const {
    return cell == o.cell && w == o.w && h == o.h && x == o.x && y == o.y && width == o.width &&
           height == o.height && angle == o.angle && mirror == o.mirror && id == o.id;
  }
};

std::vector<Placed> board(const GameWorld& world) {
  std::vector<Placed> out;
  for (Corvale::PicObject* p : world.getPictures())
    out.push_back({p->cellIndex, p->widthCells, p->heightCells, p->getHomePosition().x,
                   p->getHomePosition().y, p->getDisplaySize().width, p->getDisplaySize().height,
                   p->getAngle(), p->isFlipped(), p->getInfo()->index});
  return out;
}

TEST(LevelSnapshotLayoutTest, EndOfLevelKindIsByteExact) {
  Corvale::OctetsStream out;
  out << 1 << 3 << 4 << 0 << true << 100 << 15 << 2;
  EXPECT_EQ(hexOf(gametest::bytesOf(out)),
            "01 00 00 00 03 00 00 00 04 00 00 00 00 00 00 00 01 64 00 00 00 0F 00 00 00 02 00 00 00");
  EXPECT_EQ(hexOf(gametest::scramble(gametest::bytesOf(out), 0x10)),
            "10 11 11 10 13 13 11 10 13 14 11 10 17 11 11 74 11 10 13 1F 11 10 13 12 11 10 13");
}

class LevelSnapshotTest : public gametest::LevelWorldFixture {
 protected:
  std::string curlv() const { return Corvale::getUserDocFileName("curlv"); }
  std::string docDir() const { return Corvale::getUserDocDirectory(); }

  // A level of chapter 1 played, snapshotted and left; its board.
  std::vector<Placed> saveOneLevel() {
    GameWorld* world = playLevel(1, 1);
    EXPECT_NE(world, nullptr);
    if (world == nullptr) return {};
    world->saveSnapshot();
    savedTime = world->getTimeLeft();
    savedStage = world->getCurrentStage();
    for (int i = 0; i < 3; ++i) savedGoals[i] = world->getGoalTag(i);
    std::vector<Placed> placed = board(*world);
    driver.director()->exitScenes();
    return placed;
  }
  float savedTime = 0;
  int savedStage = -1;
  std::string savedGoals[3];
};

TEST_F(LevelSnapshotTest, EndOfLevelSnapshotGoesToItsFileByKind) {
  GameWorld::m_bigLevelID = 3;
  GameWorld::saveSnapShotInEndFrame(GameWorld::STAGE_FINISHED, 0, true, 100, 15, 2);
  EXPECT_EQ(hexOf(gametest::unscramble(readAll(curlv()))),
            "01 00 00 00 03 00 00 00 04 00 00 00 00 00 00 00 01 64 00 00 00 0F 00 00 00 02 00 00 00");
  EXPECT_TRUE(GameWorld::haveSnapShotInEndFrame(2));
  EXPECT_FALSE(GameWorld::haveSnapShotInEndFrame(1));
  GameWorld::saveSnapShotInEndFrame(GameWorld::STAGE_FINISHED, 1, false, 1, 2, 3);
  EXPECT_TRUE(GameWorld::hasSnapshot(6));
  GameWorld::deleteSnapShotInEndFrame(0);
  EXPECT_FALSE(GameWorld::hasSnapshot(1));
  EXPECT_TRUE(GameWorld::haveSnapShotInEndFrame(1));
  // A 0-byte file is none.
  writeAll(curlv(), "");
  EXPECT_FALSE(GameWorld::hasSnapshot(1));
}

TEST_F(LevelSnapshotTest, BoardComesBackFromItsFileWhichIsThenGone) {
  const std::vector<Placed> saved = saveOneLevel();
  ASSERT_FALSE(saved.empty());
  ASSERT_TRUE(exists(curlv()));
  enginetest::LogCapture log;
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  EXPECT_TRUE(saved == board(*world));
  EXPECT_NEAR(world->getTimeLeft(), savedTime, 0.1f);
  EXPECT_EQ(world->getCurrentStage(), savedStage);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(world->getGoalTag(i), savedGoals[i]);
  EXPECT_FALSE(exists(curlv()));
  EXPECT_TRUE(log.contains("read and deleted"));
}

TEST_F(LevelSnapshotTest, DamagedFilesGiveAFreshBoardAndAreKeptAside) {
  ASSERT_FALSE(saveOneLevel().empty());
  const std::string good = gametest::unscramble(readAll(curlv()));
  ASSERT_GT(good.size(), 40u);
  auto withInt = [&](std::size_t at, int value) {
    std::string plain = good;
    std::memcpy(&plain[at], &value, 4);
    return gametest::scramble(plain, 0x21);
  };
  auto withFloat = [&](std::size_t at, float value) {
    std::string plain = good;
    std::memcpy(&plain[at], &value, 4);
    return gametest::scramble(plain, 0x21);
  };
  const std::string file = gametest::scramble(good, 0x21);
  // The first record starts after six ints; its angle is its seventh field.
  const std::size_t record = 24;
  int count = 0;
  std::memcpy(&count, &good[20], 4);
  const std::size_t slotCount = record + static_cast<std::size_t>(count) * 37 + 7 * 4;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut in half", file.substr(0, (file.size() / 2) | 1)},
      {"an even length", file.substr(0, file.size() - 1)},
      {"chapter 9", withInt(4, 9)},
      {"more pictures than cells", withInt(20, 1 << 20)},
      {"a cell outside the grid", withInt(record, 1 << 20)},
      {"a picture id beyond the table", withInt(record + 33, 1 << 20)},
      {"a NaN angle", withFloat(record + 28, std::nanf(""))},
      {"slot count 4", withInt(slotCount, 4)},
      {"a turned box far beyond its cells", withFloat(record + 20, 4000.0f)},
      {"random bytes", gametest::scramble(testsupport::binaryBytes(301, 7), 0x21)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeAll(curlv(), c.bytes);
    const int kept = countNamed(docDir(), "curlv.damaged-");
    enginetest::LogCapture log;
    GameWorld* world = playLevel(1, 1);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(log.count("is damaged", engine::LogLevel::Error), 1u);
    EXPECT_EQ(countNamed(docDir(), "curlv.damaged-"), kept + 1);
    EXPECT_GT(world->getPictureCount(), 0u);
    driver.director()->exitScenes();
  }
}

}  // namespace
