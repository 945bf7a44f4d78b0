/*
 * Checks what the platform layer asks of its host by running it against a FakeHost that records
 * the calls. Each test makes the fake before it touches the bridge, because the fake installs
 * itself as the host backend and answers just the methods registered on it. Calls are compared as
 * text from callLines(), and log output through a LogCapture. A test that creates one of the
 * singletons also destroys it, so no instance carries over into the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/HostMethodNames.h"
#include "platform/HostBridge.h"
#include "platform/InAppStore.h"
#include "platform/SocialGameEngine.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LogCapture.h"

namespace {

using testsupport::FakeHost;

// Class path, name and signature go in unchanged from the table entry, so a bridge function that
// used another triple would miss the fake and leave no line in callLines(). The default answer, an
// empty HostValue, suits void methods.
void add(FakeHost& host, const Corvale::HostMethodName& m, engine::HostValue answer = engine::HostValue()) {
  host.addMethod(m.classPath, m.name, m.signature, answer);
}

TEST(HostBridgeTest, EveryFunctionCallsItsHostMethod) {
  namespace M = Corvale::HostMethod;
  FakeHost host;
  for (const Corvale::HostMethodName* m :
       {&M::kBuyCoin, &M::kShowExitAlert, &M::kOnCMCCMoreGame, &M::kHide91ToolBar, &M::kFeedback91,
        &M::kShareTo, &M::kLoginWithWeiBo, &M::kPlayVideo, &M::kFeedBack, &M::kShowRewardWall,
        &M::kCustomRate, &M::kServiceGotoURL})
    add(host, *m);
  // These five must answer true: a missing method reads as false to the caller, so a false answer
  // could not be told from a failed lookup.
  for (const Corvale::HostMethodName* m :
       {&M::kIsDX, &M::kIs91Market, &M::kHasLoginedWeibo, &M::kShouldEnableJumpURL, &M::kShowAds})
    add(host, *m, true);

  Corvale::buyCoin(3);
  Corvale::showExitAlert();
  Corvale::onCMCCMoreGame();
  Corvale::hide91Toolbar();
  Corvale::feedback91();
  // The two text parts are joined with a space, so an empty second part gives "Look " with its
  // trailing space; a null picture path reaches the host as an empty string.
  Corvale::snsSendWeibo("Hello", "there", nullptr, 1);
  Corvale::snsSendWeibo("Look", "", "shot.png", 2);
  Corvale::loginWithWeiBo();
  Corvale::playAndroidVideo(10);
  // The && chain stops at the first false, which would also drop the later queries from the
  // recorded calls.
  EXPECT_TRUE(Corvale::isDX() && Corvale::is91Market() && Corvale::hasLoginedWeibo() &&
              Corvale::shouldEnableJumpURL());
  Corvale::SocialGameEngine* social = Corvale::SocialGameEngine::create();
  enginetest::LogCapture log;
  social->feedback();
  social->showRewardWall(7);
  social->customRate();
  EXPECT_TRUE(social->showFullScreenAds(2));
  social->gotoURL("https://example.invalid/a");
  Corvale::SocialGameEngine::destroy();
  // Comparing the whole vector pins order and count as well as arguments. The 7 given to
  // showRewardWall does not reach the host, while the 2 given to showFullScreenAds does.
  EXPECT_EQ(host.callLines(), (std::vector<std::string>{
                                  "buyCoin(3)",
                                  "showExitAlert()",
                                  "onCMCCMoreGame()",
                                  "hide91ToolBar()",
                                  "feedback91()",
                                  "shareTo(\"Hello there\", \"\", 1)",
                                  "shareTo(\"Look \", \"shot.png\", 2)",
                                  "loginWithWeiBo()",
                                  "playVideo(10)",
                                  "isDX()",
                                  "is91Market()",
                                  "hasLoginedWeibo()",
                                  "shouldEnableJumpURL()",
                                  "feedBack()",
                                  "showRewardWall()",
                                  "customRate()",
                                  "showAds(2)",
                                  "serviceGotoURL(\"https://example.invalid/a\")",
                              }));
  // feedback() reached the host above but adds no line here.
  EXPECT_EQ(log.texts(),
            (std::vector<std::string>{"Show reward wall", "Show custom Rate", "showFullScreenAds",
                                      "Goto URL: https://example.invalid/a"}));
}

TEST(HostBridgeTest, AHostWithoutTheMethodsAnswersNo) {
  FakeHost host;
  Corvale::SocialGameEngine* social = Corvale::SocialGameEngine::create();
  EXPECT_FALSE(social->showFullScreenAds(0));
  Corvale::SocialGameEngine::destroy();
  // With || each query runs as long as those before it answered false, so a pass means all of them
  // were asked.
  EXPECT_FALSE(Corvale::isDX() || Corvale::is91Market() || Corvale::hasLoginedWeibo() ||
               Corvale::shouldEnableJumpURL() || Corvale::isCMCC());
  EXPECT_FALSE(Corvale::shouldShowRate() || Corvale::shouldHaveSmallPay() || Corvale::shouldShowGameCenter());
  // Unlike the queries above, this one is true without any help from the host.
  EXPECT_TRUE(Corvale::SocialGameEngine::shouldRate());
}

TEST(HostBridgeTest, TheRewardWallShowsOnlyForExactlyOne) {
  FakeHost host;
  host.addAnalytics();
  struct Case {
    const char* value;
    bool on;
  } cases[] = {{"1", true}, {"0", false}, {"", false}, {"11", false}};
  // The fake looks up onlineParams at each call, so changing the map is enough and nothing is
  // registered again. The "11" row rules out a test of the first character alone.
  for (const Case& c : cases) {
    host.onlineParams["IsOpenRewardWall"] = c.value;
    EXPECT_EQ(Corvale::shouldShowWall(), c.on) << c.value;
  }
}

TEST(HostBridgeTest, TheInAppStoreOnlyLogs) {
  FakeHost host;
  struct Delegate : Corvale::IInAppStoreDelegate {};
  // The store takes the delegate by unique_ptr, so ownership passes to it here.
  Corvale::InAppStore* store = Corvale::InAppStore::create(std::make_unique<Delegate>());
  EXPECT_NE(store->getDelegate(), nullptr);
  enginetest::LogCapture log;
  EXPECT_FALSE(store->isAllowPurchase());
  store->buy("coins_1");
  Corvale::InAppStore::destroy();
  EXPECT_EQ(log.texts(), std::vector<std::string>{"Buy item:coins_1"});
  EXPECT_TRUE(host.calls().empty());
}

}  // namespace
