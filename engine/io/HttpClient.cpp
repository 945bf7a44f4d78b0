/*
 * Turns each request into a plain job under a fresh id, hands it to a worker thread and routes the
 * result back to the request by that id. The map of pending requests belongs to the game thread,
 * while the queue, the running id and the stop flags are shared with the worker under its mutex. A
 * result travels as a closure given to the delivery function, and answer() looks its id up again
 * on arrival. Cancelling therefore only has to remove the map entry: a result already on its way
 * then finds nothing and is dropped.
 */
#include "engine/io/HttpClient.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Settings.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResponse.h"
#include "engine/io/HttpTransfer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr double kDefaultTimeoutSeconds = 15;
constexpr int64_t kDefaultMaxReplyBytes = 1 << 20;
constexpr auto kShutdownWait = std::chrono::seconds(1);

HttpClient* s_client = nullptr;

}  // namespace

// Game-thread state, shared with the answers on their way so that an answer
// which outlives the client finds it gone instead of a dangling pointer.
struct HttpClient::Pending {
  HttpClient* client = nullptr;  // null once shut down
  std::map<uint64_t, HttpRequest*> requests;
};

// The worker's state, shared with its thread so that a thread which misses
// the shutdown wait can be left to finish on its own.
struct HttpClient::Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable finishedSignal;
  std::deque<HttpJob> queue;
  // The id of the job in transfer, or 0 between jobs; m_nextId starts at 1, so 0 matches no job.
  uint64_t currentId = 0;
  std::atomic<bool> abortCurrent{false};
  bool stopping = false;
  bool finished = false;
  HttpTransfer transfer;
  Delivery delivery;
  std::shared_ptr<Pending> pending;

  void run();
};

// Takes jobs until `stopping` is set. The mutex is held to pick a job and to post its result but
// not during the transfer, so send() and cancelJobs() do not wait for the network.
void HttpClient::Worker::run() {
  for (;;) {
    HttpJob job;
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      // Tested before abortCurrent is reset below, so the abort raised by shutdown() cannot be
      // wiped out by starting another job.
      if (stopping) break;
      job = std::move(queue.front());
      queue.pop_front();
      currentId = job.id;
      abortCurrent = false;
    }
    HttpResult result = transfer.run(job, abortCurrent);
    std::lock_guard<std::mutex> lock(mutex);
    currentId = 0;
    if (stopping) break;
    // A cancel can arrive after the transfer ended but before the lock was taken; the flag is read
    // again here to catch that case.
    if (result.aborted || abortCurrent) continue;
    // Under the lock: once shutdown has set `stopping`, nothing more is posted.
    std::shared_ptr<Pending> target = pending;
    delivery([target, result] { HttpClient::answer(*target, result); });
  }
  {
    // Leaving the loop has released the lock of its scope, so taking the mutex again here does not
    // deadlock.
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
  }
  finishedSignal.notify_all();
}

HttpClient* HttpClient::getInstance() {
  if (s_client == nullptr) s_client = new HttpClient();
  return s_client;
}

void HttpClient::destroyInstance() {
  HttpClient* client = s_client;
  // Cleared before the delete, because shutdown releases requests and a destructor run by that
  // could call getInstance(), which must not return the client being deleted.
  s_client = nullptr;
  delete client;
}

HttpClient::HttpClient(Delivery delivery) : m_pending(new Pending), m_worker(new Worker) {
  if (!delivery) {
    std::shared_ptr<GameThreadQueue> queue = Director::getInstance()->getGameThreadQueueHandle();
    delivery = [queue](std::function<void()> fn) { queue->post(std::move(fn)); };
  }
  m_pending->client = this;
  m_worker->delivery = std::move(delivery);
  m_worker->pending = m_pending;
  std::shared_ptr<Worker> worker = m_worker;
  // Started last, since the worker reads `delivery` and `pending` without waiting for them to be
  // set. The lambda's own shared_ptr keeps the worker's state alive if the thread is detached.
  m_thread = std::thread([worker] { worker->run(); });
}

HttpClient::~HttpClient() { shutdown(); }

// The same request may be sent again while pending: each send gets its own id, map entry and
// reference, so ids 1 and 2 can both lead to one request and each is answered.
void HttpClient::send(HttpRequest* request) {
  if (request == nullptr) {
    ENGINE_LOG_WARNING("HttpClient::send: null request ignored");
    return;
  }
  if (m_pending->client == nullptr) {
    ENGINE_LOG_WARNING("HttpClient::send: the client is shut down; %s not sent", request->getUrl().c_str());
    return;
  }
  const Settings& settings = Settings::getInstance();
  HttpJob job;
  job.id = m_nextId++;
  job.url = request->getUrl();
  job.post = request->getRequestType() == HttpRequest::Type::Post;
  job.headers = request->getHeaders();
  job.body = request->getRequestData();
  job.timeoutSeconds = settings.getDouble("httpTimeoutSeconds", kDefaultTimeoutSeconds);
  // A timeout of 0 would mean no time limit to libcurl, so a setting of 0 or less falls back to 15
  // s.
  if (job.timeoutSeconds <= 0) {
    ENGINE_LOG_WARNING("HttpClient: httpTimeoutSeconds must be above 0; %g s is used",
                       kDefaultTimeoutSeconds);
    job.timeoutSeconds = kDefaultTimeoutSeconds;
  }
  job.maxReplyBytes = settings.getInt64("httpMaxReplyBytes", kDefaultMaxReplyBytes);
  if (job.maxReplyBytes <= 0) {
    ENGINE_LOG_WARNING("HttpClient: httpMaxReplyBytes must be above 0; %lld is used",
                       static_cast<long long>(kDefaultMaxReplyBytes));
    job.maxReplyBytes = kDefaultMaxReplyBytes;
  }
  job.caFile = settings.getString("httpCaFile");

  // This reference belongs to the map entry; whoever removes the entry, be it answer(),
  // cancelJobs() or shutdown(), must release it once.
  request->retain();
  m_pending->requests[job.id] = request;
  {
    std::lock_guard<std::mutex> lock(m_worker->mutex);
    m_worker->queue.push_back(std::move(job));
  }
  m_worker->wake.notify_one();
}

void HttpClient::answerUnsent(HttpRequest* request, const std::string& errorText) {
  if (request == nullptr) {
    ENGINE_LOG_WARNING("HttpClient::answerUnsent: null request ignored");
    return;
  }
  if (m_pending->client == nullptr) {
    ENGINE_LOG_WARNING("HttpClient::answerUnsent: the client is shut down; %s not answered",
                       request->getUrl().c_str());
    return;
  }
  HttpResult result;
  // Drawn from the same counter as sent jobs, so the id cannot collide with one in the map. The
  // result keeps its default of not succeeded, with response code 0.
  result.id = m_nextId++;
  result.errorText = errorText;
  request->retain();
  m_pending->requests[result.id] = request;
  std::shared_ptr<Pending> target = m_pending;
  // Under the worker's lock, as its own deliveries are.
  std::lock_guard<std::mutex> lock(m_worker->mutex);
  m_worker->delivery([target, result] { HttpClient::answer(*target, result); });
}

void HttpClient::cancel(HttpRequest* request) {
  if (request == nullptr) return;
  // Ids are collected first because cancelJobs() erases from the map being walked here. A request
  // sent twice yields both ids.
  std::vector<uint64_t> ids;
  for (const auto& entry : m_pending->requests) {
    if (entry.second == request) ids.push_back(entry.first);
  }
  cancelJobs(ids);
}

void HttpClient::cancelAllForTarget(Ref* target) {
  if (target == nullptr) return;
  std::vector<uint64_t> ids;
  for (const auto& entry : m_pending->requests) {
    if (entry.second->getTarget() == target) ids.push_back(entry.first);
  }
  cancelJobs(ids);
}

// Each id is queued, in transfer, or already finished with its answer on the way. The first is
// erased from the queue, the second aborted, and the third is stopped by the missing map entry.
void HttpClient::cancelJobs(const std::vector<uint64_t>& ids) {
  if (ids.empty()) return;
  bool abortRunning = false;
  {
    std::lock_guard<std::mutex> lock(m_worker->mutex);
    for (uint64_t id : ids) {
      auto& queue = m_worker->queue;
      for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->id == id) {
          queue.erase(it);
          break;
        }
      }
      if (id == m_worker->currentId) abortRunning = true;
    }
    if (abortRunning) m_worker->abortCurrent = true;
  }
  // The flag is set before the wakeup, so the woken transfer sees it. If the worker has moved on
  // by now, the wakeup merely cuts one wait short, as the flag is reset for each job.
  if (abortRunning) m_worker->transfer.wakeup();
  // Released last: a release may destroy the request or, through it, its owner.
  std::vector<HttpRequest*> released;
  for (uint64_t id : ids) {
    auto it = m_pending->requests.find(id);
    if (it == m_pending->requests.end()) continue;
    released.push_back(it->second);
    m_pending->requests.erase(it);
  }
  for (HttpRequest* request : released) request->release();
}

// A second call returns at once, so the destructor may follow an explicit shutdown. Clearing
// `client` first makes send() refuse and answer() drop whatever is still to be delivered.
void HttpClient::shutdown() {
  if (m_pending->client == nullptr) return;
  m_pending->client = nullptr;
  std::map<uint64_t, HttpRequest*> requests;
  // Moved to a local map so that the releases at the end, which may run destructors that call back
  // into this client, find it already empty and stopped.
  requests.swap(m_pending->requests);
  {
    std::lock_guard<std::mutex> lock(m_worker->mutex);
    m_worker->stopping = true;
    m_worker->queue.clear();
    m_worker->abortCurrent = true;
  }
  m_worker->wake.notify_all();
  m_worker->transfer.wakeup();
  bool finished = false;
  {
    std::unique_lock<std::mutex> lock(m_worker->mutex);
    // The predicate reads `finished` under the lock, so a worker that ended before this wait began
    // is noticed without its signal.
    finished = m_worker->finishedSignal.wait_for(lock, kShutdownWait, [this] { return m_worker->finished; });
  }
  if (finished) {
    m_thread.join();
  } else {
    // It holds its own state and posts nothing more; it ends when libcurl returns.
    ENGINE_LOG_ERROR("HttpClient: the worker did not stop within 1 s; left to finish alone");
    m_thread.detach();
  }
  for (auto& entry : requests) entry.second->release();
}

size_t HttpClient::pendingCount() const { return m_pending->requests.size(); }

void HttpClient::answer(Pending& pending, const HttpResult& result) {
  auto it = pending.requests.find(result.id);
  if (pending.client == nullptr || it == pending.requests.end()) return;  // cancelled
  HttpRequest* request = it->second;
  // Erased before the handler runs, so the handler may send, cancel or shut down freely, and
  // pendingCount() no longer counts this request. The map's reference is still held and is
  // released at the end.
  pending.requests.erase(it);
  if (request->hasCallback()) {
    Ref* target = request->getTarget();
    if (target == nullptr) {
      ENGINE_LOG_WARNING("HttpClient: the answer to \"%s\" (%s) is dropped: its target is gone",
                         request->getTag().c_str(), request->getUrl().c_str());
    } else {
      auto* response =
          new HttpResponse(request, result.succeeded, result.responseCode, result.body, result.errorText);
      RefGuard keep(target);
      (target->*request->getHandler())(pending.client, response);
      // Gives up the reference from creation; a handler that needs the response later must retain
      // it.
      response->release();
    }
  }
  request->release();
}

}  // namespace engine
