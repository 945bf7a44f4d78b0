#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class HttpRequest;
class Ref;
struct HttpResult;

// Sends HTTP requests on one worker thread, one at a time, first in first
// out, over libcurl, and answers each on the game thread through its request's
// callback.
//
// Threads: every call here is game-thread only. The worker sees plain copies
// of the requests and never creates or releases a Ref; the client keeps each
// request retained on the game thread until its answer has run or it is
// cancelled.
//
// Settings read at each send (engine/base/Settings.h): httpTimeoutSeconds for
// the whole request (15), httpMaxReplyBytes for the reply body (1 MiB; a larger
// reply is a failure and is logged), httpCaFile for an extra certificate
// authority. Peer and host verification of https cannot be turned off.
class HttpClient {
 public:
  // Runs a function on the game thread later; called from the worker.
  using Delivery = std::function<void(std::function<void()>)>;

  // The client of the game, delivering through the director's queue.
  static HttpClient* getInstance();
  // Shuts the client down and deletes it; call it before the director goes.
  static void destroyInstance();

  // An empty delivery posts to the director's queue, taken now: the director
  // must outlive the client.
  explicit HttpClient(Delivery delivery = Delivery());
  // Shuts down.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Retains the request and queues a copy of it. Every request sent is
  // answered exactly once unless cancelled; refused after shutdown.
  void send(HttpRequest* request);
  // Answers the request with a failure carrying `errorText` without sending
  // it: the request is pending like a sent one (cancel, cancelAllForTarget,
  // the weak target and pendingCount hold), and its answer is delivered as a
  // sent request's would be, on the game thread at the next queue step.
  void answerUnsent(HttpRequest* request, const std::string& errorText);
  // The request's callback will not run; a transfer of it in flight is aborted.
  void cancel(HttpRequest* request);
  void cancelAllForTarget(Ref* target);
  // Cancels everything and stops the worker, waiting at most 1 s for it.
  void shutdown();
  // Requests sent and neither answered nor cancelled yet.
  size_t pendingCount() const;

 private:
  struct Pending;
  struct Worker;
  static void answer(Pending& pending, const HttpResult& result);
  void cancelJobs(const std::vector<uint64_t>& ids);

  std::shared_ptr<Pending> m_pending;
  std::shared_ptr<Worker> m_worker;
  std::thread m_thread;
  uint64_t m_nextId = 1;
};

}  // namespace engine
