#pragma once

// The data init: the start-up stages that the first scene runs one per frame,
// and the teardown. Each stage carries a once-only flag, so a second call does
// nothing.

#include <string>

#include "engine/base/Geometry.h"

namespace Corvale {
// Slot machine locked; initConst clears it when "xxretsd2" is 10.
extern bool s_isLockGambling;
}  // namespace Corvale

// Creates the managers and reads the online switches.
void initGame();
// The layout constants, "FastBuyK", "CV2StoreURL" and the slot-machine lock.
void initConst();
// The locale table of the record's language (0, 1, 2); any other value loads nothing.
void loadLanguage();
void initTextureStage1();
void initTextureStage2();
void initTextureStage3();
void initTextureStage4();
// Does nothing beyond its flag.
void initAnimation();
// The two panels that live for the run, the profile and the shop, as record listeners.
void initStaticUI();
// The sound stages, texture stage 1 and the static panels in one call.
void initResource();
// Tears down what initGame and the first scene made, in the data init's order.
void destroyGame();

// The online switches, read once by initGame (initConst: FAST_BUY_COIN_K and
// CV2_APP_URL), each named after its parameter of OnlineParams.h.
namespace Corvale {
extern bool SPShowAtLevelCard;
extern bool SPShowAtPauseUI;
extern bool SPShowAtEndFrame;
extern int SPMaxShow;
extern int SPMinShow;
extern int SPPauseLevel;
// Pause-panel openings between two full-screen ad checks ("SPPauseCount").
extern int SPPauseCount;
extern int RateLevel;
extern int RateDeltaDay;
extern int ShareDeltaDay;
// Seconds of play time a watched video pays (the online "extraTimeAfterVideo", never below 0).
extern int extraTimeAfterVideo;
extern std::string YoukuVideoURL;
extern int levelUpGetCoinK;
extern int stageClearGetCoinK;
// The per-cent chance of a new mission before a level ("MissionShowPercent").
extern int missionShowPer;
extern int VSlevelUpK;
extern int VSwinFindObjNum;
extern int RechargeDeltaDay;
extern bool EnableSocial;
extern std::string CV2_APP_URL;

// Player levels over which the result-ad cadence falls (not an online switch).
extern int SPShowLevel;
// The chapter cards' touch rectangle and the forest cloud's place, from phoneSize.
extern engine::Rect CARD_RECT;
extern engine::Point FOREST_CLOUD_POS;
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
