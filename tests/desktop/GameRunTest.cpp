// The real runner binary over the build's package, headless, on a fresh
// document directory per test. Only the checks of pixels need EGL.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/ZipArchiveReader.h"
#include "engine/render/EglContext.h"
#include "framework/LocaleManager.h"
#include "game/data/GameRecord.h"
#include "game/data/GameResCopyLayer.h"
#include "game/data/MissionManager.h"
#include "tests/desktop/PngFile.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/ZipFixture.h"

namespace {

using testsupport::filesIn;
using testsupport::readFileBytes;
using testsupport::writeFileBytes;

struct RunResult {
  int code = -1;
  std::string log;
  size_t count(const std::string& part) const {
    size_t n = 0;
    for (size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + part.size())) ++n;
    return n;
  }
  bool has(const std::string& part) const { return count(part) > 0; }
};

std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs the program with the arguments; `environment` goes before it ("A=1 B=2").
RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& environment) {
  std::string command = environment.empty() ? "" : "env " + environment + " ";
  command += quoted(program);
  for (const std::string& a : args) command += " " + quoted(a);
  command += " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.log.append(buffer, n);
  const int status = pclose(pipe);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

RunResult runGame(const std::vector<std::string>& args, const std::string& environment = "") {
  return runProgram(GH_RUNNER_PATH, args, environment);
}

std::string packageEntry(const std::string& package, const std::string& name) {
  engine::ZipArchiveReader reader(package, "");
  return reader.getFileData(name).toString();
}

// The bar fill's colour, dark at its left end.
bool isYellow(const uint8_t* p) { return p[0] > 100 && p[1] > 100 && p[2] * 2 < p[1]; }

// A save file written from the stored layout with a writer of this test's
// own: little-endian ints, 1-byte bools, strings as a length and bytes,
// lists as a count and elements; then scrambled with key k as runs of equal
// bytes, ((byte + k) mod 256, (run + k) mod 256), runs of at most 200.
class SaveWriter {
 public:
  SaveWriter& i32(int32_t v) {
    for (int b = 0; b < 4; ++b) m_plain += static_cast<char>((static_cast<uint32_t>(v) >> (8 * b)) & 0xff);
    return *this;
  }
  SaveWriter& flag(bool v) {
    m_plain += static_cast<char>(v ? 1 : 0);
    return *this;
  }
  SaveWriter& text(const std::string& v) {
    i32(static_cast<int32_t>(v.size()));
    m_plain += v;
    return *this;
  }
  SaveWriter& ints(const std::vector<int>& v) {
    i32(static_cast<int32_t>(v.size()));
    for (int x : v) i32(x);
    return *this;
  }
  std::string scrambled(unsigned char k) const {
    std::string out(1, static_cast<char>(k));
    for (size_t at = 0; at < m_plain.size();) {
      size_t run = 1;
      while (at + run < m_plain.size() && run < 200 && m_plain[at + run] == m_plain[at]) ++run;
      out += static_cast<char>((static_cast<unsigned char>(m_plain[at]) + k) & 0xff);
      out += static_cast<char>((run + k) & 0xff);
      at += run;
    }
    return out;
  }

 private:
  std::string m_plain;
};

// A record that differs from a new player's in every stream field.
std::string handWrittenSave(int level = 7) {
  SaveWriter w;
  w.text("Ada Quill");
  for (int v : {3, level, 50, 2, 3, 10, 100}) w.i32(v);  // icon, level, exp, chapter, stage, score, time
  for (int v : {4321, 1, 2, 3, 4, 1, 6}) w.i32(v);       // coins, eye, clean, time, bomb, hearts, spins
  w.flag(false).flag(true);                              // music, effects
  for (int v : {11, 2, 0, 4, 5}) w.i32(v);
  w.flag(true).flag(false).flag(false).flag(true).flag(false);
  w.i32(2);  // the old language field, dropped on load
  w.ints({0, 1, 2, 3, 3, 3, 3, 3});
  w.text("desktop-0123456789abcdef");
  w.i32(2).i32(0).i32(2).i32(4).i32(1);  // skills (0, 2), (4, 1)
  w.ints({1, 3});
  w.ints({}).i32(0);  // missions
  w.ints({1, 2});
  for (int v = 1; v <= 9; ++v) w.i32(v);
  w.i32(2).text("language").text("0").text("zz").text("kept");
  return w.scrambled(0x11);
}

// The runner finds no EGL under this environment, as on a machine without it.
const std::string kWithoutEgl = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent";

// The checks that need no pixels: the runner goes headless without GL.
class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "the build makes no package";
  }

  RunResult run(int frames, const std::vector<std::string>& more = {}, const std::string& environment = "") {
    std::vector<std::string> args = {
        "--headless", "--frames", std::to_string(frames), "--doc-dir", docs.path(), "--seed", "7"};
    args.insert(args.end(), more.begin(), more.end());
    RunResult result = runGame(args, m_drawn ? environment : kWithoutEgl + " " + environment);
    if (!m_drawn) {
      EXPECT_TRUE(result.has("headless without GL")) << result.log;
    }
    return result;
  }

  std::string script(const std::string& text) {
    const std::string path = work.file("script.txt");
    EXPECT_TRUE(writeFileBytes(path, text));
    return path;
  }

  // The record the run left behind, read by the game's own loader.
  template <class Check>
  void withSavedRecord(Check check) {
    engine::FileUtils::getInstance()->setWritablePath(docs.path());
    Corvale::MissionManager::init();
    Corvale::GameRecord::create();
    check(Corvale::GameRecord::getSingleton().getPlayerRecord());
    Corvale::GameRecord::destroy();
    Corvale::MissionManager::destroy();
    engine::FileUtils::destroyInstance();
  }

  const std::string package = GH_BUILD_PACKAGE_PATH;
  testsupport::ScratchDirectory docs;
  testsupport::ScratchDirectory work;
  bool m_drawn = false;  // the runner draws through EGL
};

// The checks that look at pixels: the runner draws through EGL.
class GameRunScreenshotTest : public GameRunTest {
 protected:
  void SetUp() override {
    GameRunTest::SetUp();
    if (IsSkipped()) return;
    std::string why;
    if (engine::EglContext::create(16, 16, &why) == nullptr) GTEST_SKIP() << "no EGL here: " << why;
    m_drawn = true;
  }
};

TEST_F(GameRunScreenshotTest, AFreshStartCopiesInitialisesAndShowsTheMenu) {
  const std::string shot = work.file("menu.png");
  RunResult r = run(240, {"--screenshot", shot}, "LC_ALL= LC_MESSAGES= LANG=zh_CN.UTF-8");
  ASSERT_EQ(r.code, 0) << r.log;
  const std::string archive = packageEntry(package, "assets/game.res");
  ASSERT_FALSE(archive.empty());
  EXPECT_TRUE(r.has("first scene: copying assets/game.res, " + std::to_string(archive.size()) + " bytes"))
      << r.log;
  EXPECT_TRUE(r.has("first scene: the copy of the resources archive ended"));
  // The generated atlas descriptions load with no message but their count.
  EXPECT_TRUE(r.has("atlas description image.xml: 20 atlases with 180 images registered")) << r.log;
  EXPECT_TRUE(r.has("level table: 32 maps")) << r.log;
  EXPECT_EQ(r.count("image.xml"), 1u) << r.log;
  size_t at = 0;
  for (int stage : {0, 1, 2, 3, 4, 5, 8, 9, 10}) {
    const size_t found = r.log.find("first scene: init stage " + std::to_string(stage) + ",", at);
    ASSERT_NE(found, std::string::npos) << "stage " << stage << "\n" << r.log;
    at = found;
  }
  EXPECT_LT(at, r.log.find("host: game initialised"));
  // The shop catalogue's four loads, then the managers in the order initGame makes them.
  at = 0;
  for (const char* line : {"Load s1", "Load s2", "Load s3", "Load s4"}) {
    const size_t found = r.log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << "\n" << r.log;
    at = found;
  }
  at = 0;
  for (const char* manager :
       {"AudioEngine", "SocialGameEngine", "GlobalSchedule", "SkillInfoManager", "EntityInfoManager",
        "PackTextureInfoManager", "KeywordStringVerifier", "LevelInfoManager", "TipsManager", "GuideManager",
        "StoryManager", "LevelTalkInfoManager", "PicInfoManager", "BuffManager", "BossRandomAppearManager",
        "GameAcitivityManager", "MultiPlayerMatchKit", "ModuleUI"}) {
    const size_t found = r.log.find(std::string("data init: ") + manager + "\n", at);
    ASSERT_NE(found, std::string::npos) << manager << "\n" << r.log;
    at = found;
  }
  EXPECT_EQ(r.count("data init: "), 18u) << r.log;
  // The title in the device's language: "Tiny " and "Soldier" in Simplified Chinese.
  EXPECT_TRUE(r.has("main menu: enters, player 'NoName', 见习小兵, level 1, 500 coins")) << r.log;
  EXPECT_EQ(readFileBytes(docs.file("game.res")), archive);
  EXPECT_FALSE(readFileBytes(docs.file("game.res.src")).empty());

  // The stand-in: bright text in the middle of a plain dark screen.
  desktop_test::Png png = desktop_test::readPng(shot);
  ASSERT_EQ(png.width, 1136);
  int bright = 0;
  for (int x = 400; x < 736; ++x)
    if (png.at(x, 320)[0] > 200 && png.at(x, 320)[1] > 200) ++bright;
  EXPECT_GT(bright, 5);
  EXPECT_LT(png.at(10, 10)[0] + png.at(10, 10)[1] + png.at(10, 10)[2], 30);

  // The save on the way out: the fresh record, with the desktop's device id and language.
  const std::string deviceId = readFileBytes(docs.file("device-id"));
  withSavedRecord([&](Corvale::PlayerRecord& record) {
    EXPECT_EQ(record.name, "NoName");
    EXPECT_EQ(record.coins, 500u);
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.language, 1);
    EXPECT_EQ(record.deviceId.rfind("desktop-", 0), 0u);
    EXPECT_NE(deviceId.find(record.deviceId), std::string::npos);
  });
}

// The columns from the first to the last holding the status text's dark blue
// in the band of the status label (a quarter up the screen).
int statusTextSpan(const desktop_test::Png& png) {
  int first = -1;
  int last = -1;
  for (int x = 0; x < png.width; ++x) {
    for (int y = 455; y < 505; ++y) {
      if (png.at(x, y)[0] < 55 && png.at(x, y)[1] < 95) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

size_t codePoints(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// A fresh start takes its language from the device's: the copy text of the
// front page, set at 20 points, in Chinese full-width characters or in English.
TEST_F(GameRunScreenshotTest, TheFrontPageSpeaksTheDevicesLanguage) {
  engine::FileUtils::getInstance()->setPackagePath(package);
  Corvale::LocaleManager::init()->load("data/chs.locale");
  const std::string chinese =
      Corvale::LocaleManager::getLocalizedString(Corvale::GameResCopyLayer::kCopyText);
  Corvale::LocaleManager::destroy();
  engine::FileUtils::destroyInstance();
  ASSERT_NE(chinese, Corvale::GameResCopyLayer::kCopyText);

  struct Case {
    const char* lang;
    const char* table;
    size_t characters;
    float emPerCharacter[2];  // the span's bounds, in em a character
  };
  const Case cases[] = {
      {"zh_CN.UTF-8", "data/chs.locale", codePoints(chinese), {0.9f, 1.05f}},
      {"en_US.UTF-8", "data/en.locale", codePoints(Corvale::GameResCopyLayer::kCopyText), {0.35f, 0.7f}},
  };
  for (const Case& c : cases) {
    testsupport::ScratchDirectory fresh;
    const std::string shot = work.file(std::string(c.lang) + ".png");
    RunResult r = runGame({"--headless", "--doc-dir", fresh.path(), "--frames", "240", "--script",
                           script("3 screenshot " + shot + "\n")},
                          std::string("LC_ALL= LC_MESSAGES= LANG=") + c.lang);
    ASSERT_EQ(r.code, 0) << r.log;
    EXPECT_TRUE(r.has(std::string("language fileName ") + c.table)) << r.log;
    EXPECT_TRUE(r.has("main menu: enters")) << r.log;
    EXPECT_FALSE(r.has("[error]")) << r.log;
    desktop_test::Png png = desktop_test::readPng(shot);
    ASSERT_EQ(png.width, 1136);
    // Two pixels a point on the 568-point design width.
    const float em = 20 * 2;
    const int span = statusTextSpan(png);
    EXPECT_GE(span, c.characters * em * c.emPerCharacter[0]) << c.lang;
    EXPECT_LE(span, c.characters * em * c.emPerCharacter[1]) << c.lang;
  }
}

TEST_F(GameRunTest, ASecondStartSkipsTheCopyAndStartsFromTheSave) {
  ASSERT_EQ(run(60).code, 0);
  // A mark in the first run's save, which the second run shows on its menu.
  withSavedRecord([](Corvale::PlayerRecord& record) { record.coins = 777; });
  RunResult r = run(60);
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_TRUE(r.has("level 1, 777 coins")) << r.log;
  EXPECT_FALSE(r.has("first scene: copying"));
  EXPECT_TRUE(r.has("the main menu replaces the first scene on its frame 10")) << r.log;
  // Every sound is read from the copied archive and known by its bytes.
  EXPECT_TRUE(r.has("sound table: 88 sounds registered")) << r.log;
  // The one warning is the runner's own: these checks run without GL.
  EXPECT_EQ(r.count("[warning]") + r.count("[error]"), r.count("headless without GL")) << r.log;
}

TEST_F(GameRunTest, AHalfCopyOrAStaleSideFileIsCopiedAgain) {
  ASSERT_EQ(run(60).code, 0);
  const std::string archive = packageEntry(package, "assets/game.res");
  ASSERT_TRUE(writeFileBytes(docs.file("game.res"), archive.substr(0, archive.size() / 2)));
  RunResult half = run(60);
  EXPECT_TRUE(half.has("first scene: copying")) << half.log;
  EXPECT_EQ(readFileBytes(docs.file("game.res")), archive);

  ASSERT_TRUE(writeFileBytes(docs.file("game.res.src"), "1 2\n"));
  RunResult stale = run(60);
  EXPECT_TRUE(stale.has("first scene: copying")) << stale.log;
  EXPECT_EQ(readFileBytes(docs.file("game.res")), archive);
}

TEST_F(GameRunScreenshotTest, TheFrontPageShowsTheBarPartlyFilled) {
  const std::string shot = work.file("front.png");
  RunResult r = run(10, {"--script", script("2 screenshot " + shot + "\n")});
  ASSERT_EQ(r.code, 0) << r.log;
  desktop_test::Png png = desktop_test::readPng(shot);
  ASSERT_EQ(png.width, 1136);
  // The cover reaches every corner.
  for (auto [x, y] : {std::pair{2, 2}, {1133, 2}, {2, 637}, {1133, 637}}) {
    const uint8_t* p = png.at(x, y);
    EXPECT_GT(p[0] + p[1] + p[2], 60) << x << ", " << y;
  }
  // The status text, dark blue on the cover, across the row at a quarter height.
  int text = 0;
  for (int x = 200; x < 940; ++x)
    if (png.at(x, 480)[0] < 55 && png.at(x, 480)[1] < 95) ++text;
  EXPECT_GT(text, 50);
  // The bar (616 x 28 pixels around the frame's centre at y 533) is filled
  // from the left, a little over half after three chunks.
  EXPECT_TRUE(isYellow(png.at(300, 533)));
  EXPECT_FALSE(isYellow(png.at(820, 533)));
}

// Under CI every runner check runs: one forced to skip (no EGL) fails the run.
TEST_F(GameRunTest, UnderCiASkippedRunnerCheckFailsTheRun) {
  char self[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  const std::vector<std::string> args = {
      "--gtest_filter=GameRunScreenshotTest.TheFrontPageShowsTheBarPartlyFilled"};
  RunResult ci = runProgram(self, args, "CI=true " + kWithoutEgl);
  EXPECT_EQ(ci.code, 1) << ci.log;
  EXPECT_TRUE(ci.has("skipped under CI=true")) << ci.log;
  RunResult local = runProgram(self, args, "CI= " + kWithoutEgl);
  EXPECT_EQ(local.code, 0) << local.log;
  EXPECT_TRUE(local.has("[  SKIPPED ]")) << local.log;
}

// As a new player starts it: a document directory that does not exist yet.
TEST_F(GameRunTest, ANewDocumentDirectoryIsMadeAndHoldsTheSave) {
  const std::string fresh = work.file("new/player/docs");
  RunResult r = runGame({"--headless", "--frames", "120", "--doc-dir", fresh}, kWithoutEgl);
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_EQ(r.count("[error]"), 0u) << r.log;
  EXPECT_FALSE(readFileBytes(fresh + "/player.rd").empty());
}

// A developer's start on the result screen: the count runs to its end and
// the save holds the experience and the coins of the result.
TEST_F(GameRunTest, AResultStartOpensTheResultScreenAndPaysIt) {
  RunResult r = run(300, {"--result", "0,1,300,120,2"});
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_EQ(r.count("result kind 0 win 1 exp 300 coins 120 grade 2"), 1u) << r.log;
  EXPECT_TRUE(r.has("first scene: the result screen replaces the first scene")) << r.log;
  withSavedRecord([](const Corvale::PlayerRecord& record) {
    EXPECT_EQ(record.level, 2);
    EXPECT_EQ(record.coins, 620u);
  });
  RunResult bad = runGame({"--headless", "--frames", "10", "--result", "0,1,300"});
  EXPECT_EQ(bad.code, 2) << bad.log;
}

// Paths the runner cannot use stop it before its first frame: one line, exit 2.
TEST_F(GameRunTest, AnUnusableDocumentDirectoryOrPackageIsRefused) {
  engine::ZipArchiveReader reader(package, "");
  std::vector<testsupport::ZipFixtureEntry> entries;
  for (const std::string& name : reader.getEntryNames())
    if (name != "assets/game.res") entries.emplace_back(name, reader.getFileData(name).toString(), "", false);
  const std::string stripped = work.file("stripped.zip");
  ASSERT_TRUE(testsupport::writeZipArchive(stripped, entries));
  const std::string plain = work.file("plain");
  ASSERT_TRUE(writeFileBytes(plain, "x"));
  const std::string missing = work.file("missing.zip");
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--doc-dir", plain}, "the document directory " + plain + " is not a directory"},
      {{"--doc-dir", docs.path(), "--package", missing}, "the package " + missing + " cannot be opened"},
      {{"--doc-dir", docs.path(), "--package", plain}, "the package " + plain + " is not a zip archive"},
      {{"--doc-dir", docs.path(), "--package", stripped},
       "the package " + stripped + " holds no assets/game.res"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--headless", "--frames", "10"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = runGame(args);
    EXPECT_EQ(r.code, 2) << r.log;
    EXPECT_EQ(r.log.rfind(std::string(GH_RUNNER_PATH) + ": " + c.message, 0), 0u) << r.log;
    EXPECT_EQ(r.count("\n"), 1u) << r.log;
  }
  EXPECT_TRUE(filesIn(docs.path()).empty());
}

TEST_F(GameRunTest, AWrongPasswordFailsTheReadsButReachesTheMenu) {
  // One of the right form, and one without it (which warns, naming the setting only).
  const std::string rightForm = "00112233445566778899aabbccddeeff";
  const std::string noForm = "not-a-password";
  for (const std::string& password : {rightForm, noForm}) {
    RunResult r = run(60, {}, "GH2_ARCHIVE_PASSWORD=" + password);
    ASSERT_EQ(r.code, 0) << r.log;
    EXPECT_TRUE(r.has("wrong password or damaged entry")) << r.log;
    EXPECT_TRUE(r.has("main menu: enters"));
    EXPECT_FALSE(r.has(password));
    EXPECT_EQ(r.count("setting archivePassword does not have its form"), password == noForm ? 1u : 0u);
  }
}

TEST_F(GameRunTest, TheBackKeyOnTheMenuEndsTheRun) {
  RunResult r = run(240, {"--script", script("40 back\n")});
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_TRUE(r.has("main menu: back key ends the game"));
  EXPECT_TRUE(r.has("background: the game pauses and saves"));
  EXPECT_TRUE(r.has("the game is torn down"));
  EXPECT_TRUE(r.has("ran 41 frames")) << r.log;
}

TEST_F(GameRunTest, ADamagedSaveFallsBackToTheBackup) {
  const std::string save = handWrittenSave();
  for (const std::string& damaged : {std::string(301, '\x5a'), save.substr(0, save.size() / 2 | 1)}) {
    std::remove(docs.file("player.bk").c_str());
    ASSERT_TRUE(writeFileBytes(docs.file("player.rd"), damaged));
    RunResult r = run(60);
    ASSERT_EQ(r.code, 0) << r.log;
    EXPECT_EQ(r.count("[error]"), 1u) << r.log;
    bool kept = false;
    for (const std::string& n : filesIn(docs.path(), "player.rd.damaged-"))
      kept = kept || readFileBytes(docs.file(n)) == damaged;
    EXPECT_TRUE(kept);
    EXPECT_TRUE(r.has("player 'NoName'")) << r.log;
  }

  // A good backup beside a damaged save shows instead.
  withSavedRecord([](Corvale::PlayerRecord& record) {
    record.name = "Backup";
    record.coins = 1234;
  });
  ASSERT_EQ(std::rename(docs.file("player.rd").c_str(), docs.file("player.bk").c_str()), 0);
  ASSERT_TRUE(writeFileBytes(docs.file("player.rd"), std::string(100, '\x01')));
  RunResult backup = run(60);
  ASSERT_EQ(backup.code, 0) << backup.log;
  EXPECT_TRUE(backup.has("player 'Backup', Tiny Soldier, level 1, 1234 coins")) << backup.log;
}

TEST_F(GameRunTest, AHandWrittenSaveShowsAndComesBackWhole) {
  ASSERT_TRUE(writeFileBytes(docs.file("player.rd"), handWrittenSave()));
  RunResult r = run(60);
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_TRUE(r.has("player 'Ada Quill', Junior Crasher, level 7, 4321 coins")) << r.log;
  withSavedRecord([](Corvale::PlayerRecord& record) {
    EXPECT_EQ(record.name, "Ada Quill");
    EXPECT_EQ(record.iconId, 3);
    EXPECT_EQ(record.exp, 50);
    EXPECT_EQ(record.totalLevelTime, 100);
    EXPECT_EQ(record.spinNum, 6u);
    EXPECT_FALSE(record.musicOn);
    EXPECT_EQ(record.bubbleBestScore, 5);
    EXPECT_TRUE(record.reservedFlag);
    EXPECT_FALSE(record.isNewPlayer);
    EXPECT_TRUE(record.showNewbieHint);
    EXPECT_EQ(record.medals, (std::vector<int>{0, 1, 2, 3, 3, 3, 3, 3}));
    EXPECT_EQ(record.deviceId, "desktop-0123456789abcdef");
    EXPECT_EQ(record.skills, (std::vector<Corvale::PlayerSkillInfo>{{0, 2}, {4, 1}}));
    EXPECT_EQ(record.characters, (std::vector<int>{1, 3}));
    EXPECT_EQ(record.chapterProgress, (std::vector<int>{1, 2, 1}));  // the load repair opens the next chapter
    EXPECT_EQ(record.clockUseCount, 9);
    EXPECT_EQ(record.language, 0);
    EXPECT_EQ(record.loadStringForKey("zz"), "kept");
  });
}

TEST_F(GameRunTest, HeartsRefillWhileTheGameRuns) {
  withSavedRecord([](Corvale::PlayerRecord& record) { record.rebornNum = 2; });
  ASSERT_TRUE(writeFileBytes(docs.file("config-store.json"), "{\"x32le721t02me\": 3}"));
  RunResult r = run(600);
  ASSERT_EQ(r.code, 0) << r.log;
  withSavedRecord([](Corvale::PlayerRecord& record) { EXPECT_EQ(record.rebornNum, 3u); });
  EXPECT_NE(readFileBytes(docs.file("config-store.json")).find("\"x32le721t02me\":300"), std::string::npos)
      << readFileBytes(docs.file("config-store.json"));
}

TEST_F(GameRunTest, HostLinesCallTheCallbacksAsAPhoneHostWould) {
  RunResult r = run(400, {"--script", script("300 host getMyID 2\n310 host shareSuccess 1\n")});
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_TRUE(r.has("host getMyID answered 5500")) << r.log;
  EXPECT_TRUE(r.has("host shareSuccess answered 5550")) << r.log;
  EXPECT_TRUE(r.has("toast: Thanks for sharing the game，send you 50 coins!")) << r.log;
  withSavedRecord([](Corvale::PlayerRecord& record) { EXPECT_EQ(record.coins, 5550u); });

  testsupport::ScratchDirectory other;
  RunResult refused = runGame(
      {"--headless", "--frames", "20", "--doc-dir", other.path(), "--script", script("10 host getMyID 9\n")});
  ASSERT_EQ(refused.code, 0) << refused.log;
  EXPECT_TRUE(refused.has("pack 9 is outside 0 to 6; nothing is paid")) << refused.log;
  EXPECT_TRUE(refused.has("host getMyID answered 500")) << refused.log;
}

TEST_F(GameRunTest, WithNoBackendTheFriendListFailsSoftlyWithOneLine) {
  // Empty variables override whatever a developer's settings file holds.
  const std::string noBackend = "GH2_BACKEND_HOST= GH2_BACKEND_APP_ID= GH2_BACKEND_APP_KEY=";
  RunResult r = run(400,
                    {"--script", script("290 host saveSocialAccessInfo token uid weibo\n"
                                        "300 host updateSocialFriendList\n"
                                        "310 host updateSocialFriendList\n")},
                    noBackend);
  EXPECT_EQ(r.code, 0) << r.log;
  EXPECT_EQ(r.count("cloud functions: backend not configured"), 1u) << r.log;
  EXPECT_EQ(r.count("social: getFriendList failed (backend not configured)"), 2u) << r.log;
}

}  // namespace

namespace {

// Taps below the board, clear of the HUD: the first one starts play.
const char* const kLevelTaps =
    "200 down 284 5\n201 up 284 5\n300 down 284 5\n301 up 284 5\n"
    "400 down 284 5\n401 up 284 5\n";

}  // namespace

TEST_F(GameRunScreenshotTest, ALevelRunShowsTheBoardAndQuitsWhilePlaying) {
  const std::string shot = work.file("level.png");
  RunResult r = run(900, {"--level", "1:1", "--script", script(kLevelTaps), "--screenshot", shot});
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_TRUE(r.has("the requested level replaces the first scene")) << r.log;
  EXPECT_TRUE(r.has("Objective: Find ")) << r.log;
  EXPECT_FALSE(r.has("result kind")) << "still playing at the quit";
  EXPECT_TRUE(r.has("gameworld delloc"));
  EXPECT_TRUE(r.has("the game is torn down"));
  EXPECT_FALSE(readFileBytes(shot).empty());
}

TEST_F(GameRunTest, AStoryNodeRunOpensWithItsStageTalk) {
  RunResult r = run(900, {"--level", "1:3", "--script", script(kLevelTaps)});
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_TRUE(r.has("--level: map 1, node 3")) << r.log;
  // The first stage's talk is up: a fresh record has no character, so the player's head is blank.
  EXPECT_TRUE(r.has("talk: no head for character 0")) << r.log;
  EXPECT_FALSE(r.has("result kind")) << "the talk holds the level";
  EXPECT_TRUE(r.has("gameworld delloc"));
}

TEST_F(GameRunTest, ALevelLeftAloneEndsInTheResultScreen) {
  RunResult r = run(4800, {"--level", "1:1", "--script", script(kLevelTaps)});
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_EQ(r.count("result kind 0 win 0 exp 5 coins 0 grade 0"), 1u) << r.log;
}

TEST_F(GameRunTest, ALevelTheRunCannotPlayEndsItWithCode2) {
  struct Case {
    const char* level;
    const char* message;
  };
  for (const Case& c : {Case{"9:1", "map 9 is neither a chapter"}, Case{"1:1:7", "level type 7 has no world"},
                        Case{"1:99", "map 1 has no node 99"}, Case{"1:x", "--level needs C:N"}}) {
    testsupport::ScratchDirectory fresh;
    RunResult r = runGame({"--headless", "--frames", "300", "--doc-dir", fresh.path(), "--level", c.level},
                          kWithoutEgl);
    EXPECT_EQ(r.code, 2) << c.level << "\n" << r.log;
    EXPECT_TRUE(r.has(c.message)) << c.level << "\n" << r.log;
  }
  RunResult side = run(300, {"--level", "101:1"});
  EXPECT_EQ(side.code, 0) << side.log;
  EXPECT_TRUE(side.has("--level: map 101, node 1")) << side.log;
  EXPECT_TRUE(side.has("startLevel bigLevel101,smallLevel1,divLevel1")) << "played inside the side map";
  // The side-map fields live in the config store; the main chapter in the save.
  withSavedRecord([](const Corvale::PlayerRecord& record) { EXPECT_EQ(record.bigLevel, 1); });
}

namespace {

// The share of the pixels of a rectangle (in screenshot pixels) that differ
// clearly between two shots of the same size; 1 when they cannot be compared.
double shareDiffering(const desktop_test::Png& a, const desktop_test::Png& b, int x0, int y0, int x1,
                      int y1) {
  if (a.width == 0 || a.width != b.width || a.height != b.height) return 1;
  size_t differ = 0, all = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2, ++all) {
      const uint8_t *p = a.at(x, y), *q = b.at(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 96) ++differ;
    }
  return all == 0 ? 1 : static_cast<double>(differ) / static_cast<double>(all);
}

// The board between the HUD's bars, on the 1136 x 640 shot.
double boardDifference(const desktop_test::Png& a, const desktop_test::Png& b) {
  return shareDiffering(a, b, 0, 90, a.width, 550);
}

// Pixels of the first goal's blue name, at the HUD's top left.
int goalNamePixels(const desktop_test::Png& png) {
  int n = 0;
  for (int y = 10; y < 60 && y < png.height; ++y)
    for (int x = 110; x < 340 && x < png.width; ++x) {
      const uint8_t* p = png.at(x, y);
      if (p[2] > 150 && p[0] < 100 && p[1] < 100) ++n;
    }
  return n;
}

// Chapter 1's first level: the loading layer touched, a shot at the same
// point of play in every run, then the quit (the background handler first).
std::string playAndQuitScript(const std::string& shot) {
  return std::string(kLevelTaps).substr(0, std::string(kLevelTaps).find("300 ")) + "600 screenshot " + shot +
         "\n620 quit\n";
}

}  // namespace

// Each run gets its own seed, so that only a restore gives the second run the
// first run's board.
TEST_F(GameRunScreenshotTest, ALevelQuitMidwayIsResumedByTheNextRun) {
  const std::string first = work.file("first.png"), second = work.file("second.png");
  const std::string curlv = docs.file("curlv");
  RunResult a = runGame({"--headless", "--seed", "1", "--level", "1:1", "--doc-dir", docs.path(), "--script",
                         script(playAndQuitScript(first))});
  ASSERT_EQ(a.code, 0) << a.log;
  EXPECT_TRUE(a.has("background: the game pauses and saves")) << a.log;
  ASSERT_FALSE(readFileBytes(curlv).empty()) << "the quit wrote the level's snapshot";

  RunResult b = runGame({"--headless", "--seed", "2", "--level", "1:1", "--doc-dir", docs.path(), "--script",
                         script(playAndQuitScript(second))});
  ASSERT_EQ(b.code, 0) << b.log;
  EXPECT_TRUE(b.has("snapshot: " + curlv + " read and deleted")) << b.log;
  EXPECT_TRUE(b.has("pictures, stage 0 of ")) << b.log;
  EXPECT_FALSE(b.has("is damaged")) << b.log;
  EXPECT_LT(boardDifference(desktop_test::readPng(first), desktop_test::readPng(second)), 0.02);
}

TEST_F(GameRunScreenshotTest, ADamagedSnapshotIsKeptAsideAndTheLevelStartsFresh) {
  const std::string first = work.file("first.png"), second = work.file("second.png");
  const std::string curlv = docs.file("curlv");
  ASSERT_EQ(runGame({"--headless", "--seed", "1", "--level", "1:1", "--doc-dir", docs.path(), "--script",
                     script(playAndQuitScript(first))})
                .code,
            0);
  const std::string whole = readFileBytes(curlv);
  ASSERT_GT(whole.size(), 100u);
  // Cut in half at an odd length, as a scrambled file has.
  const std::string cut = whole.substr(0, (whole.size() / 2) | 1);
  ASSERT_TRUE(writeFileBytes(curlv, cut));

  RunResult b = runGame({"--headless", "--seed", "2", "--level", "1:1", "--doc-dir", docs.path(), "--script",
                         script(playAndQuitScript(second))});
  ASSERT_EQ(b.code, 0) << b.log;
  EXPECT_EQ(b.count("is damaged"), 1u) << b.log;
  EXPECT_FALSE(b.has("snapshot: restored")) << b.log;
  EXPECT_TRUE(b.has("Objective: Find ")) << "a fresh board is played";
  const std::vector<std::string> kept = filesIn(docs.path(), "curlv.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readFileBytes(docs.file(kept[0])), cut);
  EXPECT_GT(boardDifference(desktop_test::readPng(first), desktop_test::readPng(second)), 0.2)
      << "a fresh board of another seed";
}

// A story node's first talk in each language: a shot while its first line
// shows, touches that page through the lines, and a shot once the first goals
// have flown in.
TEST_F(GameRunScreenshotTest, AStoryNodeTalksInTheDevicesLanguage) {
  struct Case {
    const char* lang;
    const char* table;
  };
  const Case cases[] = {{"en_US.UTF-8", "data/en.locale"},
                        {"zh_CN.UTF-8", "data/chs.locale"},
                        {"zh_TW.UTF-8", "data/cht.locale"}};
  std::vector<desktop_test::Png> talks;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    testsupport::ScratchDirectory fresh;
    const std::string talk = work.file(std::string(c.lang) + "-talk.png");
    const std::string after = work.file(std::string(c.lang) + "-goals.png");
    std::string text = "200 down 284 5\n201 up 284 5\n480 screenshot " + talk + "\n";
    for (int frame = 560; frame <= 1120; frame += 80)
      text += std::to_string(frame) + " down 300 200\n" + std::to_string(frame + 1) + " up 300 200\n";
    text += "1300 screenshot " + after + "\n1310 quit\n";
    RunResult r = runGame(
        {"--headless", "--doc-dir", fresh.path(), "--seed", "1", "--level", "1:3", "--script", script(text)},
        std::string("LC_ALL= LC_MESSAGES= LANG=") + c.lang);
    ASSERT_EQ(r.code, 0) << r.log;
    EXPECT_TRUE(r.has(std::string("language fileName ") + c.table)) << r.log;
    EXPECT_TRUE(r.has("Objective: Find ")) << r.log;
    const desktop_test::Png shown = desktop_test::readPng(talk), done = desktop_test::readPng(after);
    EXPECT_EQ(goalNamePixels(shown), 0) << "no goal while the talk holds the level";
    EXPECT_GT(goalNamePixels(done), 50) << "the first goal's name once the talk is over";
    // The dialogue box with its text, at the foot of the screen, is gone after the talk.
    EXPECT_GT(shareDiffering(shown, done, 190, 470, 940, 620), 0.3);
    talks.push_back(shown);
  }
  ASSERT_EQ(talks.size(), 3u);
  // The first line's text, in three languages.
  EXPECT_GT(shareDiffering(talks[0], talks[1], 190, 470, 940, 550), 0.02);
  EXPECT_GT(shareDiffering(talks[1], talks[2], 190, 470, 940, 550), 0.002);
}

namespace {

// Pixels of a screenshot's rectangle (in screenshot pixels) that pass a test.
template <class Test>
int pixelsWhere(const desktop_test::Png& png, int x0, int y0, int x1, int y1, Test test) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += test(png.at(x, y)) ? 1 : 0;
  return n;
}

// The same over a design-point rectangle (origin bottom-left) of a shot of
// the 568 x 320 design.
template <class Accept>
int pixelsIn(const desktop_test::Png& png, float left, float bottom, float right, float top, Accept accept) {
  const float k = static_cast<float>(png.width) / 568;
  return pixelsWhere(png, static_cast<int>(left * k), static_cast<int>((320 - top) * k),
                     static_cast<int>(right * k), static_cast<int>((320 - bottom) * k), accept);
}

}  // namespace

TEST_F(GameRunScreenshotTest, AStoryLevelShowsItsWholeHud) {
  testsupport::ScratchDirectory fresh;
  const std::string shot = work.file("hud.png");
  RunResult r = runGame({"--headless", "--doc-dir", fresh.path(), "--seed", "1", "--level", "1:1", "--script",
                         script("240 down 284 5\n241 up 284 5\n"), "--frames", "400", "--screenshot", shot});
  ASSERT_EQ(r.code, 0) << r.log;
  for (const char* picture : {"UI/p8/magic.png", "UI/p32/time.png", "UI/p8/gold.png", "UI/p8/pause.png",
                              "UI/p8/eye.png", "UI/p8/clock.png", "UI/p8/clean.png", "UI/p32/cd.png",
                              "UI/p32/Magic/stage.png", "UI/p32/Magic/block1.png", "UI/p32/Magic/block2.png",
                              "UI/p8/mainStarOn.png", "UI/p8/mainStarOff.png", "UI/labelatlas_1.png"})
    EXPECT_FALSE(r.has(std::string("(") + picture + ") failed")) << picture << " is in the package";
  const desktop_test::Png png = desktop_test::readPng(shot);
  ASSERT_EQ(png.width, 1136);

  // The read-outs, each in its own colour where the layout puts it, over its plate.
  auto red = [](const uint8_t* p) { return p[0] > 200 && p[1] < 70 && p[2] < 70; };
  auto blue = [](const uint8_t* p) { return p[2] > 200 && p[0] < 70 && p[1] < 70; };
  auto gold = [](const uint8_t* p) { return p[0] > 220 && p[1] > 190 && p[2] < 150; };
  auto stageRed = [](const uint8_t* p) {
    return p[0] > 200 && p[1] > 50 && p[1] < 130 && p[2] > 50 && p[2] < 130;
  };
  struct Check {
    const char* what;
    float left, bottom, right, top;
    bool (*accept)(const uint8_t*);
  };
  const Check checks[] = {
      {"the first goal's count", 28, 292, 48, 312, red},
      {"the first goal's name", 60, 294, 160, 310, blue},
      {"the time", 478, 289, 508, 301, gold},
      {"the coins", 450, 12, 475, 24, gold},
      {"the stage", 515, 12, 541, 24, stageRed},
  };
  for (const Check& c : checks)
    EXPECT_GE(pixelsIn(png, c.left, c.bottom, c.right, c.top, c.accept), 5) << c.what;

  // Both bands are the chapter's picture, the top one turned over: a point of
  // the bottom band and the point opposite it on the top band look alike.
  int unlike = 0;
  for (int x = 250; x <= 310; x += 15) {
    for (int y : {5, 12}) {
      const uint8_t* bottom = png.at(x * 2, (320 - y) * 2);
      const uint8_t* top = png.at((568 - x) * 2 - 1, y * 2 - 1);
      for (int i = 0; i < 3; ++i) unlike += bottom[i] > top[i] + 24 || top[i] > bottom[i] + 24 ? 1 : 0;
    }
  }
  EXPECT_EQ(unlike, 0);
}

namespace {

// The theme colour of chapter 1's tip and touch text.
bool isThemePink(const uint8_t* p) { return p[0] > 180 && p[1] < 110 && p[2] > 90 && p[2] < 170; }
bool isWhite(const uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }

// The working directory for one run, restored afterwards.
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir) {
    char here[4096];
    if (getcwd(here, sizeof here) != nullptr) m_previous = here;
    EXPECT_EQ(chdir(dir.c_str()), 0) << dir;
  }
  ~InDirectory() {
    if (!m_previous.empty() && chdir(m_previous.c_str()) != 0) ADD_FAILURE() << m_previous;
  }

 private:
  std::string m_previous;
};

}  // namespace

TEST_F(GameRunScreenshotTest, AStoryLevelScriptPlaysThroughToItsResultWithScreenshots) {
  const std::string script = std::string(GH_BUILD_SOURCE_DIR) + "/tests/scripts/story-level.script";
  RunResult r;
  {
    InDirectory shots(work.path());
    r = runGame(
        {"--headless", "--seed", "1", "--level", "1:1", "--doc-dir", docs.path(), "--script", script});
  }
  ASSERT_EQ(r.code, 0) << r.log;
  // Play started, the time ran out, the result stand-in took over and the world went.
  const size_t bgm = r.log.find("bgm sounds/bgm/");
  const size_t result = r.log.find("result kind 0 win 0 exp 5 coins 0 grade 0");
  const size_t gone = r.log.find("gameworld delloc");
  ASSERT_NE(bgm, std::string::npos) << r.log;
  ASSERT_NE(result, std::string::npos) << r.log;
  ASSERT_NE(gone, std::string::npos) << r.log;
  EXPECT_LT(bgm, result);
  EXPECT_LT(result, gone);
  EXPECT_TRUE(r.has("use:Item_Eye") && r.has("use:Item_Time")) << r.log;
  // The level itself names no file it lacks.
  const std::string level = r.log.substr(0, result);
  for (const char* missing : {"failed!", "is missing", "no frame list", "no such file"})
    EXPECT_EQ(level.find(missing), std::string::npos) << missing << "\n" << level;

  // Before the board: the theme background, the title, a tip a quarter up and the spinner.
  const desktop_test::Png intro = desktop_test::readPng(work.file("intro.png"));
  ASSERT_EQ(intro.width, 1136);
  EXPECT_GT(intro.at(10, 10)[2], intro.at(10, 10)[0] + 60) << "the magic theme's blue";
  EXPECT_GT(pixelsWhere(intro, 200, 460, 936, 500, isThemePink), 300) << "the tip";
  // Ready: the touch text blinks along the bottom.
  const desktop_test::Png loading = desktop_test::readPng(work.file("loading.png"));
  EXPECT_GT(pixelsWhere(loading, 100, 575, 1036, 635, isThemePink), 1000) << "the touch text";
  // Counting: the touch text gone, the goal's name on the board in the middle.
  const desktop_test::Png count = desktop_test::readPng(work.file("count.png"));
  EXPECT_EQ(pixelsWhere(count, 100, 575, 1036, 635, isThemePink), 0);
  EXPECT_GT(pixelsWhere(count, 380, 300, 760, 340, isWhite), 1000) << "the first goal's name";
  // Playing: pictures edge to edge between the HUD's bars, and the tap answered at its point.
  const desktop_test::Png play = desktop_test::readPng(work.file("play.png"));
  const desktop_test::Png before = desktop_test::readPng(work.file("before.png"));
  auto isBackgroundBlue = [](const uint8_t* p) { return p[2] > p[0] + 60 && p[2] > p[1] + 40; };
  EXPECT_EQ(pixelsWhere(loading, 0, 40, 1136, 41, isBackgroundBlue), 1136) << "the theme before play";
  for (int y : {40, 620}) {
    EXPECT_LT(pixelsWhere(play, 0, y, 1136, y + 1, isBackgroundBlue), 1136 / 4)
        << "the HUD's bar at row " << y;
  }
  const int band = 1136 * 460;
  EXPECT_GT(band - pixelsWhere(play, 0, 90, 1136, 550, isBackgroundBlue), band * 2 / 5) << "pictures";
  EXPECT_GT(shareDiffering(before, play, 528, 280, 608, 360), 0.03) << "the tap shows at its point";
}

namespace {

// Pixels of the box of `half` pixels about (x, y) for which `pick` holds.
template <class Pick>
int pixelsAbout(const desktop_test::Png& png, int x, int y, int half, Pick pick) {
  return pixelsWhere(png, std::max(0, x - half), std::max(0, y - half), std::min(png.width, x + half),
                     std::min(png.height, y + half), pick);
}

}  // namespace

// The level left alone is lost. With one heart of three the fail panel shows
// the paper, the revive button and the heart row with its countdown (below
// the rate prompt's level, so no prompt covers it).
TEST_F(GameRunScreenshotTest, ALostLevelEndsOnTheFailPanel) {
  ASSERT_TRUE(writeFileBytes(docs.file("player.rd"), handWrittenSave(2)));
  const std::string shot = work.file("lost.png");
  RunResult r = run(4800, {"--level", "1:1", "--script", script(kLevelTaps), "--screenshot", shot});
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_EQ(r.count("result kind 0 win 0"), 1u) << r.log;
  EXPECT_FALSE(r.has("[error]")) << r.log;
  desktop_test::Png png = desktop_test::readPng(shot);
  ASSERT_EQ(png.width, 1136);
  auto pink = [](const uint8_t* p) { return p[0] > 230 && p[1] > 80 && p[1] < 140 && p[2] > 160; };
  auto yellow = [](const uint8_t* p) { return p[0] > 180 && p[1] > 180 && p[2] < 100; };
  auto white = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  // The paper in the fail panel, two pixels a point.
  EXPECT_GT(pixelsAbout(png, 450, 300, 100, pink), 5000);
  // The hearts in the top left corner: the first full, the second filling, the third empty.
  const int full = pixelsAbout(png, 45, 28, 15, yellow);
  const int filling = pixelsAbout(png, 95, 28, 15, yellow);
  EXPECT_GT(full, 200);
  EXPECT_GT(filling, 0);
  EXPECT_LT(filling, full);
  EXPECT_EQ(pixelsAbout(png, 145, 28, 15, yellow), 0);
  // The countdown below them.
  EXPECT_GT(pixelsAbout(png, 100, 80, 40, white), 50);
}

// The endless and the coin level, each from a fresh directory (the lost
// screen's snapshot would open the result screen at the next level's start).
TEST_F(GameRunTest, EndlessAndCoinLevelsEndOnTheirScreens) {
  struct Case {
    const char* level;
    const char* result;
    std::vector<std::string> lines;
  };
  for (const Case& c :
       {Case{"1:1:6",
             "result kind 1 win 1 exp 0 coins 0 grade 0",
             {"unlock Achievement:grp.playEndless1", "setHighScore 0,grp.endlessrank"}},
        Case{"1:1:1", "result kind 2 win 1 exp 0 coins 0 grade 0", {"setHighScore 0,grp.lvlCoin"}}}) {
    testsupport::ScratchDirectory fresh;
    RunResult r = runGame({"--headless", "--frames", "4800", "--doc-dir", fresh.path(), "--seed", "1",
                           "--level", c.level, "--script", script(kLevelTaps)},
                          kWithoutEgl);
    ASSERT_EQ(r.code, 0) << c.level << "\n" << r.log;
    EXPECT_EQ(r.count(c.result), 1u) << c.level << "\n" << r.log;
    for (const std::string& line : c.lines) EXPECT_EQ(r.count(line), 1u) << line << "\n" << r.log;
    EXPECT_FALSE(r.has("[error]")) << r.log;
  }
}

// A developer's start on a won result: at the end of the count the three
// stars, the experience bar and the coin counter are up.
TEST_F(GameRunScreenshotTest, AWonResultShowsItsStarsBarAndCoins) {
  const std::string shot = work.file("won.png");
  RunResult r = run(300, {"--result", "0,1,300,120,2", "--screenshot", shot});
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_FALSE(r.has("[error]")) << r.log;
  desktop_test::Png png = desktop_test::readPng(shot);
  ASSERT_EQ(png.width, 1136);
  // The stars' discs in a row across the top of the win panel.
  auto purple = [](const uint8_t* p) { return p[0] > 120 && p[1] < 120 && p[2] > 180; };
  for (int x : {450, 570, 690}) EXPECT_GT(pixelsAbout(png, x, 90, 50, purple), 300) << "star at " << x;
  // The bar's fill at its left end.
  auto fill = [](const uint8_t* p) { return p[0] > 120 && p[1] > 120 && p[2] < 80; };
  EXPECT_GT(pixelsAbout(png, 420, 440, 20, fill), 300);
  // The counter in the top right corner: bright digits on its cells.
  auto bright = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  EXPECT_GT(pixelsAbout(png, 950, 60, 90, bright), 300);
  withSavedRecord([](const Corvale::PlayerRecord& record) { EXPECT_EQ(record.coins, 620u); });
}
