#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace Corvale {

// Revive hearts refill while fewer than this many are held.
extern uint32_t rebornAutoNum;
// Seconds per refilled heart.
extern int rebornCDTime;
// The one way both are set (the online "RebornAutoNum" and "RebornAutoCD"):
// a negative count keeps 3 and a period below 1 keeps 300, each with a
// warning, so a bad online value can neither make a huge limit nor refill
// every tick.
void setRebornRefill(int autoNum, int cdTime);

}  // namespace Corvale

// The application-wide one-second timer that refills revive hearts, whatever
// scene shows. It ticks on the engine's scheduler, so it stands still while
// the director's animation is stopped.
class GlobalSchedule : public engine::Ref {
 public:
  static GlobalSchedule* m_pSchedule;

  // A second start logs the failed check, then replaces the first timer.
  static void start(float interval, float delay);
  static void stop();
  static void pause();
  static void resume();

  void globalUpdate(float dt);

  ~GlobalSchedule() override;

 private:
  GlobalSchedule() = default;
};
