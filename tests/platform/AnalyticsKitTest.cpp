/*
 * Checks the analytics layer against a fake host that serves online parameters as text and records
 * the calls it receives. Reading goes from the host's text to a string, number or flag, with a
 * default where the host has nothing to offer. Events go the other way and are compared as the
 * exact list of host calls. The last test guards the parameter table itself, so adding a parameter
 * means changing the totals there.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "platform/AnalyticsKit.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::AnalyticsKit;
using testsupport::FakeHost;

// An empty text counts as not set and gives the default 120, but "abc" is set and gives 0. Leading
// blanks and a sign are accepted and trailing text is dropped. Numbers outside the int range are
// held at its ends with one warning.
TEST(AnalyticsKitTest, IntParametersParseTheirLeadingNumber) {
  FakeHost host;
  host.addAnalytics();
  struct Case {
    const char* text;
    int value;
    std::size_t warnings;
  } cases[] = {
      {"150abc", 150, 0},
      {"", 120, 0},
      {"abc", 0, 0},
      {" 42", 42, 0},
      {"-7", -7, 0},
      {"+8", 8, 0},
      {"-", 0, 0},
      {"99999999999", INT_MAX, 1},
      {"-99999999999999999999999", INT_MIN, 1},
  };
  for (const Case& c : cases) {
    host.onlineParams["FastBuyK"] = c.text;
    // A new capture per case keeps the warning count from adding up over the table.
    enginetest::LogCapture log(engine::LogLevel::Info);
    EXPECT_EQ(AnalyticsKit::getConfigInt("FastBuyK", 120), c.value) << '"' << c.text << '"';
    EXPECT_EQ(log.count("FastBuyK"), c.warnings) << '"' << c.text << '"';
  }
  host.onlineParams.clear();
  // Without a second argument the default comes from the parameter's own definition.
  EXPECT_EQ(AnalyticsKit::getConfigInt(Corvale::OnlineParams::kFastBuyK), 120);
  EXPECT_EQ(AnalyticsKit::getConfigInt(Corvale::OnlineParams::kGameVersion), 150);
}

// The text is compared whole, not read as a number, so "01" and "1 " stay off although both would
// parse as 1.
TEST(AnalyticsKitTest, AFlagIsOnOnlyForExactlyOne) {
  FakeHost host;
  host.addAnalytics();
  struct Case {
    const char* text;
    bool on;
  } cases[] = {{"1", true}, {"0", false}, {"01", false}, {"", false}, {"1 ", false}};
  for (const Case& c : cases) {
    host.onlineParams["IsOpenRewardWall"] = c.text;
    EXPECT_EQ(AnalyticsKit::getConfigFlag(Corvale::OnlineParams::kIsOpenRewardWall), c.on) << c.text;
  }
}

TEST(AnalyticsKitTest, WithoutTheHostMethodEveryParameterTakesItsDefault) {
  FakeHost host;  // no AnalyticKit methods
  EXPECT_EQ(AnalyticsKit::getConfigString("YoukuVideoURL"), "");
  EXPECT_EQ(AnalyticsKit::getConfigInt(Corvale::OnlineParams::kRebornAutoCD), 300);
  EXPECT_FALSE(AnalyticsKit::getConfigFlag(Corvale::OnlineParams::kEnableSocialBind));
}

TEST(AnalyticsKitTest, EventsReachTheHostInOrder) {
  FakeHost host;
  host.addAnalytics();
  // Attributes are given as b, a and reach the host as a, b, one call each before the event that
  // uses them. An event with no attributes sends just its own call.
  AnalyticsKit::logEventAttribs("win_story", {{"b", "2"}, {"a", "1"}});
  AnalyticsKit::logEventAttribs("Get_Mission", {});
  AnalyticsKit::logEvent("Item_Eye");
  AnalyticsKit::logEventAndLabel("Buy_item_eye", "store", 3);
  enginetest::LogCapture log(engine::LogLevel::Info);
  // The -1 is passed on as it is rather than left out of the text.
  AnalyticsKit::startLevel(AnalyticsKit::createLevelString(3, 7, -1));
  EXPECT_EQ(
      host.callLines(),
      (std::vector<std::string>{"addParam(\"a\", \"1\")", "addParam(\"b\", \"2\")", "logParam(\"win_story\")",
                                "logParam(\"Get_Mission\")", "logEvent(\"Item_Eye\")",
                                "logEventWithLabelAndAcc(\"Buy_item_eye\", \"store\", 3)",
                                "startLevel(\"bigLevel3,smallLevel7,divLevel-1\")"}));
  EXPECT_EQ(log.count("startLevel:bigLevel3,smallLevel7,divLevel-1"), 1u);
}

TEST(OnlineParamsTest, TheTableHoldsEachKeyOnceWithItsKinds) {
  std::set<std::string> keys;
  int ints = 0, flags = 0, strings = 0;
  for (const Corvale::OnlineParam& p : Corvale::kOnlineParamTable) {
    // insert() reports false for a key that is already in the set, which catches a parameter
    // entered twice.
    EXPECT_TRUE(keys.insert(p.key).second) << p.key;
    // A comparison adds 1 when it holds, so each row raises the total of its own kind.
    ints += p.type == Corvale::OnlineParamType::Int;
    flags += p.type == Corvale::OnlineParamType::Flag;
    strings += p.type == Corvale::OnlineParamType::String;
  }
  EXPECT_EQ(ints, 37);
  EXPECT_EQ(strings, 19);
  EXPECT_EQ(flags, 6);
  EXPECT_EQ(Corvale::findOnlineParam("RebornAutoCD")->defaultValue, 300);
  // Keys are matched with their case, and an unknown key gives null, so callers have to check
  // before reading the default.
  EXPECT_EQ(Corvale::findOnlineParam("rebornautocd"), nullptr);
}

}  // namespace
