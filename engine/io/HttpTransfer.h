#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A request as plain data, copied on the game thread so the worker never
// touches a Ref.
struct HttpJob {
  uint64_t id = 0;
  std::string url;
  bool post = false;
  std::vector<std::string> headers;
  std::vector<char> body;
  double timeoutSeconds = 15;
  int64_t maxReplyBytes = 1 << 20;
  std::string caFile;
};

struct HttpResult {
  uint64_t id = 0;
  bool aborted = false;
  bool succeeded = false;
  long responseCode = 0;
  std::vector<char> body;
  std::string errorText;
};

// Runs one job at a time on libcurl, on the worker thread. https always
// verifies the peer and the host name; the job's CA file is trusted beside the
// system's bundle. GET follows at most 3 redirects, POST none; only http and
// https are spoken; loopback addresses bypass any proxy; "Expect:
// 100-continue" is never sent.
class HttpTransfer {
 public:
  HttpTransfer();
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Returns early, with `aborted` set, once `abort` reads true (after wakeup()).
  HttpResult run(const HttpJob& job, const std::atomic<bool>& abort);
  // Any thread: makes a running transfer look at its abort flag now.
  void wakeup();

 private:
  void* m_multi;
  std::string m_noProxy;
};

}  // namespace engine
