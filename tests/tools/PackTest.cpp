/*
 * Generates small asset sets in a scratch folder, packs them and reads the results back, to check
 * the packer, the password settings and the archives of the build itself. The fixture's generate()
 * turns manifest text into files and an index and fills m_pack with their paths, so a test has to
 * call it before packAll(). Packing yields game.res, encrypted with the password, and package.zip,
 * which carries game.res beside the files marked for the package. The settings test works on a
 * file of its own, and the last test is skipped when the assets were not built.
 */
#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/JsonText.h"
#include "engine/io/FileData.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ZipArchiveReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/assetlib/Files.h"
#include "tools/assetlib/Generator.h"
#include "tools/assetlib/Manifest.h"
#include "tools/assetlib/Packer.h"
#include "tools/assetlib/Settings.h"

namespace {

// Hex digits need no shell quoting, so the unzip commands below can pass the password bare.
const char* const kPassword = "0123456789abcdef0123456789abcdef";

// The exit status of a shell command.
int run(const std::string& command) {
  int status = std::system(command.c_str());
  // WEXITSTATUS has a meaning only after a normal exit. A command ended by a signal, or a system()
  // that itself fails with -1, gives -1 here, so a comparison with 0 covers those cases too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The archives are read back as the game reads them.
engine::FileData readEntry(const std::string& archive, const std::string& name,
                           const std::string& password = "") {
  return engine::FileUtils::getFileDataFromZipPW(archive, name, password);
}

// The tests list game.res through this as well, although its entries are encrypted: classic ZIP
// encryption covers an entry's data and leaves the directory of names readable.
std::vector<std::string> entryNames(const std::string& archive) {
  return engine::ZipArchiveReader(archive, "").getEntryNames();
}

// A small manifest generated and packed into a temporary folder.
class PackTest : public ::testing::Test {
 protected:
  void generate(const std::string& manifestText) {
    assetlib::Manifest manifest;
    assetlib::parseManifest(manifestText, "test.txt", manifest);
    // Parsing reports bad lines as a count, so a typo in a test's manifest stops here instead of
    // showing up later as an absent entry.
    ASSERT_EQ(manifest.badLines, 0);
    assetlib::GeneratorOptions options;
    options.assetsDir = m_dir.path();
    options.outDir = m_dir.file("gen");
    options.indexPath = m_dir.file("gen.index");
    assetlib::Generator generator(options);
    ASSERT_TRUE(generator.run(manifest));
    // The packer reads what the generator has just written, so both must use the same folder and
    // index.
    m_pack.filesDir = options.outDir;
    m_pack.indexPath = options.indexPath;
    m_pack.resPath = m_dir.file("out/game.res");
    m_pack.packagePath = m_dir.file("out/package.zip");
    m_pack.password = kPassword;
  }

  testsupport::ScratchDirectory m_dir;
  assetlib::PackOptions m_pack;
};

TEST_F(PackTest, EncryptedArchiveOpensOnlyWithThePassword) {
  generate(
      "image ParEffect/wrong.png 32x32 effect\n"
      "image copyResLoad/frontPage.jpg 96x64 background to=package\n"
      "sound sounds/a.mp3 0.1 click\n");
  ASSERT_TRUE(assetlib::packAll(m_pack));

  // The lists are compared in order and in full, so a surplus entry fails as well. Package entries
  // carry the prefix "assets/", while those of game.res start at the root.
  EXPECT_EQ(entryNames(m_pack.packagePath),
            (std::vector<std::string>{"assets/copyResLoad/frontPage.jpg", "assets/game.res"}));
  EXPECT_EQ(entryNames(m_pack.resPath), (std::vector<std::string>{"ParEffect/wrong.png", "sounds/a.mp3"}));

  std::string expected;
  ASSERT_TRUE(assetlib::readFile(m_pack.filesDir + "/sounds/a.mp3", expected));
  engine::FileData got = readEntry(m_pack.resPath, "sounds/a.mp3", kPassword);
  EXPECT_FALSE(got.isMissing());
  EXPECT_EQ(got.toString(), expected);
  EXPECT_TRUE(readEntry(m_pack.resPath, "sounds/a.mp3", "fedcba9876543210fedcba9876543210").isMissing());
  EXPECT_TRUE(readEntry(m_pack.resPath, "sounds/a.mp3").isMissing());
  EXPECT_TRUE(readEntry(m_pack.resPath, "Sounds/a.mp3", kPassword).isMissing());  // names are case-sensitive

  // The package holds the very bytes of game.res, readable without a password.
  engine::FileData inner = readEntry(m_pack.packagePath, "assets/game.res");
  std::string outer;
  ASSERT_FALSE(inner.isMissing());
  ASSERT_TRUE(assetlib::readFile(m_pack.resPath, outer));
  EXPECT_EQ(inner.toString(), outer);

  // Info-ZIP's unzip is the reference reader of the encryption.
  if (run("unzip -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
  // With the output discarded, only the exit status tells how unzip fared.
  std::string quiet = " >/dev/null 2>&1";
  std::string dest = m_dir.file("x");
  EXPECT_EQ(
      run("unzip -o -P " + std::string(kPassword) + " '" + m_pack.resPath + "' -d '" + dest + "'" + quiet),
      0);
  std::string extracted;
  ASSERT_TRUE(assetlib::readFile(dest + "/sounds/a.mp3", extracted));
  EXPECT_EQ(extracted, expected);
  // The wrong password extracts into a second folder, "x2", so the good files of the first run
  // cannot be mistaken for its result. -o keeps unzip from stopping to ask about overwriting.
  EXPECT_NE(
      run("unzip -o -P fedcba9876543210fedcba9876543210 '" + m_pack.resPath + "' -d '" + dest + "2'" + quiet),
      0);
}

TEST_F(PackTest, RefusesAnArchiveWithoutTheReadyMarker) {
  generate("image ParEffect/right.png 8x8 effect\n");
  enginetest::LogCapture log;
  EXPECT_FALSE(assetlib::packAll(m_pack));
  EXPECT_TRUE(log.contains("ParEffect/wrong.png"));
  EXPECT_FALSE(assetlib::fileExists(m_pack.packagePath));
}

TEST(Settings, PasswordIsMadeOnceAndKept) {
  testsupport::ScratchDirectory dir;
  std::string path = dir.file("settings.json");
  enginetest::LogCapture log;
  std::string first = assetlib::ensureArchivePassword(path);
  EXPECT_TRUE(assetlib::isArchivePassword(first));
  EXPECT_EQ(assetlib::ensureArchivePassword(path), first);
  EXPECT_EQ(assetlib::readArchivePassword(path), first);
  for (const auto& line : log.lines())
    EXPECT_EQ(line.text.find(first), std::string::npos) << "password logged";

  // A bad value is replaced; the file's other keys and values stay, and the
  // backend's settings join it empty when missing.
  std::ofstream(path) << "{\"archivePassword\": \"ABC\", \"feedBackAppKey\": \"k\", \"backendHost\": \"h\"}";
  // The temporary ofstream above is destroyed at the end of its statement, which flushes and
  // closes the file before it is read here.
  std::string second = assetlib::ensureArchivePassword(path);
  EXPECT_TRUE(assetlib::isArchivePassword(second));
  std::string text;
  ASSERT_TRUE(assetlib::readFile(path, text));
  Json::Value root;
  std::string error;
  ASSERT_TRUE(engine::parseJsonText(text, root, error)) << error;
  EXPECT_EQ(root["feedBackAppKey"].asString(), "k");
  EXPECT_EQ(root["backendHost"].asString(), "h");
  // A missing key reads as a null value, whose asString() is also empty, so isString() is what
  // proves that the key was written.
  EXPECT_TRUE(root["backendAppId"].isString() && root["backendAppId"].asString().empty());
  EXPECT_TRUE(root["backendAppKey"].isString() && root["backendAppKey"].asString().empty());

  std::ofstream(path) << "not json";
  // Reading a file that does not parse yields an empty password and no more; it is the ensuring
  // call below that makes a new one.
  EXPECT_EQ(assetlib::readArchivePassword(path), "");
  EXPECT_TRUE(assetlib::isArchivePassword(assetlib::ensureArchivePassword(path)));
}

TEST(BuildPackage, HoldsTheStartupFilesAndAReadyArchive) {
  if (!GH_BUILD_ASSETS_ENABLED) GTEST_SKIP() << "built without GH_BUILD_ASSETS";
  std::vector<std::string> package = entryNames(GH_BUILD_PACKAGE_PATH);
  for (const char* name : {"assets/game.res", "assets/fonts.txt", "assets/copyResLoad/frontPage.png",
                           "assets/copyResLoad/exp1.png", "assets/copyResLoad/exp2.png"}) {
    EXPECT_TRUE(has(package, name)) << name;
  }
  std::string password = assetlib::readArchivePassword(GH_BUILD_SETTINGS_PATH);
  ASSERT_TRUE(assetlib::isArchivePassword(password));
  engine::FileData marker = readEntry(GH_BUILD_RES_PATH, assetlib::kReadyMarkerEntry, password);
  ASSERT_FALSE(marker.isMissing());
  // A PNG begins with the byte 0x89 followed by the letters "PNG", hence the comparison from
  // offset 1.
  EXPECT_EQ(marker.toString().compare(1, 3, "PNG"), 0);
  std::vector<std::string> res = entryNames(GH_BUILD_RES_PATH);
  EXPECT_TRUE(has(res, "image.xml"));
  EXPECT_TRUE(has(res, "sounds/UIBtnPress.wav"));
}

}  // namespace
