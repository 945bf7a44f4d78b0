/*
 * Checks what happens to the document directory and the package path before a run. The functions
 * under test answer with an empty string when all is well and with a message for the user
 * otherwise. prepareRunPaths joins both steps and must look at the package first, so that a
 * refused run leaves no directory behind. The tests use real files and directories in a scratch
 * directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "desktop/RunnerPaths.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/ZipFixture.h"

namespace {

using testsupport::ScratchDirectory;
using testsupport::writeFileBytes;

// Gives a directory's permission bits, or -1 for a missing path or a plain file, so one comparison
// covers both existence and mode.
int modeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? static_cast<int>(info.st_mode & 0777) : -1;
}

TEST(RunnerPaths, TheDocumentDirectoryIsMadeWithItsParentsOrRefused) {
  ScratchDirectory scratch;
  const std::string fresh = scratch.file("a/b/docs");
  EXPECT_EQ(desktop::prepareDocDir(fresh), "");
  // A parent made on the way is closed to other users too, like the last directory.
  EXPECT_EQ(modeOf(scratch.file("a")), 0700);
  EXPECT_EQ(modeOf(fresh), 0700);
  EXPECT_EQ(desktop::prepareDocDir(fresh), "");  // there already
  EXPECT_EQ(desktop::prepareDocDir(fresh + "/"), "");

  ASSERT_TRUE(writeFileBytes(scratch.file("plain"), "x"));
  EXPECT_EQ(desktop::prepareDocDir(scratch.file("plain")),
            "the document directory " + scratch.file("plain") + " is not a directory");
  const std::string below = scratch.file("plain/docs");
  // rfind from position 0 matches at the start alone, which leaves the reason after the colon
  // open.
  EXPECT_EQ(desktop::prepareDocDir(below).rfind("the document directory " + below + " cannot be made: ", 0),
            0u);
}

TEST(RunnerPaths, APackageMustBeAZipHoldingTheArchive) {
  ScratchDirectory scratch;
  const std::string good = scratch.file("good.zip");
  const std::string bare = scratch.file("bare.zip");
  const std::string text = scratch.file("text.zip");
  ASSERT_TRUE(testsupport::writeZipArchive(good, {testsupport::ZipFixtureEntry("assets/game.res", "zip")}));
  ASSERT_TRUE(testsupport::writeZipArchive(bare, {testsupport::ZipFixtureEntry("assets/fonts.txt", "x")}));
  ASSERT_TRUE(writeFileBytes(text, "not a zip"));
  const std::string missing = scratch.file("missing.zip");
  // Each bad path fails at a later point than the one before: opening, being a file, being a zip,
  // holding the archive.
  const struct {
    std::string path, problem;
  } cases[] = {
      {good, ""},
      {missing, "the package " + missing + " cannot be opened: No such file or directory"},
      {scratch.path(), "the package " + scratch.path() + " is not a file"},
      {text, "the package " + text + " is not a zip archive"},
      {bare, "the package " + bare + " holds no assets/game.res"},
  };
  for (const auto& c : cases) EXPECT_EQ(desktop::packageProblem(c.path), c.problem) << c.path;

  // The build's own package, not built yet: the message says how to build it.
  desktop::RunnerOptions options;
  options.docDir = scratch.file("docs");
  options.packagePath = missing;
  // The second argument is the build's own package. It equals the requested path here, which
  // brings the build hint into the message.
  const std::string problem = desktop::prepareRunPaths(options, missing);
  EXPECT_EQ(problem.rfind("the package " + missing + " cannot be opened", 0), 0u) << problem;
  EXPECT_NE(problem.find("cmake --build "), std::string::npos) << problem;
  EXPECT_EQ(modeOf(options.docDir), -1) << "a refused run makes nothing";
  options.packagePath = "";
  EXPECT_NE(desktop::prepareRunPaths(options, "").find("no package"), std::string::npos);
  options.packagePath = good;
  // The build's own package is still missing, but another one was asked for, so the run may start.
  EXPECT_EQ(desktop::prepareRunPaths(options, missing), "");
  EXPECT_EQ(modeOf(options.docDir), 0700);
}

}  // namespace
