#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/ToolsTestSupport.h"
#include "tools/assetlib/Files.h"
#include "tools/assetlib/Generator.h"
#include "tools/assetlib/Manifest.h"
#include "tools/assetlib/Packer.h"
#include "tools/assetlib/Settings.h"
#include "tools/assetlib/ZipFile.h"

namespace {

const char* const kPassword = "0123456789abcdef0123456789abcdef";

bool has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A small manifest generated and packed into a temporary folder.
class PackTest : public ::testing::Test {
 protected:
  void generate(const std::string& manifestText) {
    ASSERT_FALSE(m_dir.path.empty());
    assetlib::Manifest manifest;
    assetlib::parseManifest(manifestText, "test.txt", manifest);
    ASSERT_EQ(manifest.badLines, 0);
    assetlib::GeneratorOptions options;
    options.assetsDir = m_dir.path;
    options.outDir = m_dir.path + "/gen";
    options.indexPath = m_dir.path + "/gen.index";
    assetlib::Generator generator(options);
    ASSERT_TRUE(generator.run(manifest));
    m_pack.filesDir = options.outDir;
    m_pack.indexPath = options.indexPath;
    m_pack.resPath = m_dir.path + "/out/game.res";
    m_pack.packagePath = m_dir.path + "/out/package.zip";
    m_pack.password = kPassword;
  }

  toolstest::TempDir m_dir;
  assetlib::PackOptions m_pack;
};

TEST_F(PackTest, EncryptedArchiveOpensOnlyWithThePassword) {
  generate(
      "image ParEffect/wrong.png 32x32 effect\n"
      "image copyResLoad/frontPage.jpg 96x64 background to=package\n"
      "sound sounds/a.mp3 0.1 click\n");
  ASSERT_TRUE(assetlib::packAll(m_pack));

  std::vector<std::string> package = assetlib::listZip(m_pack.packagePath);
  EXPECT_EQ(package, (std::vector<std::string>{"assets/copyResLoad/frontPage.jpg", "assets/game.res"}));
  std::vector<std::string> res = assetlib::listZip(m_pack.resPath);
  EXPECT_EQ(res, (std::vector<std::string>{"ParEffect/wrong.png", "sounds/a.mp3"}));

  std::string expected;
  ASSERT_TRUE(assetlib::readFile(m_pack.filesDir + "/sounds/a.mp3", expected));
  std::string got;
  EXPECT_TRUE(assetlib::readZipEntry(m_pack.resPath, "sounds/a.mp3", kPassword, got));
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(
      assetlib::readZipEntry(m_pack.resPath, "sounds/a.mp3", "fedcba9876543210fedcba9876543210", got));
  EXPECT_FALSE(assetlib::readZipEntry(m_pack.resPath, "sounds/a.mp3", "", got));
  EXPECT_FALSE(
      assetlib::readZipEntry(m_pack.resPath, "Sounds/a.mp3", kPassword, got));  // names are case-sensitive

  // The package holds the very bytes of game.res, readable without a password.
  std::string inner;
  std::string outer;
  ASSERT_TRUE(assetlib::readZipEntry(m_pack.packagePath, "assets/game.res", "", inner));
  ASSERT_TRUE(assetlib::readFile(m_pack.resPath, outer));
  EXPECT_EQ(inner, outer);

  // Info-ZIP's unzip is the reference reader of the encryption.
  if (toolstest::run("unzip -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
  std::string quiet = " >/dev/null 2>&1";
  std::string dest = m_dir.path + "/x";
  EXPECT_EQ(toolstest::run("unzip -o -P " + std::string(kPassword) + " '" + m_pack.resPath + "' -d '" + dest +
                           "'" + quiet),
            0);
  std::string extracted;
  ASSERT_TRUE(assetlib::readFile(dest + "/sounds/a.mp3", extracted));
  EXPECT_EQ(extracted, expected);
  EXPECT_NE(toolstest::run("unzip -o -P fedcba9876543210fedcba9876543210 '" + m_pack.resPath + "' -d '" +
                           dest + "2'" + quiet),
            0);
}

TEST_F(PackTest, RefusesAnArchiveWithoutTheReadyMarker) {
  generate("image ParEffect/right.png 8x8 effect\n");
  toolstest::CapturedLog log;
  EXPECT_FALSE(assetlib::packAll(m_pack));
  EXPECT_TRUE(log.contains("ParEffect/wrong.png"));
  EXPECT_TRUE(assetlib::listZip(m_pack.packagePath).empty());
}

// The decryption agrees with Info-ZIP's encryption too, data descriptor or not.
TEST(ZipFile, ReadsInfoZipEncryptedEntries) {
  if (toolstest::run("zip -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "zip is not installed";
  toolstest::TempDir dir;
  std::string text(5000, 'x');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + (i * 7) % 26);
  std::ofstream(dir.path + "/entry.txt") << text;
  std::string cd = "cd '" + dir.path + "' && ";
  ASSERT_EQ(toolstest::run(cd + "zip -q -P " + kPassword + " file.zip entry.txt"), 0);
  ASSERT_EQ(toolstest::run(cd + "cat entry.txt | zip -q -P " + kPassword + " piped.zip - >/dev/null"), 0);
  std::string got;
  EXPECT_TRUE(assetlib::readZipEntry(dir.path + "/file.zip", "entry.txt", kPassword, got));
  EXPECT_EQ(got, text);
  EXPECT_TRUE(assetlib::readZipEntry(dir.path + "/piped.zip", "-", kPassword, got));
  EXPECT_EQ(got, text);
  EXPECT_FALSE(
      assetlib::readZipEntry(dir.path + "/file.zip", "entry.txt", "fedcba9876543210fedcba9876543210", got));
}

TEST(Settings, PasswordIsMadeOnceAndKept) {
  toolstest::TempDir dir;
  std::string path = dir.path + "/settings.json";
  toolstest::CapturedLog log;
  std::string first = assetlib::ensureArchivePassword(path);
  EXPECT_TRUE(assetlib::isArchivePassword(first));
  EXPECT_EQ(assetlib::ensureArchivePassword(path), first);
  EXPECT_EQ(assetlib::readArchivePassword(path), first);
  for (const auto& line : log.lines)
    EXPECT_EQ(line.second.find(first), std::string::npos) << "password logged";

  // A bad value is replaced; the file's other keys stay.
  std::ofstream(path) << "{\"archivePassword\": \"ABC\", \"feedBackAppKey\": \"k\"}";
  std::string second = assetlib::ensureArchivePassword(path);
  EXPECT_TRUE(assetlib::isArchivePassword(second));
  std::string text;
  ASSERT_TRUE(assetlib::readFile(path, text));
  EXPECT_NE(text.find("feedBackAppKey"), std::string::npos);

  std::ofstream(path) << "not json";
  EXPECT_EQ(assetlib::readArchivePassword(path), "");
  EXPECT_TRUE(assetlib::isArchivePassword(assetlib::ensureArchivePassword(path)));
}

TEST(BuildPackage, HoldsTheStartupFilesAndAReadyArchive) {
  if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "built without GH_BUILD_ASSETS";
  std::vector<std::string> package = assetlib::listZip(GH_BUILD_PACKAGE_PATH);
  for (const char* name : {"assets/game.res", "assets/fonts.txt", "assets/copyResLoad/frontPage.png",
                           "assets/copyResLoad/exp1.png", "assets/copyResLoad/exp2.png"}) {
    EXPECT_TRUE(has(package, name)) << name;
  }
  std::string password = assetlib::readArchivePassword(GH_BUILD_SETTINGS_PATH);
  ASSERT_TRUE(assetlib::isArchivePassword(password));
  std::string marker;
  EXPECT_TRUE(assetlib::readZipEntry(GH_BUILD_RES_PATH, assetlib::kReadyMarkerEntry, password, marker));
  EXPECT_EQ(marker.compare(1, 3, "PNG"), 0);
  std::vector<std::string> res = assetlib::listZip(GH_BUILD_RES_PATH);
  EXPECT_TRUE(has(res, "image.xml"));
  EXPECT_TRUE(has(res, "sounds/UIBtnPress.wav"));
}

}  // namespace
