#pragma once

// A phone host with an empty store, a fresh document directory and the
// singletons the record needs; the record itself is created on first use.

#include <gtest/gtest.h>

#include <string>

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
#include "tests/support/FakeHost.h"
#include "tests/support/ScratchDirectory.h"

namespace gametest {

class RecordFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance()->setWritablePath(docs.path());
    engine::ApplicationDelegate::setCurrentLanguage(engine::LanguageType::English);
    Corvale::FAST_BUY_COIN_K = 1.2f;
    Corvale::setRebornRefill(3, 300);
    Corvale::AudioEngine::clearPlayedSounds();
    Corvale::LocaleManager::destroy();
    Corvale::SaveFile::setFaultHook({});
    Corvale::MissionManager::init();
  }
  void TearDown() override {
    Corvale::GameRecord::destroy();
    Corvale::LocaleManager::destroy();
    Corvale::SkillInfoManager::destroy();
    Corvale::MissionManager::destroy();
    Corvale::BuffManager::destroy();
    Corvale::SocialGameEngine::destroy();
    Corvale::SaveFile::setFaultHook({});
    engine::FileUtils::getInstance()->setWritablePath("");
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

  testsupport::FakeHost host;
  testsupport::ScratchDirectory docs;
};

}  // namespace gametest
