#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "tests/support/LoopbackHttpServer.h"

namespace enginetest {
class FrameDriver;
}

namespace testsupport {

// The cloud functions' backend on loopback: while it lives, the settings
// backendHost, backendAppId and backendAppKey point at its server (plain
// http) with the test's id and key, and httpTimeoutSeconds is short. It
// answers by path; a path with no answer set gets 404. The settings are
// removed at the end.
class LoopbackBackend {
 public:
  // Test values of the settings' form (48 lower-case letters and digits).
  static constexpr const char* kAppId = "testid0000000000000000000000000000000000000000id";
  static constexpr const char* kAppKey = "testkey000000000000000000000000000000000000000ky";

  explicit LoopbackBackend(double timeoutSeconds = 0.5);
  ~LoopbackBackend();
  LoopbackBackend(const LoopbackBackend&) = delete;
  LoopbackBackend& operator=(const LoopbackBackend&) = delete;

  // The answer to every later request for `path` ("/1/functions/getFriendList").
  void answer(const std::string& path, const HttpReply& reply);
  void answer(const std::string& path, int status, const std::string& body);
  // The path of a request line ("POST /a HTTP/1.1" gives "/a").
  static std::string pathOf(const HttpExchange& exchange);

  LoopbackHttpServer server;

 private:
  std::mutex m_mutex;
  std::map<std::string, HttpReply> m_answers;
};

// Runs frames of the driver, a millisecond apart, until `done` holds; false
// when it still does not after `maxFrames`.
bool framesUntil(enginetest::FrameDriver& driver, const std::function<bool()>& done, int maxFrames = 3000);

}  // namespace testsupport
