/*
 * Runs socialLogicHelper against an HTTP server on the local machine and checks both directions of
 * the traffic. A test fills the player record, calls the helper, lets frames run until the client
 * has nothing pending, and then reads what the server received or what the reply handlers wrote
 * into the record. Results must not be read before answered() has returned true. The cases cover
 * exact request bodies and headers, escaping, replies that must or must not replace stored lists,
 * and a missing backend.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "engine/base/JsonText.h"
#include "engine/base/Settings.h"
#include "engine/io/HttpClient.h"
#include "game/data/SocialLogicHelper.h"
#include "platform/CloudCode.h"
#include "tests/game/RecordFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackBackend.h"

namespace {

using Corvale::PlayerRecord;
using Corvale::socialLogicHelper;
using testsupport::HttpExchange;
using testsupport::HttpReply;
using testsupport::LoopbackBackend;

// The items come without the surrounding brackets, which the caller adds. An id is padded with x
// up to the length but never cut: ids(2, 4) gives "f0xx","f1xx", while with the default length f10
// stays f10.
std::string ids(int count, size_t length = 1) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    std::string id = "f" + std::to_string(i);
    id.resize(std::max(length, id.size()), 'x');
    out += (i ? ",\"" : "\"") + id + "\"";
  }
  return out;
}

class SocialLogicTest : public gametest::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    driver.start();
    // The notice about a backend that is not configured is counted in the last test, so its state
    // must not carry over from an earlier one.
    Corvale::resetBackendNotice();
  }
  void TearDown() override {
    // The client goes before the base fixture takes its part down, because the reply handlers
    // write into the player record.
    engine::HttpClient::destroyInstance();
    RecordFixture::TearDown();
  }
  // Frames until the client has nothing pending.
  bool answered() {
    return testsupport::framesUntil(driver,
                                    [] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  }
  // The path has to match in full, and the exchanges keep the order in which the server received
  // them. Since getFriendMapData sends one request per friend, there can be several for one
  // function.
  std::vector<HttpExchange> requestsTo(const std::string& function) {
    std::vector<HttpExchange> out;
    for (const HttpExchange& e : backend.server.received())
      if (LoopbackBackend::pathOf(e) == "/1/functions/" + function) out.push_back(e);
    return out;
  }

  enginetest::FrameDriver driver;
  LoopbackBackend backend;
};

TEST_F(SocialLogicTest, EachRequestPostsItsBodyWithTheFourHeaderLines) {
  ASSERT_TRUE(backend.server.ok());
  PlayerRecord& r = record();
  r.socialToken = "tok";
  r.socialUid = "me";
  r.socialType = "weibo";
  r.level = 12;
  r.endlessBestScore = 3400;
  r.bigLevel = 2;
  r.smallLevel = 7;
  r.friendIds = {"A", "B"};
  socialLogicHelper* social = socialLogicHelper::getInstance();
  // These five calls make six requests, because the last one asks once for each of the two
  // friends. The state text "2_7" expected below joins bigLevel 2 and smallLevel 7.
  social->updateSocialFriendList();
  social->saveSocialGameData();
  social->getFriendStateRankData();
  social->getFriendEndRankData();
  social->getFriendMapData(3);
  ASSERT_TRUE(answered());

  const std::vector<std::string> headers = {
      "Content-Type: application/json; charset=utf-8",
      std::string("X-AVOSCloud-Application-Id: ") + LoopbackBackend::kAppId,
      std::string("X-AVOSCloud-Application-Key: ") + LoopbackBackend::kAppKey,
      "X-AVOSCloud-Application-Production: 0"};
  const struct {
    const char* function;
    std::string body;
  } expected[] = {
      {"getFriendList", "{\"accessToken\":\"tok\",\"uid\":\"me\",\"socialType\":\"weibo\"}"},
      {"saveSocialGameData",
       "{\"accessToken\":\"tok\",\"uid\":\"me\",\"socialType\":\"weibo\",\"playerLevel\":12,\"endlessScore\":"
       "3400,"
       "\"stateInfo\":\"2_7\"}"},
      {"getFriendStateRankData", "{\"friendList\":[\"A\",\"B\"],\"selfId\":\"me\"}"},
      {"getFriendEndRankData", "{\"friendList\":[\"A\",\"B\"],\"selfId\":\"me\"}"},
      {"getFriendMapData", "{\"friendId\":\"A\",\"bigLevel\":3}"},
      {"getFriendMapData", "{\"friendId\":\"B\",\"bigLevel\":3}"},
  };
  const std::vector<HttpExchange> got = backend.server.received();
  // An ASSERT, since the loop uses the same index for the six expected entries.
  ASSERT_EQ(got.size(), 6u);
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(expected[i].function);
    EXPECT_EQ(got[i].requestLine, std::string("POST /1/functions/") + expected[i].function + " HTTP/1.1");
    std::vector<std::string> ours;
    for (const std::string& line : got[i].headers)
      if (line.rfind("Content-Type:", 0) == 0 || line.rfind("X-AVOSCloud-", 0) == 0) ours.push_back(line);
    EXPECT_EQ(ours, headers);
    EXPECT_EQ(got[i].body, expected[i].body);
  }
}

TEST_F(SocialLogicTest, BodiesKeepEveryIdWholeAndEscapeTheirTexts) {
  ASSERT_TRUE(backend.server.ok());
  PlayerRecord& r = record();
  // A quote, a backslash and a line break would each spoil the JSON if they were copied in
  // unescaped. Parsing the body and getting the same token back proves the escaping.
  r.socialToken = "a\"b\\c\nd";
  r.socialUid = "me";
  r.friendIds.clear();
  socialLogicHelper* social = socialLogicHelper::getInstance();
  social->updateSocialFriendList();
  social->getFriendStateRankData();
  social->getFriendMapData(1);
  ASSERT_TRUE(answered());
  EXPECT_TRUE(requestsTo("getFriendMapData").empty()) << "no friends, no map request";
  ASSERT_EQ(requestsTo("getFriendStateRankData").size(), 1u);
  EXPECT_EQ(requestsTo("getFriendStateRankData")[0].body, "{\"friendList\":[],\"selfId\":\"me\"}");
  ASSERT_EQ(requestsTo("getFriendList").size(), 1u);
  Json::Value parsed;
  std::string error;
  ASSERT_TRUE(engine::parseJsonText(requestsTo("getFriendList")[0].body, parsed, error)) << error;
  EXPECT_EQ(parsed["accessToken"].asString(), r.socialToken);

  std::vector<std::string> fifty;
  // Each id has 31 equal letters and a digit, 32 characters in all. Letter and digit repeat
  // together only after 130 ids, so these 50 all differ, and a cut or swapped id would show.
  for (int i = 0; i < 50; ++i) fifty.push_back(std::string(31, 'a' + i % 26) + std::to_string(i % 10));
  const std::string body = socialLogicHelper::rankBody(fifty, "me");
  ASSERT_TRUE(engine::parseJsonText(body, parsed, error)) << error;
  ASSERT_EQ(parsed["friendList"].size(), 50u);
  for (Json::ArrayIndex i = 0; i < 50; ++i) EXPECT_EQ(parsed["friendList"][i].asString(), fifty[i]);
}

TEST_F(SocialLogicTest, OnlyAGoodReplyReplacesTheFriendList) {
  ASSERT_TRUE(backend.server.ok());
  testsupport::RefusedPort refused;
  HttpReply slow, big;
  // This server reply never comes, so answered() has to wait until the client's own time-out ends
  // the request.
  slow.silent = true;
  // 2 << 20 is 2,097,152 characters, so with the JSON around them the body is just over 2 MiB. It
  // is well formed; its size alone makes the client refuse it.
  big.body = "{\"result\":[\"" + std::string(2 << 20, 'x') + "\"]}";
  struct Case {
    const char* name;
    HttpReply reply;
    bool refused;
    std::vector<std::string> expected;  // empty with `kept`: unchanged
    // Needed because an empty list is also a valid result: the "none" case must clear the friends,
    // while a bad reply must leave them as they were.
    bool kept;
  };
  auto reply = [](int status, const std::string& body) {
    HttpReply r;
    r.status = status;
    r.body = body;
    return r;
  };
  std::vector<std::string> first50;
  // Of the 60 ids sent in the second case, f0 to f49 are kept and the rest dropped.
  for (int i = 0; i < 50; ++i) first50.push_back("f" + std::to_string(i));
  const std::vector<Case> cases = {
      {"three ids", reply(200, "{\"result\":[\"a\",\"b\",\"c\"]}"), false, {"a", "b", "c"}, false},
      {"60 ids", reply(200, "{\"result\":[" + ids(60) + "]}"), false, first50, false},
      {"none", reply(200, "{\"result\":[]}"), false, {}, false},
      {"not texts", reply(200, "{\"result\":[1,{\"x\":2},\"c\"]}"), false, {"", "", "c"}, false},
      {"malformed", reply(200, "{"), false, {}, true},
      {"null result", reply(200, "{\"result\":null}"), false, {}, true},
      {"no result", reply(200, "{\"other\":[\"a\"]}"), false, {}, true},
      {"object result", reply(200, "{\"result\":{\"a\":1}}"), false, {}, true},
      {"text result", reply(200, "{\"result\":\"x\"}"), false, {}, true},
      {"top-level array", reply(200, "[\"a\",\"b\"]"), false, {}, true},
      {"500", reply(500, "{\"result\":[\"a\"]}"), false, {}, true},
      {"slower than the time-out", slow, false, {}, true},
      {"refused", HttpReply(), true, {}, true},
      {"2 MiB", big, false, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same two old ids, so an unchanged list can be told from one that
    // a previous case left behind.
    record().friendIds = {"old1", "old2"};
    backend.answer("/1/functions/getFriendList", c.reply);
    if (c.refused) {
      // The address of a port that refuses connections takes the server's place for this case. It
      // is put back after the request, so the next case reaches the server again.
      engine::Settings::getInstance().set("backendHost",
                                          "http://127.0.0.1:" + std::to_string(refused.port()));
    }
    enginetest::LogCapture log;
    socialLogicHelper::getInstance()->updateSocialFriendList();
    ASSERT_TRUE(answered());
    engine::Settings::getInstance().set("backendHost", backend.server.url(""));
    const std::vector<std::string> expected = c.kept ? std::vector<std::string>{"old1", "old2"} : c.expected;
    EXPECT_EQ(record().friendIds, expected);
    if (c.kept) {
      EXPECT_EQ(log.count("social: getFriendList"), 1u) << "one line of the handler";
    }
    // The application key travels in a request header and must not turn up in a log line, whether
    // the reply was good or bad.
    for (const std::string& line : log.texts())
      EXPECT_EQ(line.find(LoopbackBackend::kAppKey), std::string::npos);
  }
}

TEST_F(SocialLogicTest, RankRepliesFillTheirOwnLists) {
  ASSERT_TRUE(backend.server.ok());
  backend.answer("/1/functions/getFriendStateRankData", 200, "{\"result\":[\"s1\",\"s2\"]}");
  backend.answer("/1/functions/getFriendEndRankData", 200, "{\"result\":[\"e1\"]}");
  record().friendIds = {"A"};
  record().friendEndlessRanks = {"old"};
  socialLogicHelper::getInstance()->getFriendStateRankData();
  ASSERT_TRUE(answered());
  EXPECT_EQ(record().friendStateRanks, (std::vector<std::string>{"s1", "s2"}));
  // The first reply must leave the other list alone, which is why that list starts with a value of
  // its own.
  EXPECT_EQ(record().friendEndlessRanks, std::vector<std::string>{"old"});
  socialLogicHelper::getInstance()->getFriendEndRankData();
  ASSERT_TRUE(answered());
  EXPECT_EQ(record().friendEndlessRanks, std::vector<std::string>{"e1"});
}

TEST_F(SocialLogicTest, EachMapReplyReplacesTheMapListAndSetsItsFlag) {
  ASSERT_TRUE(backend.server.ok());
  backend.server.setHandler([](const HttpExchange& e) {
    HttpReply reply;
    // The body of a map request names the friend it is about, so the quoted id is enough to choose
    // the reply.
    const bool b = e.body.find("\"B\"") != std::string::npos;
    reply.body = b ? "{\"result\":[" + ids(25) + "]}" : "{\"result\":[\"a1\",\"a2\"]}";
    return reply;
  });
  // B is asked last, and the server answers one connection at a time.
  record().friendIds = {"A", "B"};
  socialLogicHelper::getInstance()->getFriendMapData(4);
  ASSERT_TRUE(answered());
  EXPECT_TRUE(record().friendMapReady);
  // B's 25 ids are cut to 20. Had the replies been added together, A's a1 would stand first
  // instead of f0.
  ASSERT_EQ(record().friendMapData.size(), socialLogicHelper::kMaxFriendMapData) << "B's, cut to 20";
  EXPECT_EQ(record().friendMapData[0], "f0");

  // The first round left the flag set, so it is cleared here; otherwise the check below would pass
  // without a new reply.
  record().friendMapReady = false;
  record().friendIds = {"A"};
  socialLogicHelper::getInstance()->getFriendMapData(4);
  ASSERT_TRUE(answered());
  EXPECT_TRUE(record().friendMapReady);
  // The list shrinks from 20 entries to 2, so nothing of the longer reply remains behind.
  EXPECT_EQ(record().friendMapData, (std::vector<std::string>{"a1", "a2"}));
}

TEST_F(SocialLogicTest, WithNoBackendEveryRequestFailsSoftlyWithOneLine) {
  engine::Settings::getInstance().set("backendHost", "");
  record().friendIds = {"A"};
  enginetest::LogCapture log;
  socialLogicHelper::getInstance()->updateSocialFriendList();
  // With one friend this is a single request. Together with the friend list that makes two
  // failures, and with the one notice three lines in the log.
  socialLogicHelper::getInstance()->getFriendMapData(1);
  ASSERT_TRUE(answered());
  EXPECT_EQ(record().friendIds, std::vector<std::string>{"A"});
  EXPECT_TRUE(record().friendMapData.empty());
  EXPECT_EQ(log.count("backend not configured"), 1u + 2u) << "the notice, then each handler's failure";
  // Nothing was sent, although the local server was running all the time.
  EXPECT_TRUE(backend.server.received().empty());
}

}  // namespace
