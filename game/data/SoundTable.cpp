/*
 * Registers the game's sound files with AudioEngine in four stages and applies the player's music
 * and effects switches. Each initSoundStage function owns one table and runs it through
 * registerSounds once; a flag per stage turns later calls into no-ops until resetSoundStages
 * clears it. The numeric ids in the tables are the keys under which the engine is given the files.
 * initSoundFromRecord stands apart from the stages and needs a GameRecord to exist before it can
 * change the switches.
 */
#include "game/data/SoundTable.h"

#include "engine/base/Log.h"
#include "framework/AudioEngine.h"
#include "game/data/GameRecord.h"
#include "platform/HostBridge.h"

namespace {

using Corvale::AudioEngine;

struct Sound {
  AudioEngine::SoundId id;
  // Whole paths, so that the asset coverage test finds each in the manifest.
  const char* file;
};

// The ids are set by hand and in no order; an id used twice, here or in another stage, would hand
// the engine two files for one number.
const Sound kStage1[] = {
    {0, "sounds/UIBtnPress.wav"},     {200, "sounds/BuySuccess.wav"}, {300, "sounds/SkillUpdate.wav"},
    {301, "sounds/UnlockPlayer.wav"}, {401, "sounds/LevelUp.wav"},    {530, "sounds/rocket.wav"},
    {531, "sounds/rocketLast.wav"},   {532, "sounds/startPlane.wav"}, {50, "sounds/CardMove.wav"},
    {202, "sounds/BuyCoin1.wav"},     {203, "sounds/BuyCoin2.wav"},   {204, "sounds/BuyCoin3.wav"},
    {205, "sounds/BuyCoin4.wav"},     {206, "sounds/BuyCoin5.wav"},
};

const Sound kStage2[] = {
    {53, "sounds/EnterLevel.wav"},
    {52, "sounds/BigLevel_LockCard.wav"},
    {51, "sounds/BigLevel_futureBtn.wav"},
    {118, "sounds/levelunlock.wav"},
};

const Sound kStage3[] = {
    {520, "sounds/StarGet2.wav"},      {522, "sounds/MissionComplete.wav"}, {523, "sounds/seal.wav"},
    {402, "sounds/levelMove.wav"},     {703, "sounds/map/mapEgypt.wav"},    {704, "sounds/map/mapIcea.wav"},
    {705, "sounds/map/mapCity.wav"},   {706, "sounds/map/mapOcean.wav"},    {707, "sounds/map/mapLove.wav"},
    {708, "sounds/map/mapForest.wav"}, {709, "sounds/map/mapSpace.wav"},    {710, "sounds/map/mapMagic.wav"},
    {711, "sounds/map/mapWest.wav"},
};

// Two files serve two ids each: SkillTime.wav is 506 and 525, broom.wav is 507 and 526. Replacing
// such a file changes both sounds.
const Sound kStage4[] = {
    {515, "sounds/TimeWarning.wav"},
    {516, "sounds/PVP_boss.wav"},
    {517, "sounds/PVP_boss_explode.wav"},
    {612, "sounds/BossEffect/Space/Laser.wav"},
    {613, "sounds/BossEffect/Space/electrocution.wav"},
    {504, "sounds/SelectIncorrect.wav"},
    {503, "sounds/SelectCorrect.wav"},
    {105, "sounds/GameLose.wav"},
    {104, "sounds/GameWin.wav"},
    {112, "sounds/star1.wav"},
    {113, "sounds/star2.wav"},
    {114, "sounds/star3.wav"},
    {405, "sounds/vsEnd.wav"},
    {519, "sounds/EatCoin.wav"},
    {406, "sounds/bubble.wav"},
    {407, "sounds/bubble_explode.wav"},
    {115, "sounds/coinrelease.wav"},
    {116, "sounds/especiallywin.wav"},
    {117, "sounds/passlevel.wav"},
    {524, "sounds/Board.wav"},
    {525, "sounds/SkillTime.wav"},
    {526, "sounds/broom.wav"},
    {527, "sounds/broom_star.wav"},
    {602, "sounds/result.wav"},
    {528, "sounds/itemcd.wav"},
    {603, "sounds/BossEffect/Egypt/aijiboss.wav"},
    {604, "sounds/BossEffect/Magic/candy.wav"},
    {605, "sounds/BossEffect/Magic/candy01.wav"},
    {606, "sounds/BossEffect/Forest/yaoqianshu.wav"},
    {607, "sounds/BossEffect/Ocean/soprano.wav"},
    {608, "sounds/BossEffect/Ocean/sonic.wav"},
    {609, "sounds/BossEffect/City/kiss.wav"},
    {610, "sounds/lips.wav"},
    {614, "sounds/BossEffect/Hulu/hulu.wav"},
    {615, "sounds/BossEffect/Hulu/hulu2.wav"},
    {616, "sounds/BossEffect/Menglu/menglu.wav"},
    {617, "sounds/BossEffect/qiuzhang/qiuzhang.wav"},
    {618, "sounds/bossAppear.wav"},
    {619, "sounds/fireAppear.wav"},
    {620, "sounds/airTalk.wav"},
    {621, "sounds/reward.wav"},
    {700, "sounds/fastBuy.wav"},
    {611, "sounds/BossEffect/West/gun.wav"},
    {701, "sounds/divReward.wav"},
    {702, "sounds/BossEffect/love/loveAngel.wav"},
    {500, "sounds/GameGoalShow.wav"},
    {502, "sounds/ClickEmpty.wav"},
    {505, "sounds/SkillEye.wav"},
    {506, "sounds/SkillTime.wav"},
    {507, "sounds/broom.wav"},
    {508, "sounds/ShowAlert.wav"},
    {509, "sounds/BombFuse.wav"},
    {510, "sounds/BombExplode.wav"},
    {511, "sounds/shit.wav"},
    {512, "sounds/SelectBox.wav"},
    {513, "sounds/SelectTime.wav"},
    {514, "sounds/SelectCoin.wav"},
};

constexpr float kMusicVolume = 0.4f;

bool s_soundStages[4] = {false, false, false, false};

// True the first time for a stage.
bool enterSoundStage(int stage) {
  // Stages count from 1 and slots from 0, so stage 4 is slot 3. The index is not checked, so
  // callers must pass 1 to 4. `done` is a reference, so setting it marks the stage itself.
  bool& done = s_soundStages[stage - 1];
  if (done) return false;
  done = true;
  return true;
}

// N is deduced from the table, so an added entry is registered without a count to update; the
// argument must be a true array, as a pointer would not match.
template <std::size_t N>
void registerSounds(const Sound (&sounds)[N]) {
  AudioEngine& audio = AudioEngine::getSingleton();
  for (const Sound& sound : sounds) audio.loadSound(sound.file, sound.id);
}

}  // namespace

void initSoundStage1() {
  if (!enterSoundStage(1)) return;
  ENGINE_LOG_INFO("===init sound stage 1 begin===");
  registerSounds(kStage1);
  // This sits behind the once-per-stage guard, so a repeated call does not put back a music volume
  // changed since.
  AudioEngine::getSingleton().setBGMVolume(kMusicVolume);
  ENGINE_LOG_INFO("===init sound stage 1 end===");
}

void initSoundStage2() {
  if (enterSoundStage(2)) registerSounds(kStage2);
}

void initSoundStage3() {
  if (enterSoundStage(3)) registerSounds(kStage3);
}

void initSoundStage4() {
  if (!enterSoundStage(4)) return;
  registerSounds(kStage4);
  // The figure is the engine's own count, not the length of kStage4.
  ENGINE_LOG_INFO("sound table: %zu sounds registered", AudioEngine::getSingleton().soundCount());
}

void initSoundFromRecord() {
  Corvale::GameRecord* game = Corvale::GameRecord::getSingletonPtr();
  if (game == nullptr) {
    ENGINE_LOG_WARNING("initSoundFromRecord: no player record; music and effects stay on");
    return;
  }
  Corvale::PlayerRecord& record = game->getPlayerRecord();
  // The host's answer is written into the record before the switches are set, so it replaces the
  // player's own choice for both music and effects, in the record as well as in the engine.
  if (Corvale::isCMCC()) {
    const bool enabled = Corvale::isCMCCEnableMusic();
    record.musicOn = enabled;
    record.effectsOn = enabled;
  }
  AudioEngine& audio = AudioEngine::getSingleton();
  audio.setSFXEnabled(record.effectsOn);
  audio.setBGMEnabled(record.musicOn);
}

// The range test comes first and short-circuits, so 0 or 5 gives false without reading outside the
// array.
bool isSoundStageDone(int stage) { return stage >= 1 && stage <= 4 && s_soundStages[stage - 1]; }

void resetSoundStages() {
  // Clears the flags and nothing else: no sound is taken from the engine, and the next init call
  // of each stage registers its table again.
  for (bool& done : s_soundStages) done = false;
}
