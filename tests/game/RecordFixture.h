#pragma once

// A phone host with an empty store, a fresh document directory and the
// singletons the record needs; the record itself is created on first use.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/ApplicationDelegate.h"
#include "framework/AudioEngine.h"
#include "framework/LocaleManager.h"
#include "game/data/BuffManager.h"
#include "game/data/GameRecord.h"
#include "game/data/GlobalSchedule.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/data/SaveFile.h"
#include "game/data/SkillInfoManager.h"
#include "platform/SocialGameEngine.h"
#include "tests/support/AudioSupport.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ScratchDirectory.h"
#include "ui/ModuleUI.h"

namespace gametest {

class RecordFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance()->setWritablePath(docs.path());
    engine::ApplicationDelegate::setCurrentLanguage(engine::LanguageType::English);
    Corvale::FAST_BUY_COIN_K = 1.2f;
    Corvale::setRebornRefill(3, 300);
    Corvale::LocaleManager::destroy();
    Corvale::SaveFile::setFaultHook({});
    Corvale::MissionManager::init();
  }
  void TearDown() override {
    // The panels that rewards open (the top-up gift, the bind reward).
    Corvale::ModuleUI::destroy();
    Corvale::GameRecord::destroy();
    Corvale::LocaleManager::destroy();
    Corvale::SkillInfoManager::destroy();
    Corvale::MissionManager::destroy();
    Corvale::BuffManager::destroy();
    Corvale::SocialGameEngine::destroy();
    Corvale::AudioEngine::destroy();
    engine::AudioPlayer::destroyInstance();
    Corvale::SaveFile::setFaultHook({});
    engine::FileUtils::getInstance()->setWritablePath("");
    engine::FileUtils::getInstance()->setSearchPath("");
  }

  Corvale::PlayerRecord& record() {
    Corvale::GameRecord::create();
    return Corvale::PlayerRecord::getInstance();
  }
  std::string docFile(const char* name) const { return docs.file(name); }
  // A locale table of these lines, loaded as the player's language.
  void loadLocale(const std::string& lines) {
    ASSERT_TRUE(testsupport::writeFileBytes(docs.file("test.locale"), lines));
    Corvale::LocaleManager::init()->load(docs.file("test.locale").c_str());
  }

  // Tone files under these paths, found through the search path.
  void writeSounds(std::initializer_list<const char*> paths) {
    for (const char* path : paths)
      ASSERT_TRUE(testsupport::writeFileBytes(sounds.file(path), testsupport::toneWav(20)));
    engine::FileUtils::getInstance()->setSearchPath(sounds.path());
  }
  // A file found through the search path, beside the tone files.
  void writeSearchFile(const char* path, const std::string& bytes) {
    ASSERT_TRUE(testsupport::writeFileBytes(sounds.file(path), bytes));
    engine::FileUtils::getInstance()->setSearchPath(sounds.path());
  }
  // The mission templates, as "data/mission_Info.txt".
  void writeMissions(const std::string& text) { writeSearchFile("data/mission_Info.txt", text); }

  // The files of the effects played since the audio record was last cleared.
  std::vector<std::string> playedFiles() {
    std::vector<std::string> files;
    for (const engine::AudioCall& call : testsupport::sharedAudioRecord().calls())
      if (call.operation == "playEffect") files.push_back(call.file);
    return files;
  }

  testsupport::FakeHost host;
  testsupport::ScratchDirectory docs;
  testsupport::ScratchDirectory sounds;
};

}  // namespace gametest
