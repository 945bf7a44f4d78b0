#pragma once

// The first scene's world: the phone host of the tests, a fresh document
// directory, a package made at test time, and the director on the null
// device. The game's singletons are torn down after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "game/data/DataInit.h"
#include "game/data/GlobalSchedule.h"
#include "game/data/SoundTable.h"
#include "platform/SocialGameEngine.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/ZipFixture.h"

namespace gametest {

class FirstSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setScreenProfileByFrame();
    engine::FileUtils::getInstance()->setWritablePath(docs.path());
    resetInitStageFlags();
    resetSoundStages();
  }
  void TearDown() override {
    // The running scene exits and goes while the managers live, as in the runner.
    driver.director()->exitScenes();
    destroyGame();
    if (GlobalSchedule::m_pSchedule != nullptr) GlobalSchedule::stop();
    Corvale::SocialGameEngine::destroy();
    engine::FileUtils::destroyInstance();
  }

  // A package whose "assets/game.res" holds `archive`, stored as the packer stores it.
  void usePackage(const std::string& archive) {
    ASSERT_TRUE(
        testsupport::writeZipArchive(packageDir.file("package.zip"),
                                     {testsupport::ZipFixtureEntry("assets/game.res", archive, "", false)}));
    ASSERT_TRUE(engine::FileUtils::getInstance()->setPackagePath(packageDir.file("package.zip")));
  }

  // A small resources archive with the readiness entry.
  std::string readyArchive() {
    const std::string path = packageDir.file("game.res");
    EXPECT_TRUE(testsupport::writeZipArchive(
        path, {testsupport::ZipFixtureEntry("ParEffect/wrong.png", std::string(300, 'x'),
                                            "0123456789abcdef0123456789abcdef")}));
    return testsupport::readFileBytes(path);
  }

  testsupport::FakeHost host;
  testsupport::ScratchDirectory docs;
  testsupport::ScratchDirectory packageDir;
  enginetest::FrameDriver driver;
};

}  // namespace gametest
