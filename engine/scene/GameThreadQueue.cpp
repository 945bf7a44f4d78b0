/*
 * Hands closures from other threads to the game thread. post and runAndWait append tasks under
 * m_mutex; drain swaps the whole deque out, runs the tasks in order, then marks each done and
 * wakes the waiters. m_queued mirrors the deque's size, so an idle drain takes no lock.
 */
#include "engine/scene/GameThreadQueue.h"

#include <chrono>

namespace engine {

void GameThreadQueue::setGameThread(std::thread::id id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_gameThread = id;
}

bool GameThreadQueue::isGameThread() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_gameThread == std::this_thread::get_id();
}

void GameThreadQueue::post(std::function<void()> fn) {
  if (!fn) return;
  auto task = std::make_shared<Task>();
  task->fn = std::move(fn);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_tasks.push_back(std::move(task));
  m_queued.store(m_tasks.size(), std::memory_order_release);
}

bool GameThreadQueue::runAndWait(std::function<void()> fn, float timeoutSeconds) {
  if (!fn) return false;
  // Waiting here would block the thread that drains, so the work runs directly, ahead of anything
  // already queued.
  if (isGameThread()) {
    fn();
    return true;
  }
  auto task = std::make_shared<Task>();
  task->fn = std::move(fn);
  std::unique_lock<std::mutex> lock(m_mutex);
  m_tasks.push_back(task);
  m_queued.store(m_tasks.size(), std::memory_order_release);
  auto timeout = std::chrono::duration<float>(timeoutSeconds > 0 ? timeoutSeconds : 0);
  // The wait releases the lock so drain can proceed, and shared ownership keeps the task alive
  // after a time-out.
  return m_done.wait_for(lock, timeout, [&] { return task->done; });
}

void GameThreadQueue::drain() {
  // Most frames find nothing: no lock for them. Work posted meanwhile waits a frame.
  if (m_queued.load(std::memory_order_acquire) == 0) return;
  std::deque<std::shared_ptr<Task>> tasks;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    tasks.swap(m_tasks);
    m_queued.store(0, std::memory_order_release);
  }
  for (auto& task : tasks) {
    // Runs unlocked, so the work may itself call post.
    task->fn();
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      task->done = true;
    }
    m_done.notify_all();
  }
}

size_t GameThreadQueue::pending() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_tasks.size();
}

}  // namespace engine
