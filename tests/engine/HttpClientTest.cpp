/*
 * Drives HttpClient against a local HTTP server and checks what goes out on the wire, what comes
 * back and what happens to requests that fail or are cancelled. A test sends requests whose
 * callback is a Recorder. The client posts finished answers into the fixture's queue, and nothing
 * reaches the Recorder until the test drains that queue, which lets a test act between a reply and
 * its delivery. Paths choose the server's behaviour, and "/silent" holds a transfer open while
 * others wait behind it. Timeout and authority file are global settings, cleared after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Settings.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/scene/GameThreadQueue.h"
#include "tests/support/EnvironmentVariable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::HttpExchange;
using testsupport::HttpReply;
using testsupport::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time during a test can't stretch or shorten a
// measured wait.
double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Keeps a copy of every answer it gets.
class Recorder : public engine::Ref {
 public:
  // Holds copies of the text fields and the body, so the tests can read them after the callback
  // has returned. `thread` is the thread the callback ran on.
  struct Answer {
    HttpClient* client;
    std::string tag;
    bool succeeded;
    long code;
    std::string body;
    std::string error;
    std::thread::id thread;
  };
  bool init() { return true; }
  void onResponse(HttpClient* client, HttpResponse* response) {
    const auto& data = response->getResponseData();
    answers.push_back({client, response->getRequest()->getTag(), response->isSucceeded(),
                       response->getResponseCode(), std::string(data.begin(), data.end()),
                       response->getErrorText(), std::this_thread::get_id()});
  }
  std::vector<Answer> answers;
};

// Replies by path: /status/<code>, /big/length and /big/close (2 MiB with and
// without a length), /silent, /redirect/<n> (n hops to /arrived); else 200 "ok".
HttpReply replyByPath(const HttpExchange& exchange) {
  // Takes the part between the first two spaces: "GET /status/404 HTTP/1.1" gives "/status/404".
  std::string path = exchange.requestLine.substr(exchange.requestLine.find(' ') + 1);
  path = path.substr(0, path.find(' '));
  auto startsWith = [&](const char* prefix) { return path.rfind(prefix, 0) == 0; };
  HttpReply reply;
  if (startsWith("/status/")) {
    // "/status/" is 8 characters, so "/status/404" leaves "404". std::stoi throws when no number
    // follows, so a test must put one there.
    reply.status = std::stoi(path.substr(8));
    reply.body = "no such function";
  } else if (startsWith("/big/")) {
    // 2 << 20 is 2097152 bytes, twice the 1048576 that the size-limit cases expect in the error
    // text.
    reply.body.assign(2 << 20, 'x');
    reply.withLength = path == "/big/length";
  } else if (path == "/silent") {
    reply.silent = true;
  } else if (startsWith("/redirect/")) {
    int hops = std::stoi(path.substr(10));
    reply.status = 302;
    // Counts down one hop per reply: "/redirect/3" leads to "/redirect/2", then "/redirect/1",
    // then "/arrived", which makes three redirects before the final answer.
    reply.headers.push_back(hops > 1 ? "Location: /redirect/" + std::to_string(hops - 1)
                                     : "Location: /arrived");
  } else {
    reply.body = path == "/arrived" ? "arrived" : "ok";
  }
  return reply;
}

// The test's thread stands for the game thread: answers wait in `queue` until
// the test pumps them.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda captures the fixture and posts to `queue`, so the client must be gone before the
    // queue is. TearDown resets it while all the members still exist.
    client.reset(new HttpClient([this](std::function<void()> fn) { queue.post(std::move(fn)); }));
    recorder = engine::createRef<Recorder>();
    engine::Settings::getInstance().set("httpTimeoutSeconds", "5");
  }
  void TearDown() override {
    client.reset();
    // Settings is a singleton that outlives the fixture, so a value left here would leak into the
    // next test. Both names are removed, whether or not the test set them.
    for (const char* name : {"httpTimeoutSeconds", "httpCaFile"})
      engine::Settings::getInstance().remove(name);
  }

  // Builds a request that answers to `recorder`; tests that need another target set one up by
  // hand. The caller doesn't release the result. Several tests expect its reference count to be
  // back at 1 once the client has let go.
  HttpRequest* request(const std::string& url, HttpRequest::Type type = HttpRequest::Type::Get,
                       const std::string& tag = "") {
    HttpRequest* r = HttpRequest::create();
    r->setUrl(url);
    r->setRequestType(type);
    r->setTag(tag);
    r->setResponseCallback(recorder, &Recorder::onResponse);
    return r;
  }
  // Drains the answers until `done` holds or `seconds` have passed.
  bool pumpUntil(const std::function<bool()>& done, double seconds) {
    const auto start = Clock::now();
    for (;;) {
      queue.drain();
      if (done()) return true;
      if (secondsSince(start) > seconds) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Succeeds with more than `count` answers too, so a test that needs an exact number must check
  // the size itself. When no answer is expected, it costs the whole of `seconds`.
  bool pumpAnswers(size_t count, double seconds = 5) {
    return pumpUntil([&] { return recorder->answers.size() >= count; }, seconds);
  }
  // Waits, without running it, for an answer to be posted.
  bool waitForPostedAnswer() {
    // Looks only at the queue's length and never drains it. On success the test sits between the
    // posting of an answer and its delivery, where a cancel or a destroyed target can be tried
    // out.
    const auto start = Clock::now();
    while (queue.pending() == 0) {
      if (secondsSince(start) > 5) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Members are destroyed in reverse order, so the pool goes last, after the server and the queue.
  engine::AutoreleasePool pool;
  engine::GameThreadQueue queue;
  LoopbackHttpServer server{LoopbackHttpServer::Scheme::Http, replyByPath};
  std::unique_ptr<HttpClient> client;
  Recorder* recorder = nullptr;
};

TEST_F(HttpClientTest, PostSendsItsHeaderLinesInOrderAndItsBodyBytes) {
  ASSERT_TRUE(server.ok());
  const std::vector<std::string> headers = {
      "Content-Type: application/json; charset=utf-8",
      "X-AVOSCloud-Application-Id: 0123456789abcdefghijklmnopqrstuvwxyz0123456789ab",
      "X-AVOSCloud-Application-Key: zyxwvutsrqponmlkjihgfedcba9876543210zyxwvutsrqpo",
      "X-AVOSCloud-Application-Production: 0",
  };
  // Above the size (1 MiB) at which libcurl would ask for "100-continue"; a
  // zero byte and high bytes inside.
  std::string body = "{\"name\":\"\xE5\x90\x8D\"}";
  body.push_back('\0');
  // The body is 14 bytes of JSON, one zero byte and 1052672 letters, 1052687 bytes in all, which
  // is the number the Content-Length check expects.
  body += std::string((1 << 20) + 4096, 'b');
  HttpRequest* r = request(server.url("/1/functions/getFriendList"), HttpRequest::Type::Post, "POST test1");
  r->setHeaders(headers);
  // The length is passed along with the pointer, because the zero byte inside would end the body
  // early if it were taken as a C string.
  r->setRequestData(body.data(), body.size());
  client->send(r);
  ASSERT_TRUE(pumpAnswers(1));

  std::vector<HttpExchange> got = server.received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].requestLine, "POST /1/functions/getFriendList HTTP/1.1");
  const std::vector<std::string>& lines = got[0].headers;
  // The client may put lines of its own before or after the given ones, so the test finds the
  // first given line and compares the run that starts there. This checks order and adjacency
  // together.
  auto first = std::find(lines.begin(), lines.end(), headers[0]);
  // Must stop the test on failure: the next line builds a range of headers.size() lines from
  // `first`, which would run past the end if fewer were left.
  ASSERT_GE(lines.end() - first, static_cast<long>(headers.size())) << "the header lines are missing";
  EXPECT_EQ(std::vector<std::string>(first, first + headers.size()), headers);
  EXPECT_FALSE(got[0].hasHeader("Expect"));
  // libcurl adds a Content-Type of its own to a POST unless one is given, so exactly one such line
  // shows that the given one took its place.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("Content-Type:", 0) == 0; }),
            1);
  EXPECT_EQ(got[0].header("Content-Length"), std::to_string(body.size()));
  EXPECT_EQ(got[0].body, body);

  const Recorder::Answer& a = recorder->answers[0];
  EXPECT_EQ(a.client, client.get());
  EXPECT_EQ(a.tag, "POST test1");
  EXPECT_TRUE(a.succeeded);
  EXPECT_EQ(a.code, 200);
  EXPECT_EQ(a.body, "ok");
  EXPECT_EQ(a.error, "");
  EXPECT_EQ(client->pendingCount(), 0u);
}

// The default delivery: answers run inside the director's frames, in the order sent.
TEST_F(HttpClientTest, AnswersRunInTheDirectorsFramesInOrderWithTheirTags) {
  ASSERT_TRUE(server.ok());
  engine::Director* director = engine::Director::getInstance();
  engine::RefGuard keep(recorder);  // the frames drain the pool
  auto gameClient = std::make_unique<HttpClient>();
  gameClient->send(request(server.url("/picture/7"), HttpRequest::Type::Get, "7"));
  gameClient->send(request(server.url("/picture/8"), HttpRequest::Type::Get, "8"));
  // Both requests reach the server before any frame has run, so sending the second must not depend
  // on the delivery of the first answer. The pause after this gives the replies time to come back.
  ASSERT_TRUE(server.waitForRequests(2, 5));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(recorder->answers.empty()) << "an answer ran outside a frame";
  const auto start = Clock::now();
  while (recorder->answers.size() < 2 && secondsSince(start) < 5) director->mainLoop(1.0f / 60);
  // The client is destroyed before the director whose frames delivered its answers. `keep` holds
  // the recorder alive for the checks below.
  gameClient.reset();
  engine::Director::destroyInstance();

  ASSERT_EQ(recorder->answers.size(), 2u);
  EXPECT_EQ(recorder->answers[0].tag, "7");
  EXPECT_EQ(recorder->answers[1].tag, "8");
  EXPECT_EQ(recorder->answers[0].thread, std::this_thread::get_id());
  EXPECT_TRUE(recorder->answers[0].succeeded);
  EXPECT_EQ(server.received()[0].requestLine, "GET /picture/7 HTTP/1.1");
}

// One row of the table below. `code` is 0 when no HTTP reply came, and an empty `errorPart`
// demands an empty error text.
struct FailureCase {
  const char* name;
  HttpRequest::Type type;
  const char* path;  // null: a port that refuses connections
  bool succeeded;
  long code;
  const char* body;
  const char* errorPart;
  const char* logPart;  // "" when nothing is logged
  // Lower bound on the time taken. The silent case uses 0.9 against a timeout of 1 second, which
  // shows that the client really waited and leaves a little slack.
  double minSeconds;
};

TEST_F(HttpClientTest, AnswersCarryTheStatusTheBodyAndTheCauseOfAFailure) {
  ASSERT_TRUE(server.ok());
  // The client was already built in SetUp with 5 seconds in force, so the new value has to apply
  // to requests sent after the change. The 3-second bound below would fail with the old one.
  engine::Settings::getInstance().set("httpTimeoutSeconds", "1");
  testsupport::RefusedPort refused;
  const auto get = HttpRequest::Type::Get;
  const auto post = HttpRequest::Type::Post;
  // A reply can fail with code 200: an oversized body is dropped and only the status stays. Three
  // redirects are followed, while a fourth ends the request with the 302 it got. "onnect" matches
  // both "Connect" and "connect".
  const FailureCase cases[] = {
      {"404", get, "/status/404", false, 404, "no such function", "HTTP status 404", "", 0},
      {"500 to a POST", post, "/status/500", false, 500, "no such function", "HTTP status 500", "", 0},
      {"2 MiB announced", get, "/big/length", false, 200, "", "larger than 1048576 bytes", "larger than", 0},
      {"2 MiB unannounced", get, "/big/close", false, 200, "", "larger than 1048576 bytes", "larger than", 0},
      {"no answer", get, "/silent", false, 0, "", "timed out", "", 0.9},
      {"refused", get, nullptr, false, 0, "", "onnect", "", 0},
      {"three redirects", get, "/redirect/3", true, 200, "arrived", "", "", 0},
      {"four redirects", get, "/redirect/4", false, 302, "", "redirects", "", 0},
      {"POST not redirected", post, "/redirect/1", false, 302, "", "HTTP status 302", "", 0},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case, so a line logged by an earlier case can't satisfy this one.
    enginetest::LogCapture log;
    recorder->answers.clear();
    std::string url =
        c.path ? server.url(c.path) : "http://127.0.0.1:" + std::to_string(refused.port()) + "/refused";
    const auto start = Clock::now();
    client->send(request(url, c.type, c.name));
    ASSERT_TRUE(pumpAnswers(1));
    const Recorder::Answer& a = recorder->answers[0];
    EXPECT_EQ(a.tag, c.name);
    EXPECT_EQ(a.succeeded, c.succeeded);
    EXPECT_EQ(a.code, c.code);
    EXPECT_EQ(a.body, c.body);
    EXPECT_NE(a.error.find(c.errorPart), std::string::npos) << a.error;
    // Searching for an empty string succeeds at position 0 in any text, so the check above proves
    // nothing for a successful case. This one does.
    if (*c.errorPart == '\0') {
      EXPECT_EQ(a.error, "");
    }
    if (*c.logPart != '\0') {
      EXPECT_TRUE(log.contains(c.logPart));
    }
    EXPECT_GE(secondsSince(start), c.minSeconds);
    EXPECT_LT(secondsSince(start), 3);
  }
}

TEST_F(HttpClientTest, LoopbackAddressesBypassAConfiguredProxy) {
  ASSERT_TRUE(server.ok());
  // Nothing accepts connections on this port, so a request sent through the proxy would fail.
  // Success therefore means that the client went straight to the server.
  testsupport::RefusedPort proxy;
  const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.port());
  bool answered = false;
  {
    // The block limits the variable's lifetime to the two transfers, and the result is kept in
    // `answered` so that the checks run after it.
    const testsupport::EnvironmentVariable httpProxy("http_proxy");
    httpProxy.set(proxyUrl);
    client->send(request(server.url("/direct"), HttpRequest::Type::Get, "address"));
    // The same server under its host name: the bypass must work for "localhost" as well as for the
    // numeric address.
    client->send(request(server.url("/direct", "localhost"), HttpRequest::Type::Get, "name"));
    answered = pumpAnswers(2);
  }
  ASSERT_TRUE(answered);
  EXPECT_TRUE(recorder->answers[0].succeeded) << recorder->answers[0].error;
  EXPECT_TRUE(recorder->answers[1].succeeded) << recorder->answers[1].error;
}

TEST_F(HttpClientTest, HttpsTrustsOnlyTheGivenAuthorityForTheServersOwnAddress) {
  LoopbackHttpServer secure(LoopbackHttpServer::Scheme::Https);
  ASSERT_TRUE(secure.ok());
  // Selects the value of httpCaFile: the server's own authority file, no file of the test's, or a
  // path where no file is expected.
  enum class Authority { Test, SystemOnly, MissingFile };
  struct Case {
    const char* name;
    const char* host;
    Authority authority;
    bool succeeded;
  } cases[] = {
      {"the test's authority", "127.0.0.1", Authority::Test, true},
      {"the system's authorities only", "127.0.0.1", Authority::SystemOnly, false},
      {"a name the certificate lacks", "localhost", Authority::Test, false},
      {"an authority file that is missing", "127.0.0.1", Authority::MissingFile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string caFile = c.authority == Authority::Test          ? secure.caFile()
                               : c.authority == Authority::MissingFile ? secure.caFile() + ".missing"
                                                                       : "";
    // Set before each send on the same client, so the choice of authority must follow the setting
    // from one request to the next.
    engine::Settings::getInstance().set("httpCaFile", caFile);
    enginetest::LogCapture log;
    recorder->answers.clear();
    client->send(request(secure.url("/secure", c.host)));
    ASSERT_TRUE(pumpAnswers(1));
    EXPECT_EQ(recorder->answers[0].succeeded, c.succeeded) << recorder->answers[0].error;
    if (c.succeeded) {
      EXPECT_EQ(recorder->answers[0].body, "ok");
    }
    // Failure alone would not tell this case from the one with only the system's authorities, so
    // the log must also name the missing path.
    if (c.authority == Authority::MissingFile) {
      EXPECT_TRUE(log.contains(".missing"));
    }
  }
}

TEST_F(HttpClientTest, ACancelledTransferInFlightIsAbortedAndNeverAnswers) {
  ASSERT_TRUE(server.ok());
  HttpRequest* r = request(server.url("/silent"));
  client->send(r);
  // Makes sure that the transfer is under way. Cancelling sooner could hit a request that is still
  // waiting in the client, which is a different path.
  ASSERT_TRUE(server.waitForRequests(1, 5));
  client->cancel(r);
  EXPECT_TRUE(server.waitForClientsGone(1, 1)) << "the transfer went on";
  EXPECT_EQ(r->getReferenceCount(), 1u) << "the client still holds the request";
  // The expected result is false, so this line waits the full 0.2 seconds for an answer that must
  // not come.
  EXPECT_FALSE(pumpAnswers(1, 0.2));
}

TEST_F(HttpClientTest, CancellingForATargetDropsItsQueuedAndRunningRequests) {
  ASSERT_TRUE(server.ok());
  Recorder* other = engine::createRef<Recorder>();
  // The silent transfer keeps the client busy, so the two requests sent after it are still waiting
  // when the cancel comes.
  client->send(request(server.url("/silent")));
  HttpRequest* queued = request(server.url("/queued"));
  client->send(queued);
  // Built by hand, because request() would aim it at `recorder` and the cancel would take it too.
  HttpRequest* kept = HttpRequest::create();
  kept->setUrl(server.url("/kept"));
  kept->setResponseCallback(other, &Recorder::onResponse);
  client->send(kept);
  ASSERT_TRUE(server.waitForRequests(1, 5));
  client->cancelAllForTarget(recorder);
  EXPECT_TRUE(server.waitForClientsGone(1, 1));
  ASSERT_TRUE(pumpUntil([&] { return !other->answers.empty(); }, 5));
  EXPECT_TRUE(recorder->answers.empty());
  std::vector<HttpExchange> got = server.received();
  // Two requests got through: the silent one and "/kept".
  ASSERT_EQ(got.size(), 2u) << "the cancelled queued request went out";
  EXPECT_EQ(got[1].requestLine, "GET /kept HTTP/1.1");
}

TEST_F(HttpClientTest, ACancelBetweenTheReplyAndItsDeliveryStopsTheCallback) {
  ASSERT_TRUE(server.ok());
  HttpRequest* r = request(server.url("/answered"));
  client->send(r);
  ASSERT_TRUE(waitForPostedAnswer());
  client->cancel(r);
  // Runs the function that was posted before the cancel. It has to notice the cancel itself, as it
  // can no longer be kept out of the queue.
  queue.drain();
  EXPECT_TRUE(recorder->answers.empty());
}

TEST_F(HttpClientTest, AnAnswerForADestroyedTargetIsDroppedWithALogLine) {
  ASSERT_TRUE(server.ok());
  Recorder* gone = new Recorder();
  HttpRequest* r = HttpRequest::create();
  r->setUrl(server.url("/closed-panel"));
  r->setTag("closed");
  r->setResponseCallback(gone, &Recorder::onResponse);
  client->send(r);
  ASSERT_TRUE(waitForPostedAnswer());
  // This gives up the test's only reference, so the target is destroyed after its answer was
  // posted but before it is delivered.
  gone->release();
  enginetest::LogCapture log;
  queue.drain();
  EXPECT_TRUE(log.contains("\"closed\"")) << "no log line for the dropped answer";
  EXPECT_EQ(client->pendingCount(), 0u);
  EXPECT_EQ(r->getReferenceCount(), 1u);
}

// An unsent failure waits for the queue step like a sent answer and is
// cancelled, dropped for a gone target and counted like one.
TEST_F(HttpClientTest, AnUnsentFailureIsAnsweredAtTheNextQueueStepLikeASentRequest) {
  ASSERT_TRUE(server.ok());
  HttpRequest* answered = request(server.url("/unsent"), HttpRequest::Type::Post, "answered");
  HttpRequest* cancelled = request(server.url("/unsent"), HttpRequest::Type::Post, "cancelled");
  Recorder* gone = new Recorder();
  HttpRequest* orphan = HttpRequest::create();
  orphan->setUrl(server.url("/unsent"));
  orphan->setTag("orphan");
  orphan->setResponseCallback(gone, &Recorder::onResponse);
  client->answerUnsent(answered, "not configured");
  client->answerUnsent(cancelled, "not configured");
  client->answerUnsent(orphan, "not configured");
  // Unsent failures count as pending until the queue step has dealt with them, just as the count
  // returns to 0 after the drain below.
  EXPECT_EQ(client->pendingCount(), 3u);
  EXPECT_TRUE(recorder->answers.empty()) << "answered before the queue step";
  // From here the three requests take different ways: one is delivered, one is cancelled and one
  // has lost its target. Only the first may reach a Recorder.
  client->cancel(cancelled);
  gone->release();

  enginetest::LogCapture log;
  queue.drain();
  ASSERT_EQ(recorder->answers.size(), 1u);
  const Recorder::Answer& a = recorder->answers[0];
  EXPECT_EQ(a.tag, "answered");
  EXPECT_FALSE(a.succeeded);
  EXPECT_EQ(a.code, 0);
  EXPECT_EQ(a.body, "");
  EXPECT_EQ(a.error, "not configured");
  EXPECT_TRUE(log.contains("\"orphan\""));
  EXPECT_EQ(client->pendingCount(), 0u);
  EXPECT_EQ(answered->getReferenceCount(), 1u);
  EXPECT_TRUE(server.received().empty()) << "an unsent request went out";
}

TEST_F(HttpClientTest, ShutdownCancelsEverythingWithinASecondAndRefusesLaterSends) {
  ASSERT_TRUE(server.ok());
  HttpRequest* running = request(server.url("/silent"));
  HttpRequest* queued = request(server.url("/queued"));
  client->send(running);
  client->send(queued);
  ASSERT_TRUE(server.waitForRequests(1, 5));
  const auto start = Clock::now();
  client->shutdown();
  // The silent transfer would otherwise run into its 5-second timeout, so finishing within a
  // second shows that shutdown aborts it rather than waiting.
  EXPECT_LT(secondsSince(start), 1.0);
  EXPECT_EQ(running->getReferenceCount(), 1u);
  EXPECT_EQ(queued->getReferenceCount(), 1u);

  enginetest::LogCapture log;
  client->send(request(server.url("/late")));
  EXPECT_TRUE(log.contains("shut down"));
  EXPECT_FALSE(pumpAnswers(1, 0.2));
  // Only "/silent" was received: the queued request was dropped by the shutdown, and the late one
  // was refused with a log line and no callback.
  EXPECT_EQ(server.received().size(), 1u);
}

}  // namespace
