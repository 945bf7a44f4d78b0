/*
 * Runs cloud calls and picture downloads against a small HTTP server on the same machine. Requests
 * go out through the shared HTTP client, and their answers are delivered while the test drives
 * frames, so a test sends, runs frames until its condition holds, and then compares what the
 * server received with what the target got. The second fixture builds on the first and adds the
 * placeholder picture for downloads that fail. Much of the code is about lifetimes: cancelled
 * requests, destroyed targets and a downloader shut down in mid-transfer must deliver nothing.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Settings.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpResponse.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "platform/CloudCode.h"
#include "platform/HttpGetImg.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/JpegBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::HttpExchange;
using testsupport::HttpReply;
using testsupport::LoopbackBackend;

// Counts and keeps the answers it gets.
class Answers : public engine::Ref {
 public:
  // Keeps one entry per answer in each list, so the list size is also the number of deliveries.
  void onAnswer(HttpClient*, HttpResponse* response) {
    succeeded.push_back(response->isSucceeded());
    tags.push_back(response->getRequest()->getTag());
    errors.push_back(response->getErrorText());
  }
  std::vector<bool> succeeded;
  std::vector<std::string> tags;
  std::vector<std::string> errors;
};

// The length is passed explicitly because picture bytes contain zeros, which would end a plain C
// string.
std::string fileBytes(const std::string& path) {
  engine::FileData data = engine::FileUtils::getInstance()->getFileData(path);
  return std::string(data.bytes(), data.bytes() + data.size());
}

// 8 x 8 pictures of one colour.
std::string pngBytes(const testsupport::ScratchDirectory& dir) {
  std::vector<uint8_t> rgba(8 * 8 * 4, 200);
  const std::string path = dir.file("served.png");
  // EXPECT rather than ASSERT, since a fatal assertion returns nothing and cannot be used in a
  // function that returns a value.
  EXPECT_TRUE(engine::PngWriter::write(path, 8, 8, rgba.data()));
  return fileBytes(path);
}

std::string jpegBytes() {
  const std::vector<uint8_t> bytes =
      testsupport::writeJpeg(8, 8, 3, false, [](int, int, uint8_t* out) { out[0] = out[1] = out[2] = 90; });
  return std::string(bytes.begin(), bytes.end());
}

class CloudCodeTest : public ::testing::Test {
 protected:
  // The driver starts first because the sprites and the answers depend on its running scene and
  // frames. The notice about a missing host is logged once and then held back, so it is reset here
  // or the result would depend on which test ran earlier.
  void SetUp() override {
    driver.start();
    engine::FileUtils::getInstance()->setSearchPath(scratch.path());
    answers = new Answers();
    Corvale::resetBackendNotice();
  }
  // The image loader goes before the client because it cancels its downloads there, and the client
  // goes before the answers object that requests may still name as their target. The server is a
  // member and is still running during all this.
  void TearDown() override {
    Corvale::HttpGetImg::destroy();
    HttpClient::destroyInstance();
    // Still null if SetUp() stopped before creating it.
    if (answers != nullptr) answers->release();
    engine::TextureCache::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPath("");
  }
  // Gives false when the condition is not reached, so callers wrap it in ASSERT_TRUE and do not go
  // on to read answers that never came.
  bool framesUntil(const std::function<bool()>& done) { return testsupport::framesUntil(driver, done); }
  size_t pending() { return HttpClient::getInstance()->pendingCount(); }
  // A sprite that stays alive across frames.
  engine::Sprite* holder() {
    engine::Sprite* sprite = engine::Sprite::create();
    driver.director()->getRunningScene()->addChild(sprite);
    return sprite;
  }

  enginetest::FrameDriver driver;
  testsupport::ScratchDirectory scratch;
  LoopbackBackend backend;
  Answers* answers = nullptr;
};

// A bare host name gets https in front, a scheme that is given is kept, and a slash at the end is
// not doubled. An empty host gives an empty address, not a path without a server.
TEST_F(CloudCodeTest, AddressesComeFromTheHostSetting) {
  struct Case {
    const char* host;
    const char* address;
  } cases[] = {
      {"api.backend.test", "https://api.backend.test/1/functions/getGift"},
      {"https://api.backend.test/", "https://api.backend.test/1/functions/getGift"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/1/functions/getGift"},
      {"", ""},
  };
  for (const Case& c : cases) {
    engine::Settings::getInstance().set("backendHost", c.host);
    EXPECT_EQ(Corvale::cloudFunctionAddress("getGift"), c.address) << c.host;
  }
}

TEST_F(CloudCodeTest, ACallPostsTheBodyWithTheFourHeaderLinesInOrder) {
  ASSERT_TRUE(backend.server.ok());
  backend.answer("/1/functions/checkGiftList", 200, "{\"result\":[]}");
  enginetest::LogCapture log;
  const std::string body = "{\"uid\":\"u\",\"n\":2}";
  Corvale::callCloudCode(answers, &Answers::onAnswer, Corvale::cloudFunctionAddress("checkGiftList"), body);
  ASSERT_TRUE(framesUntil([&] { return !answers->succeeded.empty(); }));

  const std::vector<HttpExchange> got = backend.server.received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].requestLine, "POST /1/functions/checkGiftList HTTP/1.1");
  const std::vector<std::string> expected = {
      "Content-Type: application/json; charset=utf-8",
      std::string("X-AVOSCloud-Application-Id: ") + LoopbackBackend::kAppId,
      std::string("X-AVOSCloud-Application-Key: ") + LoopbackBackend::kAppKey,
      "X-AVOSCloud-Application-Production: 0"};
  // The HTTP library adds header lines of its own, so just the ones set by the call are kept.
  // Their order is preserved, because the comparison covers it.
  std::vector<std::string> ours;
  for (const std::string& line : got[0].headers) {
    // rfind() with position 0 can match at the start only, which makes it a test for a prefix.
    if (line.rfind("Content-Type:", 0) == 0 || line.rfind("X-AVOSCloud-", 0) == 0) ours.push_back(line);
  }
  EXPECT_EQ(ours, expected);
  EXPECT_EQ(got[0].body, body);
  EXPECT_EQ(answers->tags, std::vector<std::string>{"POST test1"});
  EXPECT_TRUE(answers->succeeded[0]);
  // Neither the application id nor its key may show up in a log line.
  for (const std::string& line : log.texts()) {
    EXPECT_EQ(line.find(LoopbackBackend::kAppId), std::string::npos) << line;
    EXPECT_EQ(line.find(LoopbackBackend::kAppKey), std::string::npos) << line;
  }
}

// The failure must not arrive inside the call itself, since the caller does not yet hold the
// returned request and could not cancel it. Two calls are made and one is cancelled, which leaves
// one failed answer and one log line.
TEST_F(CloudCodeTest, WithNoHostNothingIsSentAndTheFailureComesNextFrameLoggedOnce) {
  ASSERT_TRUE(backend.server.ok());
  engine::Settings::getInstance().set("backendHost", "");
  enginetest::LogCapture log;
  Corvale::callCloudCode(answers, &Answers::onAnswer, Corvale::cloudFunctionAddress("getFriendList"), "{}");
  HttpRequest* cancelled =
      Corvale::callCloudCode(answers, &Answers::onAnswer, Corvale::cloudFunctionAddress("getGift"), "{}");
  // A request that was not sent can still be cancelled like any other.
  HttpClient::getInstance()->cancel(cancelled);
  EXPECT_TRUE(answers->succeeded.empty()) << "answered before the next frame";
  driver.frames(1);
  EXPECT_EQ(answers->succeeded, std::vector<bool>{false});
  EXPECT_EQ(log.count("backend not configured"), 1u);
  EXPECT_TRUE(backend.server.received().empty());
  for (const std::string& line : log.texts())
    EXPECT_EQ(line.find(LoopbackBackend::kAppKey), std::string::npos);
}

TEST_F(CloudCodeTest, NoAnswerReachesADestroyedTargetOrACancelledRequest) {
  ASSERT_TRUE(backend.server.ok());
  HttpReply slow;
  // The server takes the request and does not reply, which keeps it open while its target is
  // destroyed.
  slow.silent = true;
  backend.answer("/1/functions/slow", slow);
  backend.answer("/1/functions/fast", 200, "{\"result\":[]}");
  Answers* closedPanel = new Answers();
  Corvale::callCloudCode(closedPanel, &Answers::onAnswer, Corvale::cloudFunctionAddress("slow"), "{}");
  HttpRequest* cancelled =
      Corvale::callCloudCode(answers, &Answers::onAnswer, Corvale::cloudFunctionAddress("fast"), "{}");
  // This drops the test's own reference, the one from new; the pending request must not call the
  // target afterwards.
  closedPanel->release();
  HttpClient::getInstance()->cancel(cancelled);
  // Both requests have to leave the client, including the one the server does not answer.
  ASSERT_TRUE(framesUntil([&] { return pending() == 0; }));
  EXPECT_TRUE(answers->succeeded.empty());
}

// Adds the placeholder to the scratch folder, which the base fixture has made the search path. It
// is 64 pixels wide and the served pictures are 8, so a width tells which of them a sprite got.
class HttpGetImgTest : public CloudCodeTest {
 protected:
  void SetUp() override {
    CloudCodeTest::SetUp();
    std::vector<uint8_t> rgba(64 * 64 * 4, 255);
    std::filesystem::create_directories(scratch.file("UI/p8"));
    ASSERT_TRUE(engine::PngWriter::write(scratch.file("UI/p8/single.png"), 64, 64, rgba.data()));
  }
  std::string picture(const std::string& path) { return backend.server.url(path); }
  // A download that failed also counts as handled, so this works for bad addresses too.
  bool waitForAnswers() {
    return framesUntil([] { return Corvale::HttpGetImg::getInstance()->waitingCount() == 0; });
  }
};

TEST_F(HttpGetImgTest, EachAnswerDecoratesItsOwnSpriteAtItsOwnPlace) {
  ASSERT_TRUE(backend.server.ok());
  HttpReply png, jpeg;
  png.body = pngBytes(scratch);
  jpeg.body = jpegBytes();
  backend.answer("/head/a.png", png);
  backend.answer("/head/b.jpg", jpeg);
  engine::Sprite* first = holder();
  engine::Sprite* second = holder();
  engine::Sprite* missing = holder();
  Corvale::HttpGetImg* images = Corvale::HttpGetImg::getInstance();
  // The same id for two sprites: each still gets its own picture.
  images->GetHttpImg(first, picture("/head/a.png"), 42, 10, 20, 0.5f);
  images->GetHttpImg(second, picture("/head/b.jpg"), 42, 30, 40, 2.0f);
  // The server has no answer for this path, so the sprite gets the placeholder. Its position is
  // the requested one, but its scale is 1 and not the 3 asked for.
  images->GetHttpImg(missing, picture("/head/none.png"), 7, 5, 6, 3.0f);
  ASSERT_TRUE(waitForAnswers());

  const std::vector<HttpExchange> got = backend.server.received();
  // Three requests for three sprites: the shared id 42 does not merge the first two.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].requestLine, "GET /head/a.png HTTP/1.1");
  struct Expect {
    engine::Sprite* sprite;
    float x, y, scale;
    int width;
  } expected[] = {{first, 10, 20, 0.5f, 8}, {second, 30, 40, 2.0f, 8}, {missing, 5, 6, 1.0f, 64}};
  for (const Expect& e : expected) {
    ASSERT_EQ(e.sprite->getChildren().size(), 1u);
    auto* child = static_cast<engine::Sprite*>(e.sprite->getChildren().at(0));
    EXPECT_EQ(child->getPosition(), engine::Point(e.x, e.y));
    EXPECT_EQ(child->getZOrder(), 1);
    EXPECT_FLOAT_EQ(child->getScale(), e.scale);
    ASSERT_NE(child->getTexture(), nullptr);
    EXPECT_EQ(child->getTexture()->getPixelsWide(), e.width);
  }
}

// A download that arrives but cannot be decoded is treated differently from one that fails: the
// sprite gets no child at all, not even the placeholder.
TEST_F(HttpGetImgTest, BadPictureBytesAddNothingAndLogALine) {
  ASSERT_TRUE(backend.server.ok());
  std::string png = pngBytes(scratch);
  HttpReply garbage, truncated, huge;
  garbage.body = "this is not a picture";
  // Half of the bytes: the header is whole, so the decoder starts and then runs out of data.
  truncated.body = png.substr(0, png.size() / 2);
  // A header that claims 100000 x 100000 pixels, with its chunk's CRC mended.
  huge.body = png;
  // 100000 as four bytes, highest first: 1 x 65536 + 134 x 256 + 160.
  const unsigned char side[4] = {0x00, 0x01, 0x86, 0xA0};
  for (int i = 0; i < 4; ++i) {
    // In a PNG the width is at byte 16 and the height at 20, after the 8-byte signature and the
    // length and name of the first chunk.
    huge.body[16 + i] = static_cast<char>(side[i]);
    huge.body[20 + i] = static_cast<char>(side[i]);
  }
  // The checksum covers the chunk's name and its 13 data bytes, 17 from byte 12 on, and is stored
  // at byte 29. Without a matching one the decoder could reject the file for its checksum and the
  // size would not be tested.
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.body.data() + 12), 17);
  for (int i = 0; i < 4; ++i) huge.body[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xff);
  backend.answer("/garbage", garbage);
  backend.answer("/truncated", truncated);
  backend.answer("/huge", huge);
  for (const char* path : {"/garbage", "/truncated", "/huge"}) {
    SCOPED_TRACE(path);
    enginetest::LogCapture log(engine::LogLevel::Warning);
    engine::Sprite* sprite = holder();
    Corvale::HttpGetImg::getInstance()->GetHttpImg(sprite, picture(path), 1, 0, 0, 1);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(sprite->getChildren().empty());
    EXPECT_GE(log.count(path), 1u) << "the decoder's line names the address";
  }
}

TEST_F(HttpGetImgTest, DestroyWithDownloadsInFlightDeliversNothing) {
  ASSERT_TRUE(backend.server.ok());
  HttpReply slow;
  slow.silent = true;
  backend.answer("/slow", slow);
  engine::Sprite* a = holder();
  engine::Sprite* b = holder();
  Corvale::HttpGetImg::getInstance()->GetHttpImg(a, picture("/slow"), 1, 0, 0, 1);
  Corvale::HttpGetImg::getInstance()->GetHttpImg(b, picture("/slow"), 2, 0, 0, 1);
  // Makes sure that at least one download is really under way; the other may still be queued, so
  // destroy() can meet both states.
  ASSERT_TRUE(backend.server.waitForRequests(1, 5));
  Corvale::HttpGetImg::destroy();
  // The sprites leave the scene as well, so an answer arriving in the 30 frames below would find
  // its sprite gone.
  a->removeFromParent();
  b->removeFromParent();
  EXPECT_EQ(pending(), 0u);
  driver.frames(30);
  // At most the first request may have reached the server; the second must not be sent once it is
  // cancelled.
  EXPECT_TRUE(backend.server.received().size() <= 1u) << "a cancelled download went out";
}

}  // namespace
