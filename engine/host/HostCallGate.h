#pragma once

#include <functional>

namespace engine {

// How a host's callbacks reach the game thread, the thread of the first
// surface. On the game thread, or before there is one, a call runs at once
// (a host that answers from inside a host method the game called runs
// inline). From any other thread it is posted to the director's queue and
// runs at the start of the next frame, in the order posted.
class HostCallGate {
 public:
  // The calling thread becomes the game thread; later calls keep the first.
  static void setGameThread();
  static bool hasGameThread();
  static bool isGameThread();
  // Forgets the game thread (teardown and tests).
  static void reset();

  // Without a result: posted calls return at once.
  static void run(std::function<void()> fn);
  // With a result: a posted call waits until the game thread ran it, at most
  // the "hostCallWaitSeconds" setting (1 s). After the time-out it answers -1
  // ("not applied yet") with a log line, and stays queued to run exactly once.
  static int runForResult(std::function<int()> fn, const char* what);
  // The same wait for work without a result; false after the time-out.
  static bool runAndWait(std::function<void()> fn, const char* what);
};

}  // namespace engine
