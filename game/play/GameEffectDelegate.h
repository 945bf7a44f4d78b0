#pragma once

#include <string>

namespace Corvale {

// The names effects send through endPlayEffect, with who acts on them.
// ObjBoardFlyEffect: the objective board has flown (the world ends the board).
constexpr const char* kObjBoardFlyEffectEnd = "ObjBoardFlyEffectEnd";
// GameReadyCountEffect: its board has closed (nobody acts).
constexpr const char* kGameReadyCountEffectEnd = "GameReadyCountEffectEnd";
// GameReadyCountEffect: its board has bounced (the loading layer ends the loading).
constexpr const char* kGameReadyCountEffectBoundence = "GameReadyCountEffectBoundence";
// CounterEffect: its movement is over (nobody acts).
constexpr const char* kCounterEffectEnd = "CounterEffect";
// The credits panel and the activity panel have closed (the main menu acts).
constexpr const char* kMenuSettingTeamEnd = "MenuSettingTeam";
constexpr const char* kGameActivityEnd = "GameActivity";

// Told by name when a stage of an effect or overlay is over. A receiver
// compares the name with those it knows and ignores every other one.
class GameEffectDelegate {
 public:
  virtual ~GameEffectDelegate() = default;
  virtual void endPlayEffect(std::string name) = 0;
};

}  // namespace Corvale
