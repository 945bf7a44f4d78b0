#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

// The one door between threads: work posted from any thread runs on the game
// thread, first in first out, when the director drains it (frame step 2).
class GameThreadQueue {
 public:
  GameThreadQueue() : m_gameThread(std::this_thread::get_id()) {}

  void setGameThread(std::thread::id id);
  bool isGameThread() const;

  void post(std::function<void()> fn);
  // On the game thread: runs at once. Elsewhere: posts and waits at most
  // timeoutSeconds; answers whether it ran. After a time-out the work stays
  // queued and runs exactly once at a later drain.
  bool runAndWait(std::function<void()> fn, float timeoutSeconds);

  // Runs what was queued when the drain began; work posted meanwhile waits for
  // the next drain.
  void drain();
  size_t pending() const;

 private:
  struct Task {
    std::function<void()> fn;
    bool done = false;
  };

  mutable std::mutex m_mutex;
  std::condition_variable m_done;
  std::deque<std::shared_ptr<Task>> m_tasks;
  std::atomic<size_t> m_queued{0};  // m_tasks.size(), read without the lock
  std::thread::id m_gameThread;
};

}  // namespace engine
