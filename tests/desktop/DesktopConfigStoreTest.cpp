/*
 * Checks the desktop key-value store against real files in scratch directories. A table of cases
 * covers reopening, damaged files, mismatched types and out-of-range numbers; further tests make
 * single steps of a save fail, take away read access, and go through the library's config
 * functions by way of the host methods. Results are mostly read back through a newly opened store
 * or from the raw bytes, so they show what reached the disk. The clock source, fault hook and host
 * backend are global and are reset after use.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/DesktopConfigStore.h"
#include "desktop/DesktopHostServices.h"
#include "desktop/JsonFile.h"
#include "engine/base/Clock.h"
#include "engine/host/HostMethods.h"
#include "engine/host/NativeHostBackend.h"
#include "framework/ConfigStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/Unprivileged.h"

namespace {

using desktop::DesktopConfigStore;
using testsupport::filesIn;
using testsupport::readFileBytes;
using testsupport::writeFileBytes;

// Quotes, a line break and a backslash need escaping in JSON, and the Chinese characters are
// multi-byte UTF-8, so a mistake in either direction changes the text.
const std::string kAwkward = "say \"hi\"\nthen 名字 \\ end";

// Each case prepares the document directory, opens the store and checks it.
struct StoreCase {
  const char* name;
  std::function<void(const testsupport::ScratchDirectory&)> prepare;
  std::function<void(DesktopConfigStore&, const testsupport::ScratchDirectory&, enginetest::LogCapture&)>
      check;
};

TEST(DesktopConfigStoreTest, TheKeyValueFile) {
  const StoreCase cases[] = {
      {"values survive a reopen",
       [](const testsupport::ScratchDirectory& dir) {
         DesktopConfigStore first(dir.path());
         first.saveInt("coins", -42);
         first.saveString("text", kAwkward);
         // Saved twice on purpose: the later 7 must replace -42, leaving two keys in the store and
         // not three.
         first.saveInt("coins", 7);
       },
       [](DesktopConfigStore& store, const testsupport::ScratchDirectory& dir, enginetest::LogCapture& log) {
         EXPECT_EQ(store.getInt("coins"), 7);
         EXPECT_EQ(store.getString("text"), kAwkward);
         EXPECT_EQ(store.size(), 2u);
         // The exact listing also proves that no temporary file stays behind after the saves.
         EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"config-store.json"}));
         EXPECT_NE(readFileBytes(dir.file("config-store.json")).find("名字"), std::string::npos)
             << "UTF-8 kept as it is";
         EXPECT_EQ(log.size(), 0u);
       }},
      {"a leftover temporary file is ignored",
       [](const testsupport::ScratchDirectory& dir) {
         writeFileBytes(dir.file("config-store.json"), "{\"coins\": 5}");
         // Cut off in the middle and holding a different number, so reading it by mistake would
         // show up as 9 or as a damage line.
         writeFileBytes(dir.file("config-store.json.tmp"), "{\"coins\": 9, \"half");
       },
       [](DesktopConfigStore& store, const testsupport::ScratchDirectory& dir, enginetest::LogCapture& log) {
         EXPECT_EQ(store.getInt("coins"), 5);
         store.saveInt("coins", 6);
         // A second store opens the file while the first still exists, so the save must have
         // reached the disk by itself, without waiting for a close.
         EXPECT_EQ(DesktopConfigStore(dir.path()).getInt("coins"), 6);
         EXPECT_EQ(log.size(), 0u);
       }},
      {"a damaged file is moved aside",
       [](const testsupport::ScratchDirectory& dir) {
         writeFileBytes(dir.file("config-store.json"), "[1, 2");
       },
       [](DesktopConfigStore& store, const testsupport::ScratchDirectory& dir, enginetest::LogCapture& log) {
         EXPECT_EQ(store.size(), 0u);
         EXPECT_EQ(log.count("damaged"), 1u);
         // The bytes are kept under the new name, so the damaged content can still be recovered by
         // hand.
         EXPECT_EQ(readFileBytes(dir.file("config-store.json.damaged-20260301-041505")), "[1, 2");
         EXPECT_EQ(filesIn(dir.path()),
                   (std::vector<std::string>{"config-store.json.damaged-20260301-041505"}));
       }},
      {"a JSON value that is no object is damaged too, and an earlier damaged file stays",
       [](const testsupport::ScratchDirectory& dir) {
         // Takes the name that the fixed clock will produce, which forces the store to find
         // another one.
         writeFileBytes(dir.file("config-store.json.damaged-20260301-041505"), "older");
         writeFileBytes(dir.file("config-store.json"), "[1, 2]");
       },
       [](DesktopConfigStore& store, const testsupport::ScratchDirectory& dir, enginetest::LogCapture& log) {
         EXPECT_EQ(store.size(), 0u);
         EXPECT_EQ(log.count("damaged"), 1u);
         EXPECT_EQ(readFileBytes(dir.file("config-store.json.damaged-20260301-041505")), "older");
         // With the plain name taken, "-2" is appended, and neither file overwrites the other.
         EXPECT_EQ(readFileBytes(dir.file("config-store.json.damaged-20260301-041505-2")), "[1, 2]");
       }},
      {"a file nested past the JSON reader's depth limit is damaged too, not a crash",
       [](const testsupport::ScratchDirectory& dir) {
         // A recursive reader without a limit could run out of stack on 5000 opened arrays.
         writeFileBytes(dir.file("config-store.json"), "{\"a\": " + std::string(5000, '['));
       },
       [](DesktopConfigStore& store, const testsupport::ScratchDirectory& dir, enginetest::LogCapture& log) {
         EXPECT_EQ(store.size(), 0u);
         EXPECT_EQ(log.count("damaged"), 1u);
         EXPECT_EQ(filesIn(dir.path()),
                   (std::vector<std::string>{"config-store.json.damaged-20260301-041505"}));
       }},
      {"a file above 1 MiB is damaged too, and never read whole",
       [](const testsupport::ScratchDirectory& dir) {
         // The padding alone is exactly 1 MiB, so the rest of the text pushes the file over the
         // limit. It is valid JSON otherwise, which leaves size as the only reason to refuse it.
         writeFileBytes(dir.file("config-store.json"),
                        "{\"coins\": 5, \"pad\": \"" + std::string(1024 * 1024, 'x') + "\"}");
       },
       [](DesktopConfigStore& store, const testsupport::ScratchDirectory& dir, enginetest::LogCapture& log) {
         EXPECT_EQ(store.size(), 0u);
         EXPECT_EQ(log.count("damaged (it is larger than 1 MiB)"), 1u);
         EXPECT_EQ(filesIn(dir.path()),
                   (std::vector<std::string>{"config-store.json.damaged-20260301-041505"}));
       }},
      {"an int key read or saved as a string",
       [](const testsupport::ScratchDirectory& dir) {
         writeFileBytes(dir.file("config-store.json"), "{\"n\": 3}");
       },
       [](DesktopConfigStore& store, const testsupport::ScratchDirectory&, enginetest::LogCapture& log) {
         // A value of the other type is not converted: the read gives the empty default and logs a
         // line naming the key.
         EXPECT_EQ(store.getString("n"), "");
         EXPECT_EQ(log.count("key n"), 1u);
         // Saving with the other type is logged as well, but it goes through and changes the key's
         // type.
         store.saveString("n", "x");
         EXPECT_EQ(log.count("key n"), 2u);
         EXPECT_EQ(store.getString("n"), "x");
       }},
      {"a string key read or saved as an int",
       [](const testsupport::ScratchDirectory& dir) {
         writeFileBytes(dir.file("config-store.json"), "{\"s\": \"12\"}");
       },
       [](DesktopConfigStore& store, const testsupport::ScratchDirectory&, enginetest::LogCapture& log) {
         // Even a text made of digits is not parsed: "12" reads as 0, not 12.
         EXPECT_EQ(store.getInt("s"), 0);
         EXPECT_EQ(log.count("key s"), 1u);
         store.saveInt("s", 4);
         EXPECT_EQ(log.count("key s"), 2u);
         EXPECT_EQ(store.getInt("s"), 4);
       }},
      {"integers outside the int range read as the nearest int",
       [](const testsupport::ScratchDirectory& dir) {
         // Both numbers have eleven digits, well beyond a 32-bit int, so plain narrowing would
         // give unrelated values instead of the limits checked below.
         writeFileBytes(dir.file("config-store.json"), "{\"big\": 99999999999, \"small\": -99999999999}");
       },
       [](DesktopConfigStore& store, const testsupport::ScratchDirectory&, enginetest::LogCapture& log) {
         EXPECT_EQ(store.getInt("big"), INT_MAX);
         EXPECT_EQ(store.getInt("small"), INT_MIN);
         EXPECT_EQ(log.count("key big"), 1u);
         EXPECT_EQ(log.count("key small"), 1u);
       }},
  };
  // A fixed clock names the damaged file.
  engine::setClockSource([] {
    engine::ClockReading r;
    // 1 March 2026, 04:15:05 local time, gives the suffix 20260301-041505 that the cases expect.
    r.local = {2026, 3, 1, 4, 15, 5, 59};
    return r;
  });
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchDirectory dir;
    c.prepare(dir);
    // Capturing starts after the preparation and before the store opens, so the counts include
    // lines from loading but none from a store used in prepare.
    enginetest::LogCapture log(engine::LogLevel::Info);
    DesktopConfigStore store(dir.path());
    c.check(store, dir, log);
  }
  // Drops the fixed clock, so that it does not carry over into other tests of this binary.
  engine::setClockSource({});
}

// Each step of the replacement failing: the save reports it in one line and
// the file on disk is the old one whole, or (the directory's sync failing)
// the new one; no temporary is left.
TEST(DesktopConfigStoreTest, AFailedStepOfASaveLeavesAWholeFile) {
  using desktop::ReplaceStep;
  const std::pair<ReplaceStep, const char*> steps[] = {
      {ReplaceStep::Open, "open"},     {ReplaceStep::Write, "write"},
      {ReplaceStep::Sync, "fsync"},    {ReplaceStep::Close, "close"},
      {ReplaceStep::Rename, "rename"}, {ReplaceStep::SyncDirectory, "directory"}};
  for (const auto& [step, name] : steps) {
    SCOPED_TRACE(name);
    testsupport::ScratchDirectory dir;
    // Saved before the hook is set, so that a complete old file exists for the failing save to
    // preserve.
    DesktopConfigStore(dir.path()).saveInt("coins", 5);
    int reached = 0;
    // The copy "step = step" is needed because C++17 does not let a lambda capture a structured
    // binding directly. Returning true makes the step being asked about fail.
    desktop::setReplaceFaultHook([&, step = step](ReplaceStep at) {
      ++reached;
      return at == step;
    });
    enginetest::LogCapture log(engine::LogLevel::Info);
    DesktopConfigStore(dir.path()).saveInt("coins", 6);
    // Removed before the checks, because the hook refers to locals of this round and would
    // otherwise affect later saves.
    desktop::setReplaceFaultHook({});
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(log.count(std::string(name) + " failed", engine::LogLevel::Error), 1u);
    // The hook is asked once per step, in order, and no more after the failing one: a step with
    // the value 2 is the third call.
    EXPECT_EQ(reached, static_cast<int>(step) + 1);
    // By the time the directory is synced the rename has already happened, so the new 6 is in
    // place; a failure at an earlier step leaves the old 5.
    EXPECT_EQ(DesktopConfigStore(dir.path()).getInt("coins"), step == ReplaceStep::SyncDirectory ? 6 : 5);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"config-store.json"}));
  }
}

// A store file the process may not read is not a missing one: the next save
// must not replace the player's values with a store of one key.
TEST(DesktopConfigStoreTest, AnUnreadableFileIsNeverReplaced) {
  testsupport::ScratchDirectory dir;
  // The exact bytes matter, not the key: they are compared as a whole further down.
  const std::string mine = "{\"ss02ch20Nx0m\": 250}";
  ASSERT_TRUE(writeFileBytes(dir.file("config-store.json"), mine));
  const auto run = testsupport::runWithUnreadableFile(dir.path(), dir.file("config-store.json"), [&dir] {
    DesktopConfigStore(dir.path()).saveInt("x32le721t02me", 300);
  });
  if (run == testsupport::UnprivilegedRun::Skipped) {
    // If the file stays readable, the situation under test never arises, so the run counts as
    // skipped, not passed.
    GTEST_SKIP() << testsupport::kStaysReadableSkip;
  }
  ASSERT_EQ(run, testsupport::UnprivilegedRun::Done);
  bool kept = false;
  // Searches every file in the directory, so the test accepts the old content under another name
  // as well as in its original place.
  for (const std::string& name : filesIn(dir.path())) kept = kept || readFileBytes(dir.file(name)) == mine;
  EXPECT_TRUE(kept) << "the unreadable store's values are gone";
}

TEST(DesktopConfigStoreTest, TheLibraryReachesTheFileThroughTheHostMethods) {
  testsupport::ScratchDirectory dir;
  auto backend = std::make_shared<engine::NativeHostBackend>();
  engine::HostMethods::setBackend(backend);
  // The services are installed on this backend with the scratch directory, so the library calls
  // below write there.
  desktop::DesktopHostServices::install(*backend, dir.path());
  // Keys that were never saved read as 0 and as empty text.
  EXPECT_EQ(Corvale::getConfigInt("never"), 0);
  EXPECT_EQ(Corvale::getConfigString("never"), "");
  Corvale::saveConfigInt("cre2x", 3);
  Corvale::saveConfigString("dc2b", "2026:01:01:08:00:00");
  // Takes the backend out before reopening, so the values below come from the file alone and later
  // tests do not inherit this backend.
  engine::HostMethods::setBackend(nullptr);

  DesktopConfigStore reopened(dir.path());
  EXPECT_EQ(reopened.getInt("cre2x"), 3);
  EXPECT_EQ(reopened.getString("dc2b"), "2026:01:01:08:00:00");
}

}  // namespace
