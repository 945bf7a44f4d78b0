// The level snapshots: the stored layout, a board rebuilt from its file, and
// damaged files that give a fresh board.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/DeviceServices.h"
#include "framework/OctetsStream.h"
#include "game/data/LevelTalkInfoManager.h"
#include "game/data/StoryManager.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfo.h"
#include "game/play/PicObject.h"
#include "tests/game/LevelWorldFixture.h"
#include "tests/game/SaveFixture.h"
#include "tests/support/BinaryBytes.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::GameWorld;

// A file that can't be opened gives an empty string, the same as a 0-byte file, so callers that
// must tell the two apart use exists() as well.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line already sees the whole file. Truncation matters for the damaged cases: a shorter content
// leaves no tail of the file before it.
void writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// True for a 0-byte file too, unlike GameWorld::hasSnapshot, which the tests expect to answer
// false for one.
bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Names in the document directory that start with `prefix`.
int countNamed(const std::string& dir, const std::string& prefix) {
  // A directory that can't be opened counts as 0. Only the prefix is compared, so "edlv" counts
  // the file of that name together with anything longer, such as a temporary or a backup beside
  // it.
  int n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) ++n;
    closedir(d);
  }
  return n;
}

// The loop variable is unsigned so that a byte like FF prints as two digits; a signed char would
// be widened to a negative int and overrun the pair.
std::string hexOf(const std::string& bytes) {
  std::string out;
  // Two digits, the space and the terminating zero fill the four bytes exactly.
  char buf[4];
  for (unsigned char b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", b);
    out += buf;
  }
  // Drops the space after the last pair. The test for empty is needed because pop_back on an empty
  // string is undefined.
  if (!out.empty()) out.pop_back();
  return out;
}

// Offsets in the plain stream of an in-level snapshot: six ints, then the
// pictures of 37 bytes each (cell, width, height, x, y, size, angle at +28,
// mirror, id at +33), then the tail.
constexpr std::size_t kChapter = 4, kCurrentStage = 12, kMaxStage = 16, kPictureCount = 20,
                      kFirstPicture = 24;
// Eight 4-byte fields take bytes 0 to 31 and the mirror flag is the single byte 32, so the id
// begins at 33 and the record ends at 37.
constexpr std::size_t kPictureBytes = 37;
// In the tail: boss timer, time left, coins picked, found count, correct
// picks, random boss id, wrong taps, slot count, then the slots.
constexpr std::size_t kTimeLeft = 4, kCoinsPicked = 8, kFoundCount = 12, kRandomBoss = 20, kWrongTaps = 24,
                      kSlotCount = 28, kSlots = 32;

// Overwrites four bytes in place, so the stream keeps its length. memcpy is used because offsets
// such as the picture id at +33 aren't aligned. The caller must make sure that at + 4 lies within
// the string.
void setInt(std::string& plain, std::size_t at, int value) { std::memcpy(&plain[at], &value, 4); }
void setFloat(std::string& plain, std::size_t at, float value) { std::memcpy(&plain[at], &value, 4); }
int intAt(const std::string& plain, std::size_t at) {
  int value = 0;
  std::memcpy(&value, &plain[at], 4);
  return value;
}
// The tail has no fixed offset: it moves with the picture count stored in the same stream. With 2
// pictures it starts at 24 + 2 * 37 = 98. Take it before the count itself is altered, or it points
// elsewhere.
std::size_t tailOf(const std::string& plain) {
  return kFirstPicture + static_cast<std::size_t>(intAt(plain, kPictureCount)) * kPictureBytes;
}

// Holds plain values instead of picture pointers, so a board can still be compared after its world
// has been left.
struct Placed {
  int cell, w, h;
  float x, y, width, height, angle;
  bool mirror;
  int id;
  // Floats are compared exactly on purpose: a restored board must carry the very values that were
  // stored, not recomputed ones.
  bool operator==(const Placed& o) const {
    return cell == o.cell && w == o.w && h == o.h && x == o.x && y == o.y && width == o.width &&
           height == o.height && angle == o.angle && mirror == o.mirror && id == o.id;
  }
};

// Keeps the order of getPictures, so comparing two of these vectors also checks that the pictures
// come back in the same order.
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
  // The argument types set the layout: each int takes four bytes, low byte first, and the bool
  // takes one, which makes 7 * 4 + 1 = 29 bytes. Writing 1 in place of true would shift everything
  // behind it.
  out << 1 << 3 << 4 << 0 << true << 100 << 15 << 2;
  EXPECT_EQ(hexOf(gametest::bytesOf(out)),
            "01 00 00 00 03 00 00 00 04 00 00 00 00 00 00 00 01 64 00 00 00 0F 00 00 00 02 00 00 00");
  EXPECT_EQ(hexOf(gametest::scramble(gametest::bytesOf(out), 0x10)),
            "10 11 11 10 13 13 11 10 13 14 11 10 17 11 11 74 11 10 13 1F 11 10 13 12 11 10 13");
}

// Adds the snapshot file's path and a helper that leaves a real snapshot behind. The saved fields
// hold what the world showed at the moment of saving and mean nothing until saveOneLevel has run.
class LevelSnapshotTest : public gametest::LevelWorldFixture {
 protected:
  std::string curlv() const { return Corvale::getUserDocFileName("curlv"); }
  std::string docDir() const { return Corvale::getUserDocDirectory(); }

  // A level of chapter 1 played, snapshotted and left; its board.
  std::vector<Placed> saveOneLevel() {
    GameWorld* world = playLevel(1, 1);
    EXPECT_NE(world, nullptr);
    // An ASSERT can't be used in a function that returns a value, so failure is reported by an
    // empty board, which the callers check for first.
    if (world == nullptr) return {};
    world->saveSnapshot();
    // Read straight after the save, with no frame between, so these values are the ones that went
    // into the file.
    savedTime = world->getTimeLeft();
    savedStage = world->getCurrentStage();
    for (int i = 0; i < 3; ++i) savedGoals[i] = world->getGoalTag(i);
    // The values must be copied before exitScenes, which takes the world and its pictures away.
    std::vector<Placed> placed = board(*world);
    driver.director()->exitScenes();
    return placed;
  }
  float savedTime = 0;
  int savedStage = -1;
  std::string savedGoals[3];
};

TEST_F(LevelSnapshotTest, EndOfLevelSnapshotGoesToItsFileByKind) {
  // No level has been started here, so the static chapter is set by hand; it is the second int of
  // the stored bytes.
  GameWorld::m_bigLevelID = 3;
  GameWorld::saveSnapShotInEndFrame(GameWorld::STAGE_FINISHED, 0, true, 100, 15, 2);
  EXPECT_EQ(hexOf(gametest::unscramble(readAll(curlv()))),
            "01 00 00 00 03 00 00 00 04 00 00 00 00 00 00 00 01 64 00 00 00 0F 00 00 00 02 00 00 00");
  // Kinds 0 and 2 share curlv, so a result saved as kind 0 also answers for 2. Kind 1 has the file
  // that level type 6 uses, which is why deleting kind 0 further down leaves it in place.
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
  // The same call that built the first board now finds the file and restores from it. The log is
  // opened before it, so the message of the restore is caught.
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  EXPECT_TRUE(saved == board(*world));
  // The clock may already have run for some of the frames that playLevel steps, hence the
  // tolerance; the stage and the goals must match exactly.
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
  // Each call starts from a copy of the good stream, so a case differs from a valid file in one
  // field only and a rejection can be put down to that field.
  auto withInt = [&](std::size_t at, int value) {
    std::string plain = good;
    setInt(plain, at, value);
    return gametest::scramble(plain, 0x21);
  };
  auto withFloat = [&](std::size_t at, float value) {
    std::string plain = good;
    setFloat(plain, at, value);
    return gametest::scramble(plain, 0x21);
  };
  // The intact file has an odd length. Dropping one byte therefore gives the even case, while size
  // - 2 stays odd and (size / 2) | 1 is forced to be odd: 1001 bytes would be cut to 501.
  const std::string file = gametest::scramble(good, 0x21);
  const std::size_t tail = tailOf(good);
  struct Case {
    std::string what;
    std::string bytes;
  };
  // The values are picked to slip past careless tests. INT_MAX as a width would wrap a sum like
  // column + width to a negative number that looks in range, and a NaN angle makes every less-than
  // or greater-than comparison false. 1 << 20 is merely far beyond the grid and the picture table.
  std::vector<Case> cases = {
      {"an even length", file.substr(0, file.size() - 1)},
      {"chapter 9", withInt(kChapter, 9)},
      {"more pictures than cells", withInt(kPictureCount, 1 << 20)},
      {"a cell outside the grid", withInt(kFirstPicture, 1 << 20)},
      {"a width that overflows the grid's sums", withInt(kFirstPicture + 4, INT_MAX)},
      {"a picture id beyond the table", withInt(kFirstPicture + 33, 1 << 20)},
      {"a NaN angle", withFloat(kFirstPicture + 28, std::nanf(""))},
      {"random boss id 50", withInt(tail + kRandomBoss, 50)},
      {"slot count 4", withInt(tail + kSlotCount, 4)},
      {"a turned box far beyond its cells", withFloat(kFirstPicture + 20, 4000.0f)},
      {"random bytes", gametest::scramble(testsupport::binaryBytes(301, 7), 0x21)},
  };
  // Cut at odd lengths, which pass the length test: the key alone, inside
  // the header, inside the first picture, half way, and one pair short.
  for (std::size_t cut : {std::size_t(1), std::size_t(3), std::size_t(31), std::size_t(71),
                          (file.size() / 2) | 1, file.size() - 2})
    cases.push_back({"cut to " + std::to_string(cut) + " bytes", file.substr(0, cut)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeAll(curlv(), c.bytes);
    // Counted afresh for each case, since every damaged file is kept beside the earlier ones under
    // a name of its own and the number must grow by exactly one.
    const int kept = countNamed(docDir(), "curlv.damaged-");
    enginetest::LogCapture log;
    GameWorld* world = playLevel(1, 1);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(log.count("is damaged", engine::LogLevel::Error), 1u);
    EXPECT_FALSE(log.contains("snapshot: restored"));
    EXPECT_EQ(countNamed(docDir(), "curlv.damaged-"), kept + 1);
    EXPECT_FALSE(exists(curlv()));
    // Rejecting the file must not cost the player the level: a board is built as if there had been
    // no snapshot.
    EXPECT_GT(world->getPictureCount(), 0u);
    driver.director()->exitScenes();
  }
}

TEST_F(LevelSnapshotTest, EachLevelTypeKeepsItsOwnFileAndSomeKeepNone) {
  const std::string edlv = Corvale::getUserDocFileName("edlv");
  struct Case {
    int type;
    const char* file;  // null: none
  };
  // Type 6 alone writes edlv, types 4, 7 and 8 write nothing, and the rest share curlv. The loop
  // checks both files each time, so a save to the wrong one shows up too.
  for (const Case& c :
       {Case{0, "curlv"}, Case{1, "curlv"}, Case{2, "curlv"}, Case{3, "curlv"}, Case{5, "curlv"},
        Case{6, "edlv"}, Case{4, nullptr}, Case{7, nullptr}, Case{8, nullptr}}) {
    SCOPED_TRACE(c.type);
    GameWorld* world = startLevel(1, 1, c.type);
    ASSERT_NE(world, nullptr);
    world->saveSnapshot();
    EXPECT_EQ(exists(curlv()), c.file != nullptr && std::string(c.file) == "curlv");
    EXPECT_EQ(exists(edlv), c.file != nullptr && std::string(c.file) == "edlv");
    EXPECT_EQ(world->hasSnapshot(), c.file != nullptr);
    // Also called for the types that wrote no file, and it leaves the directory clean for the next
    // case.
    world->deleteSnapShot();
    EXPECT_FALSE(exists(curlv()) || exists(edlv));
    driver.director()->exitScenes();
  }
}

TEST_F(LevelSnapshotTest, TheTutorialWritesReadsAndDeletesNoSnapshot) {
  Corvale::StoryManager::init();
  GameWorld* world = playLevel(1, 1, -1, 9);
  ASSERT_NE(world, nullptr);
  // Makes sure that mode 9 really led to the tutorial; otherwise the missing file below would
  // prove nothing about it.
  ASSERT_EQ(Corvale::StoryManager::getSingleton().getMode(), Corvale::STORY_MODE_TUTORIAL);
  world->saveSnapshot();
  GameWorld::saveSnapShotInEndFrame(GameWorld::STAGE_FINISHED, 0, true, 1, 1, 1);
  EXPECT_FALSE(exists(curlv()));
  // A file another level left stays for that level.
  writeAll(curlv(), readAll(curlv()) + "x");
  // The file holds one byte here, because readAll gave an empty string for the absent file and "x"
  // was added. So the answer comes from the tutorial rule and not from the rule for 0-byte files.
  EXPECT_FALSE(GameWorld::haveSnapShotInEndFrame(0));
  GameWorld::deleteSnapShotInEndFrame(0);
  EXPECT_TRUE(exists(curlv()));
}

TEST_F(LevelSnapshotTest, TheEndlessBoardAndItsResultReplaceEachOtherInOneFile) {
  const std::string edlv = Corvale::getUserDocFileName("edlv");
  GameWorld* world = startLevel(1, 1, -1, 6);
  ASSERT_NE(world, nullptr);
  // The first int tells the two contents apart: 0 is a board in play, 1 is a result. The file is
  // read again at each call, so kind() shows the latest save.
  auto kind = [&] { return intAt(gametest::unscramble(readAll(edlv)), 0); };
  world->saveSnapshot();
  EXPECT_EQ(kind(), 0);
  GameWorld::saveSnapShotInEndFrame(GameWorld::STAGE_FINISHED, 1, true, 10, 20, 1);
  EXPECT_EQ(kind(), 1);
  world->saveSnapshot();
  EXPECT_EQ(kind(), 0);
  EXPECT_FALSE(exists(curlv()));
  EXPECT_EQ(countNamed(docDir(), "edlv"), 1) << "no backup or temporary is left";
}

TEST_F(LevelSnapshotTest, EndlessTimeComesBackCappedAtTheRecordsMaximum) {
  const std::string edlv = Corvale::getUserDocFileName("edlv");
  GameWorld* world = playLevel(1, 1, -1, 6);
  ASSERT_NE(world, nullptr);
  world->saveSnapshot();
  const std::string saved = gametest::unscramble(readAll(edlv));
  driver.director()->exitScenes();
  // The stored 90 s meets one cap above it and one below: with 1000 it comes back as 90, with 25
  // as 25.
  for (float cap : {1000.0f, 25.0f}) {
    SCOPED_TRACE(cap);
    std::string plain = saved;
    setFloat(plain, tailOf(plain) + kTimeLeft, 90.0f);
    writeAll(edlv, gametest::scramble(plain, 0x21));
    // The cap is read from the record and not from the file, so it must be set before the level
    // starts.
    record().endlessMaxTime = cap;
    world = playLevel(1, 1, -1, 6);
    ASSERT_NE(world, nullptr);
    EXPECT_NEAR(world->getTimeLeft(), std::min(cap, 90.0f), 0.1f);
    driver.director()->exitScenes();
  }
}

TEST_F(LevelSnapshotTest, TheFilesChapterAndCountersComeBackWithTheBoard) {
  const std::vector<Placed> saved = saveOneLevel();
  ASSERT_FALSE(saved.empty());
  std::string plain = gametest::unscramble(readAll(curlv()));
  // The record says chapter 1, so a 3 after the restore can only have come from the altered file.
  ASSERT_EQ(record().bigLevel, 1);
  setInt(plain, kChapter, 3);
  const std::size_t tail = tailOf(plain);
  setInt(plain, tail + kCoinsPicked, 9);
  setInt(plain, tail + kFoundCount, 7);
  writeAll(curlv(), gametest::scramble(plain, 0x21));
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(GameWorld::m_bigLevelID, 3) << "the theme follows the file, not the record";
  EXPECT_EQ(world->getCoinsPicked(), 9);
  EXPECT_EQ(world->getFoundCount(), 7);
  EXPECT_TRUE(saved == board(*world));
}

TEST_F(LevelSnapshotTest, ALevelSavedAfterItsLastStageIsWonAtOnceWithFullGrade) {
  ASSERT_FALSE(saveOneLevel().empty());
  std::string plain = gametest::unscramble(readAll(curlv()));
  // Without this the edit below might change nothing, and the level could be won for another
  // reason.
  ASSERT_LT(intAt(plain, kCurrentStage), intAt(plain, kMaxStage));
  setInt(plain, kCurrentStage, intAt(plain, kMaxStage));
  writeAll(curlv(), gametest::scramble(plain, 0x21));
  enginetest::LogCapture log;
  startLevel(1, 1);
  // The frames are stepped by hand, with no touch on the loading layer: the restored level has no
  // stage left to play and must end by itself.
  driver.frames(kLoadingFrames + 30);
  EXPECT_EQ(log.count("result kind 0 win 1"), 1u);
  EXPECT_TRUE(log.contains("grade 2"));
}

TEST_F(LevelSnapshotTest, ARestoreWithEverySlotEmptyOpensNewGoals) {
  ASSERT_FALSE(saveOneLevel().empty());
  std::string plain = gametest::unscramble(readAll(curlv()));
  ASSERT_LT(intAt(plain, kCurrentStage), intAt(plain, kMaxStage));
  // Three empty slots: a tag of no bytes and nothing remaining.
  plain.resize(tailOf(plain) + kSlots);
  // Each slot takes 8 zero bytes, a 4-byte tag length and a 4-byte remaining count. The slot count
  // in front of them is kept at its stored value, so the stream stays well formed.
  plain.append(3 * 8, '\0');
  writeAll(curlv(), gametest::scramble(plain, 0x21));
  enginetest::LogCapture log;
  GameWorld* world = playLevel(1, 1);
  ASSERT_NE(world, nullptr);
  ASSERT_TRUE(log.contains("snapshot: restored"));
  int open = 0;
  for (int i = 0; i < 3; ++i) open += world->getGoalRemaining(i) > 0 ? 1 : 0;
  EXPECT_GT(open, 0);
  EXPECT_EQ(world->getGameStage(), GameWorld::STAGE_PLAYING);
}

// A picture centred on its box, as wide as its cells and `reach` cells more
// on each side: the grid hit test finds it only within 1.5 cells.
TEST_F(LevelSnapshotTest, APictureReachingTooFarPastItsCellsRejectsTheFile) {
  ASSERT_FALSE(saveOneLevel().empty());
  const std::string good = gametest::unscramble(readAll(curlv()));
  // The grid is 3360 / 20 = 168 cells wide, so cell 171 is column 3 of row 1.
  const int gridWidth = 3360 / 20, cell = intAt(good, kFirstPicture);
  const int w = intAt(good, kFirstPicture + 4), h = intAt(good, kFirstPicture + 8);
  for (float reach : {1.0f, 2.0f}) {
    SCOPED_TRACE(reach);
    std::string plain = good;
    // The centre of the cell box in points; row 0 begins at y 40. Cell 171 with a box of 3 by 2
    // cells gives x = (3 + 1.5) * 20 = 90 and y = (1 + 1) * 20 + 40 = 80.
    setFloat(plain, kFirstPicture + 12, (cell % gridWidth + w * 0.5f) * 20);
    setFloat(plain, kFirstPicture + 16, (cell / gridWidth + h * 0.5f) * 20 + 40);
    // The picture grows by `reach` cells on either side: 3 cells wide with reach 2 becomes 7 * 20
    // = 140 points. The angle is set to 0 below so that this width runs along the columns.
    setFloat(plain, kFirstPicture + 20, (w + 2 * reach) * 20);
    setFloat(plain, kFirstPicture + 24, h * 20.0f);
    setFloat(plain, kFirstPicture + 28, 0);
    writeAll(curlv(), gametest::scramble(plain, 0x21));
    enginetest::LogCapture log;
    ASSERT_NE(playLevel(1, 1), nullptr);
    EXPECT_EQ(log.contains("snapshot: restored"), reach < 1.5f);
    EXPECT_EQ(log.contains("reaches too far beyond its cells"), reach > 1.5f);
    driver.director()->exitScenes();
  }
}

TEST_F(LevelSnapshotTest, AMissingOrEmptyFileIsNoSnapshotAndBuildsFresh) {
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    if (empty) writeAll(curlv(), "");
    EXPECT_FALSE(GameWorld::hasSnapshot(0));
    enginetest::LogCapture log;
    GameWorld* world = playLevel(1, 1);
    ASSERT_NE(world, nullptr);
    EXPECT_GT(world->getPictureCount(), 0u);
    // Having no snapshot is normal, so unlike a damaged file it gives no message and no copy is
    // set aside.
    EXPECT_EQ(log.count("snapshot:"), 0u);
    EXPECT_EQ(countNamed(docDir(), "curlv.damaged-"), 0);
    driver.director()->exitScenes();
  }
}

// The story's stage counter is the world's, so the stage follows the file;
// the story's goals take the slots' counts, so a find already made counts.
TEST_F(LevelSnapshotTest, AStoryNodeComesBackAtItsStageWithItsGoalsAsTheSlotsShow) {
  Corvale::StoryManager::init();
  Corvale::LevelTalkInfoManager::init();
  GameWorld* world = playLevel(1, 3, 5);
  ASSERT_NE(world, nullptr);
  world->talkOver();
  const std::string tag = world->getGoalTag(0);
  const int asked = world->getGoalRemaining(0);
  // With at least two asked for, one find leaves the goal open, so its tag and the lower count can
  // both be looked for after the restore.
  ASSERT_GE(asked, 2);
  for (Corvale::PicObject* picture : world->getPictures())
    if (picture->getInfo()->isTagOK(tag)) {
      // A find: the slot counts it, the removal the story's goal.
      ASSERT_TRUE(world->_cmpObjWithGoal(picture));
      world->removeObj(picture);
      // One find is enough, and the removal has just changed the board that the loop walks over.
      break;
    }
  driver.frames(60);
  ASSERT_EQ(world->getGoalRemaining(0), asked - 1);
  const int stage = world->getCurrentStage();
  world->saveSnapshot();
  driver.director()->exitScenes();

  enginetest::LogCapture log;
  world = playLevel(1, 3, 5);
  ASSERT_NE(world, nullptr);
  EXPECT_FALSE(exists(curlv()));
  EXPECT_TRUE(log.contains("snapshot: restored"));
  EXPECT_EQ(world->getCurrentStage(), stage);
  EXPECT_EQ(world->getGoalTag(0), tag);
  EXPECT_EQ(world->getGoalRemaining(0), asked - 1);
  const Corvale::Story* entry = Corvale::StoryManager::getSingleton().getCurrentGoal();
  ASSERT_NE(entry, nullptr);
  for (const Corvale::StoryGoal& goal : entry->goals)
    if (goal.tag == tag) EXPECT_EQ(goal.count, asked - 1);
  // The fixture's TearDown destroys the story manager but not this one, so the test does it.
  Corvale::LevelTalkInfoManager::destroy();
}

}  // namespace
