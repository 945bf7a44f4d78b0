/*
 * Serves canned replies to the engine's HTTP calls from a table keyed by path. The constructor
 * installs a handler on the server and then points the settings at it. The handler runs on the
 * server's thread while a test adds answers on its own, so both sides take m_mutex before touching
 * the table.
 */
#include "tests/support/LoopbackBackend.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/base/Format.h"
#include "engine/base/Settings.h"
#include "tests/support/FrameDriver.h"

namespace testsupport {
namespace {

const char* const kSettings[] = {"backendHost", "backendAppId", "backendAppKey", "httpTimeoutSeconds"};

}  // namespace

LoopbackBackend::LoopbackBackend(double timeoutSeconds) {
  server.setHandler([this](const HttpExchange& exchange) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_answers.find(pathOf(exchange));
    if (it != m_answers.end()) return it->second;
    HttpReply missing;
    missing.status = 404;
    missing.body = "no such function";
    return missing;
  });
  engine::Settings& settings = engine::Settings::getInstance();
  settings.set("backendHost", server.url(""));
  settings.set("backendAppId", kAppId);
  settings.set("backendAppKey", kAppKey);
  settings.set("httpTimeoutSeconds", engine::formatString("%g", timeoutSeconds));
}

LoopbackBackend::~LoopbackBackend() {
  // Joins the server's thread first: m_answers is destroyed before the server member, and a
  // handler still running would read it.
  server.stop();
  for (const char* name : kSettings) engine::Settings::getInstance().remove(name);
}

void LoopbackBackend::answer(const std::string& path, const HttpReply& reply) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_answers[path] = reply;
}

void LoopbackBackend::answer(const std::string& path, int status, const std::string& body) {
  HttpReply reply;
  reply.status = status;
  reply.body = body;
  answer(path, reply);
}

std::string LoopbackBackend::pathOf(const HttpExchange& exchange) {
  const std::string& line = exchange.requestLine;
  // For "POST /a HTTP/1.1" start is 5 and the next space is at 7, which gives the two characters
  // "/a".
  const size_t start = line.find(' ') + 1;
  return line.substr(start, line.find(' ', start) - start);
}

bool framesUntil(enginetest::FrameDriver& driver, const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    driver.frames(1);
  }
  // The last frame may have made the condition true, so it is asked once more.
  return done();
}

}  // namespace testsupport
