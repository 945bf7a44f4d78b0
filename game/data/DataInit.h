#pragma once

// The data init: the start-up stages that the first scene runs one per frame,
// and the teardown. Each stage carries a once-only flag, so a second call does
// nothing. Stand-ins until the data init lands: the stages create what exists
// so far and otherwise only set their flags.

namespace Corvale {
// Slot machine locked; a stand-in until initConst and the lucky-spin reward clear it.
extern bool s_isLockGambling;
}  // namespace Corvale

// Creates the managers and reads the online switches.
void initGame();
// The online switches read with the constants ("FastBuyK").
void initConst();
// The locale table of the record's language (0, 1, 2); any other value loads nothing.
void loadLanguage();
void initTextureStage1();
void initTextureStage2();
void initTextureStage3();
void initTextureStage4();
// Does nothing beyond its flag.
void initAnimation();
// The two static panels; nothing until they land.
void initStaticUI();
// Tears down what initGame and the first scene made, in the data init's order.
void destroyGame();

namespace Corvale {
// The per-cent chance of a new mission before a level ("MissionShowPercent").
extern int missionShowPer;
// Seconds of play time a watched video pays (the online "extraTimeAfterVideo", never below 0).
extern int extraTimeAfterVideo;
// Pause-panel openings between two full-screen ad checks ("SPPauseCount").
extern int SPPauseCount;
}  // namespace Corvale

// Drops the animations, sprite frames and textures no longer in use.
void releaseCaches();

// Test seam: which stages ran, and a fresh start.
struct InitStageFlags {
  bool game = false;
  bool textures[4] = {false, false, false, false};
  bool animation = false;
  bool staticUI = false;
  int gameRuns = 0;  // how many times initGame did its work
};
const InitStageFlags& initStageFlags();
void resetInitStageFlags();
