/*
 * Sends host callbacks to the one registered game thread, whose id and presence flag share a
 * mutex. The run variants first ask runsInline(): if it says yes, the function runs on the
 * caller's stack, otherwise it goes to the Director. runForResult() is built on runAndWait(), with
 * the answer carried in a shared cell.
 */
#include "engine/host/HostCallGate.h"

#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

constexpr const char* kWaitSetting = "hostCallWaitSeconds";

std::mutex s_mutex;
bool s_hasGameThread = false;
std::thread::id s_gameThread;

// At once, or nothing to wait for: the caller is the game thread, or there is none yet.
bool runsInline() {
  // The lock ends with this check, so the function that then runs may call the gate again without
  // deadlocking.
  std::lock_guard<std::mutex> lock(s_mutex);
  return !s_hasGameThread || s_gameThread == std::this_thread::get_id();
}

float waitSeconds() {
  const double seconds = Settings::getInstance().getDouble(kWaitSetting, 1.0);
  // Zero, a negative number or NaN in the setting becomes 0 seconds.
  return seconds > 0 ? static_cast<float>(seconds) : 0.0f;
}

}  // namespace

void HostCallGate::setGameThread() {
  std::lock_guard<std::mutex> lock(s_mutex);
  if (s_hasGameThread) return;
  s_hasGameThread = true;
  s_gameThread = std::this_thread::get_id();
}

bool HostCallGate::hasGameThread() {
  std::lock_guard<std::mutex> lock(s_mutex);
  return s_hasGameThread;
}

bool HostCallGate::isGameThread() {
  std::lock_guard<std::mutex> lock(s_mutex);
  return s_hasGameThread && s_gameThread == std::this_thread::get_id();
}

void HostCallGate::reset() {
  std::lock_guard<std::mutex> lock(s_mutex);
  // Until setGameThread() is called again, calls run inline on whichever thread makes them.
  s_hasGameThread = false;
  s_gameThread = std::thread::id();
}

void HostCallGate::run(std::function<void()> fn) {
  if (runsInline()) {
    fn();
    return;
  }
  Director::getInstance()->postToGameThread(std::move(fn));
}

bool HostCallGate::runAndWait(std::function<void()> fn, const char* what) {
  if (runsInline()) {
    fn();
    return true;
  }
  if (Director::getInstance()->runOnGameThreadAndWait(std::move(fn), waitSeconds())) return true;
  ENGINE_LOG_WARNING("host call %s: the game thread did not run it in time; it runs at the next frame", what);
  return false;
}

int HostCallGate::runForResult(std::function<int()> fn, const char* what) {
  if (runsInline()) return fn();
  // The answer outlives this call when the wait times out.
  auto answer = std::make_shared<int>(-1);
  if (!runAndWait([fn = std::move(fn), answer] { *answer = fn(); }, what)) return -1;
  return *answer;
}

}  // namespace engine
