#include "game/data/SoundTable.h"

#include "engine/base/Log.h"

namespace {

bool s_soundStages[4] = {false, false, false, false};

// True the first time for a stage; the table's ids come with the sound table.
bool enterSoundStage(int stage) {
  bool& done = s_soundStages[stage - 1];
  if (done) return false;
  done = true;
  return true;
}

}  // namespace

void initSoundStage1() {
  if (!enterSoundStage(1)) return;
  ENGINE_LOG_INFO("===init sound stage 1 begin===");
  ENGINE_LOG_INFO("===init sound stage 1 end===");
}

void initSoundStage2() { enterSoundStage(2); }
void initSoundStage3() { enterSoundStage(3); }
void initSoundStage4() { enterSoundStage(4); }

bool isSoundStageDone(int stage) { return stage >= 1 && stage <= 4 && s_soundStages[stage - 1]; }

void resetSoundStages() {
  for (bool& done : s_soundStages) done = false;
}
