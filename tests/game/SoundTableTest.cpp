#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/SoundTable.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::AudioEngine;

// The audio engine over the recording backend, with the record and the phone
// host; only the file that two ids share is on disk.
class SoundTableTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    resetSoundStages();
    writeSounds({"sounds/SkillTime.wav"});
    audio = AudioEngine::create();
  }
  void TearDown() override {
    resetSoundStages();
    RecordFixture::TearDown();
  }

  AudioEngine* audio = nullptr;
};

TEST_F(SoundTableTest, TheFourStagesRegisterEightyEightIdsOnce) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  struct Step {
    void (*stage)();
    size_t registered;
  };
  // Stage 2 first and twice: each stage stands alone and works once.
  for (const Step& step : {Step{initSoundStage2, 4}, Step{initSoundStage2, 4}, Step{initSoundStage1, 18},
                           Step{initSoundStage3, 31}, Step{initSoundStage4, 88}, Step{initSoundStage4, 88}}) {
    step.stage();
    EXPECT_EQ(audio->soundCount(), step.registered);
  }
  EXPECT_FLOAT_EQ(engine::AudioPlayer::getInstance()->getBackgroundMusicVolume(), 0.4f);
  EXPECT_EQ(log.count("sound table: 88 sounds registered"), 1u);

  testsupport::sharedAudioRecord().clearCalls();
  AudioEngine::playSound(506);
  AudioEngine::playSound(525);
  AudioEngine::playSound(518);  // not in the table
  EXPECT_EQ(playedFiles(), (std::vector<std::string>{"sounds/SkillTime.wav", "sounds/SkillTime.wav"}));
}

TEST_F(SoundTableTest, TheCarrierBuildTakesBothSwitchesFromTheHost) {
  struct Case {
    bool carrier;  // the host offers isCMCC, answering true
    bool hostSetting;
    bool musicOn, effectsOn;  // the record's
    bool music, effects;      // the switches and the record after
  };
  const Case cases[] = {
      {false, false, true, false, true, false},  // not the carrier build: the record's own
      {true, false, true, true, false, false},
      {true, true, false, false, true, true},
  };
  Corvale::PlayerRecord& r = record();
  for (const Case& c : cases) {
    host.removeMethod(testsupport::FakeHost::kGameLogicJNI, "isCMCC", "()Z");
    if (c.carrier) host.addMethod(testsupport::FakeHost::kGameLogicJNI, "isCMCC", "()Z", true);
    host.addMethod(testsupport::FakeHost::kGameLogicJNI, "isCMCCEnableMusic", "()Z", c.hostSetting);
    r.musicOn = c.musicOn;
    r.effectsOn = c.effectsOn;
    initSoundFromRecord();
    const std::string label = std::string("carrier ") + (c.carrier ? "yes" : "no");
    EXPECT_EQ(audio->isBGMEnabled(), c.music) << label;
    EXPECT_EQ(audio->isSFXEnabled(), c.effects) << label;
    EXPECT_EQ(r.musicOn, c.music) << label;
    EXPECT_EQ(r.effectsOn, c.effects) << label;
  }
}

}  // namespace
