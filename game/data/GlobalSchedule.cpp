/*
 * Refills revive hearts from a repeating scheduler callback. start creates the single timer object
 * and schedules globalUpdate on it; stop drops it, while pause and resume leave the object in
 * place and only halt its ticks. The countdown lives in the player record, not in the timer, and
 * the limit and period are globals set through setRebornRefill.
 */
#include "game/data/GlobalSchedule.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/data/GameRecord.h"
#include "game/data/PlayerRecord.h"

namespace Corvale {

namespace {
constexpr uint32_t kDefaultRebornAutoNum = 3;
constexpr int kDefaultRebornCDTime = 300;
}  // namespace

uint32_t rebornAutoNum = kDefaultRebornAutoNum;
int rebornCDTime = kDefaultRebornCDTime;

// The sign must be checked before the cast, as -1 would become 4294967295. A count of 0 is
// accepted and turns the refill off, because globalUpdate then finds the limit already reached.
void setRebornRefill(int autoNum, int cdTime) {
  if (autoNum < 0) {
    ENGINE_LOG_WARNING("RebornAutoNum %d is negative; %u is kept", autoNum, kDefaultRebornAutoNum);
    rebornAutoNum = kDefaultRebornAutoNum;
  } else {
    rebornAutoNum = static_cast<uint32_t>(autoNum);
  }
  if (cdTime < 1) {
    ENGINE_LOG_WARNING("RebornAutoCD %d is below 1; %d is kept", cdTime, kDefaultRebornCDTime);
    rebornCDTime = kDefaultRebornCDTime;
  } else {
    rebornCDTime = cdTime;
  }
}

}  // namespace Corvale

GlobalSchedule* GlobalSchedule::m_pSchedule = nullptr;

GlobalSchedule::~GlobalSchedule() {
  engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void GlobalSchedule::start(float interval, float delay) {
  if (!ENGINE_CHECK(m_pSchedule == nullptr, "已定义，不能重复定义")) {
    // One timer only, or hearts would refill at double speed.
    m_pSchedule->release();
    m_pSchedule = nullptr;
  }
  // The reference from new belongs to m_pSchedule until stop or a later start releases it.
  m_pSchedule = new GlobalSchedule();
  engine::Director::getInstance()->getScheduler()->schedule(
      m_pSchedule, engine::selector(&GlobalSchedule::globalUpdate), interval,
      engine::Scheduler::kRepeatForever, delay, false);
}

void GlobalSchedule::stop() {
  ENGINE_LOG_INFO("GlobalSchedule().stop()");
  if (!ENGINE_CHECK(m_pSchedule != nullptr, "未定义")) return;
  m_pSchedule->release();
  m_pSchedule = nullptr;
}

void GlobalSchedule::pause() {
  ENGINE_LOG_INFO("GlobalSchedule().pause()");
  if (!ENGINE_CHECK(m_pSchedule != nullptr, "未定义")) return;
  engine::Director::getInstance()->getScheduler()->pauseTarget(m_pSchedule);
}

void GlobalSchedule::resume() {
  ENGINE_LOG_INFO("GlobalSchedule().resume()");
  if (!ENGINE_CHECK(m_pSchedule != nullptr, " 未定义")) return;
  engine::Director::getInstance()->getScheduler()->resumeTarget(m_pSchedule);
}

// Each call counts as one second whatever the real interval, so start must be given an interval of
// 1 for rebornCDTime to mean seconds. With 2 hearts, a limit of 3 and a countdown of 1, a tick
// adds the third heart and sets the countdown back to 300; the next tick returns early and leaves
// it there. A tick adds one heart at most, however far below 0 the countdown is.
void GlobalSchedule::globalUpdate(float) {
  if (!Corvale::PlayerRecord::isAvalible()) return;
  Corvale::PlayerRecord& record = Corvale::PlayerRecord::getInstance();
  if (record.rebornNum >= Corvale::rebornAutoNum) return;
  record.rebornCountdown -= 1;
  // At or below 0, so a stored or online countdown below 0 still refills.
  if (record.rebornCountdown <= 0) {
    Corvale::PlayerRecord::changeCounter(record.rebornNum, 1, "revive hearts");
    record.notifyRecordChange(9);
    record.rebornCountdown = Corvale::rebornCDTime;
  }
  record.saveRebornTime();
  ENGINE_LOG_INFO("global update===time is %d", record.rebornCountdown);
}
