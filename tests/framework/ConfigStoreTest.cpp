/*
 * Checks the settings and device functions against a FakeHost, which keeps saved values and logs
 * calls as text, both with a host method present and without it. Further tests cover document file
 * names, the game clock and the table of setting keys. The writable path and the clock source are
 * global, so a test that changes one resets it before it ends.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>

#include "engine/base/Clock.h"
#include "engine/io/FileUtils.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "framework/DeviceServices.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using testsupport::FakeHost;

TEST(ConfigStoreTest, ValuesGoThroughTheHostAndUnwrittenKeysReadNeutral) {
  FakeHost host;
  EXPECT_EQ(Corvale::getConfigInt("never"), 0);
  EXPECT_EQ(Corvale::getConfigString("never"), "");

  Corvale::saveConfigInt(Corvale::ConfigKeys::kShareCount, -3);
  Corvale::saveConfigString(Corvale::ConfigKeys::kHasRate, "1");
  EXPECT_EQ(host.ints["shareCount"], -3);
  EXPECT_EQ(host.strings["hasRate"], "1");
  EXPECT_EQ(Corvale::getConfigInt("shareCount"), -3);
  EXPECT_EQ(Corvale::getConfigString("hasRate"), "1");
  // The reads after the saves appear in the list too, so values come from the host each time and
  // are not cached.
  EXPECT_EQ(host.callLines(), (std::vector<std::string>{
                                  "getConfigInt(\"never\")", "getConfigString(\"never\")",
                                  "saveConfigInt(\"shareCount\", -3)", "saveConfigString(\"hasRate\", \"1\")",
                                  "getConfigInt(\"shareCount\")", "getConfigString(\"hasRate\")"}));
}

TEST(ConfigStoreTest, MissingHostMethodsGiveTheNeutralResultsSilently) {
  FakeHost host;
  enginetest::LogCapture log(engine::LogLevel::Info);
  // This fixed text is the id a caller gets when the host has no such method.
  EXPECT_EQ(Corvale::getDeviceId(), "NULLAndroidDevice");
  EXPECT_EQ(Corvale::getDeviceMemorySize(), 0);
  Corvale::showAndroidToast("hello");
  EXPECT_EQ(log.size(), 0u);

  host.setDeviceId("abc");
  host.setDeviceMemorySize(1024);
  // The signature says one String argument and no result.
  host.addMethod(FakeHost::kGameHelper, "showAndroidToast", "(Ljava/lang/String;)V");
  EXPECT_EQ(Corvale::getDeviceId(), "abc");
  EXPECT_EQ(Corvale::getDeviceMemorySize(), 1024);
  Corvale::showAndroidToast("hello");
  // Only one line: the toast shown before the method existed was dropped, not kept for later.
  EXPECT_EQ(host.callLines("showAndroidToast"), (std::vector<std::string>{"showAndroidToast(\"hello\")"}));
}

TEST(ConfigStoreTest, DocumentFileNamesHaveOneSeparator) {
  testsupport::ScratchDirectory dir;
  engine::FileUtils::getInstance()->setWritablePath(dir.path());
  const std::string directory = Corvale::getUserDocDirectory();
  // The writable path ends in a slash and the document directory does not, so joining a file name
  // adds exactly one.
  EXPECT_EQ(directory + "/", dir.path());
  const std::string a = Corvale::getUserDocFileName("a");
  const std::string b = Corvale::getUserDocFileName("b");
  EXPECT_EQ(a, directory + "/a");
  EXPECT_EQ(b, directory + "/b");

  ASSERT_TRUE(testsupport::writeFileBytes(a, "x"));
  Corvale::deleteUserDocFile(a);
  EXPECT_TRUE(engine::FileUtils::readDiskFile(a).isMissing());
  Corvale::deleteUserDocFile(a);  // already gone: no error

  // A directory past the formatter's 1,023 bytes still gives whole, distinct
  // names: the save's file, backup and temporary must never be one.
  const std::string deep = dir.path() + std::string(1100, 'd');
  // Unlike the path above, this one has no slash at its end, and the names still get one. Only
  // names are built here; nothing is opened.
  engine::FileUtils::getInstance()->setWritablePath(deep);
  EXPECT_EQ(Corvale::getUserDocFileName("player.rd"), deep + "/player.rd");
  EXPECT_EQ(Corvale::getUserDocFileName("player.rd.tmp"), deep + "/player.rd.tmp");
  engine::FileUtils::destroyInstance();
}

TEST(ConfigStoreTest, NowTimeComesFromTheGameClock) {
  std::tm firstOfJanuary{};
  // std::tm counts years from 1900 and months from 0, while GetNowTime() gives the full year and
  // January as 1.
  firstOfJanuary.tm_year = 2026 - 1900;
  firstOfJanuary.tm_mon = 0;
  firstOfJanuary.tm_mday = 1;
  firstOfJanuary.tm_hour = 8;
  firstOfJanuary.tm_min = 30;
  firstOfJanuary.tm_sec = 15;
  // Lets the library decide on daylight saving. mktime() reads the fields as local time, so the
  // expected hour holds in whatever time zone the test runs.
  firstOfJanuary.tm_isdst = -1;
  const int64_t epoch = static_cast<int64_t>(std::mktime(&firstOfJanuary));
  engine::setClockSource([epoch] { return engine::clockReadingAt(epoch); });

  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  Corvale::GetNowTime(year, month, day, hour, minute, second);
  // Takes the fixed clock away again, so later tests do not run at this moment.
  engine::setClockSource({});
  EXPECT_EQ(year, 2026);
  EXPECT_EQ(month, 1);
  EXPECT_EQ(day, 1);
  EXPECT_EQ(hour, 8);
  EXPECT_EQ(minute, 30);
  EXPECT_EQ(second, 15);
}

TEST(ConfigKeysTest, NoTwoConstantsShareAString) {
  std::set<std::string> seen;
  for (const Corvale::ConfigKeyInfo& key : Corvale::kConfigKeyTable) {
    // insert() reports false for a string already seen. Two settings under one string would
    // overwrite each other's saved value.
    EXPECT_TRUE(seen.insert(key.key).second) << key.constant << " repeats \"" << key.key << "\"";
  }
  // Saved values are found by this exact string, so it is pinned as it stands.
  EXPECT_EQ(std::string(Corvale::ConfigKeys::kActivityField5), "csa9astar925da");
}

}  // namespace
