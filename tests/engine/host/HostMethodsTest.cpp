/*
 * Exercises the static calls of HostMethods against a table of lambdas held by a
 * NativeHostBackend. The fixture installs a fresh backend before the test body and removes it
 * afterwards. Tests register lambdas under a class path, a name and a signature, call them through
 * HostMethods, and compare the answer, the arguments that arrived and the captured log. Three
 * outcomes are kept apart: a match gives the lambda's answer, a missing method gives a neutral
 * value and no log line, and a misuse gives the neutral value with one check line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/HostMethods.h"
#include "engine/host/NativeHostBackend.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::HostMethods;
using engine::HostValue;

const std::string kHelper = "org/corvale/glimmerhunt2/GameHelper";

// Installs a fresh native backend and counts the log lines of each test.
class HostMethodsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture keeps its own shared pointer so that a test can go on changing the table after
    // it has been installed.
    m_backend = std::make_shared<engine::NativeHostBackend>();
    HostMethods::setBackend(m_backend);
  }
  // The backend is set through a static call and would otherwise stay installed for the next test.
  void TearDown() override { HostMethods::setBackend(nullptr); }

  std::shared_ptr<engine::NativeHostBackend> m_backend;
  enginetest::LogCapture m_log;
};

TEST_F(HostMethodsTest, ARegisteredMethodGetsItsArgumentsAndAnswers) {
  // Holds the arguments of the latest call and is overwritten by the next one, so each check of it
  // has to follow its own call directly.
  std::vector<HostValue> seen;
  // Builds a handler that notes its arguments and gives a fixed answer. The answer is captured by
  // value because the parameter is gone once record returns; seen is captured by reference so that
  // the test can read it.
  auto record = [&seen](HostValue answer) {
    return [&seen, answer](const std::vector<HostValue>& arguments) {
      seen = arguments;
      return answer;
    };
  };
  m_backend->registerMethod(kHelper, "getConfigInt", "(Ljava/lang/String;)I", record(42));
  m_backend->registerMethod(kHelper, "getConfigString", "(Ljava/lang/String;)Ljava/lang/String;",
                            record("名字 value"));
  m_backend->registerMethod(kHelper, "isReady", "()Z", record(true));
  m_backend->registerMethod(kHelper, "saveAll", "(Ljava/lang/String;IZ)V", record(HostValue()));

  EXPECT_EQ(HostMethods::callInt(kHelper, "getConfigInt", "(Ljava/lang/String;)I", {"coins"}), 42);
  EXPECT_EQ(seen, (std::vector<HostValue>{"coins"}));
  EXPECT_EQ(
      HostMethods::callString(kHelper, "getConfigString", "(Ljava/lang/String;)Ljava/lang/String;", {"名"}),
      "名字 value");
  EXPECT_EQ(seen, (std::vector<HostValue>{"名"}));
  EXPECT_TRUE(HostMethods::callBool(kHelper, "isReady", "()Z"));
  // seen still held "名" from the call before, so an empty list shows that this handler ran and was
  // given no arguments.
  EXPECT_TRUE(seen.empty());
  HostMethods::callVoid(kHelper, "saveAll", "(Ljava/lang/String;IZ)V", {"key", -7, false});
  EXPECT_EQ(seen, (std::vector<HostValue>{"key", -7, false}));
  EXPECT_EQ(HostMethods::call(kHelper, "getConfigInt", "(Ljava/lang/String;)I", {"x"}), HostValue(42));

  EXPECT_TRUE(HostMethods::hasMethod(kHelper, "isReady", "()Z"));
  EXPECT_FALSE(HostMethods::hasMethod(kHelper, "isReady", "()I"));  // the signature is part of the name
  EXPECT_FALSE(HostMethods::hasMethod("org/corvale/glimmerhunt2/Other", "isReady", "()Z"));
  EXPECT_TRUE(m_log.empty());
}

TEST_F(HostMethodsTest, AMissingMethodGivesTheNeutralAnswerSilently) {
  // Gives 5, not 0, so a lookup that ignored the signature or accepted the start of a name would
  // show up in the first two calls below.
  m_backend->registerMethod(kHelper, "getConfigInt", "(Ljava/lang/String;)I",
                            [](const std::vector<HostValue>&) { return HostValue(5); });
  // The first round has a table without the wanted methods, the second has no backend. The order
  // matters, since the backend is not put back after it is cleared.
  for (bool withBackend : {true, false}) {
    if (!withBackend) HostMethods::setBackend(nullptr);
    EXPECT_EQ(HostMethods::callInt(kHelper, "getConfigInt", "(Ljava/lang/String;I)I", {"k", 1}), 0);
    EXPECT_EQ(HostMethods::callInt(kHelper, "getConfigIntX", "(Ljava/lang/String;)I", {"k"}), 0);
    EXPECT_EQ(HostMethods::callString(kHelper, "getDeviceId", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(HostMethods::callBool(kHelper, "isReady", "()Z"));
    HostMethods::callVoid(kHelper, "showToast", "(Ljava/lang/String;)V", {"hi"});
    // The type of the neutral answer follows the return part of the signature, although no method
    // was there to give one.
    EXPECT_EQ(HostMethods::call(kHelper, "getDeviceId", "()Ljava/lang/String;").type(),
              engine::HostType::String);
    EXPECT_FALSE(HostMethods::hasMethod(kHelper, "isReady", "()Z"));
  }
  EXPECT_TRUE(m_log.empty());
}

TEST_F(HostMethodsTest, MisuseGivesACheckLineAndTheNeutralAnswer) {
  int calls = 0;
  auto answer = [&calls](HostValue value) {
    return [&calls, value](const std::vector<HostValue>&) {
      ++calls;
      return value;
    };
  };
  m_backend->registerMethod(kHelper, "getConfigInt", "(Ljava/lang/String;)I", answer(9));
  // The signature promises an int but the handler gives a string, so this fault can be noticed
  // only after the handler has run.
  m_backend->registerMethod(kHelper, "getLevel", "(I)I", answer("not an int"));
  m_backend->registerMethod(kHelper, "getSize", "()J", answer(1));

  struct Case {
    const char* what;
    std::function<bool()> call;  // true when the answer was the neutral one
  };
  // In the last case the class type lacks its closing semicolon, so the argument list cannot be
  // split although the argument itself would fit.
  const std::vector<Case> cases = {
      {"too few arguments",
       [] { return HostMethods::callInt(kHelper, "getConfigInt", "(Ljava/lang/String;)I") == 0; }},
      {"too many arguments",
       [] {
         return HostMethods::callInt(kHelper, "getConfigInt", "(Ljava/lang/String;)I", {"a", 1}) == 0;
       }},
      {"an int for a string",
       [] { return HostMethods::callInt(kHelper, "getConfigInt", "(Ljava/lang/String;)I", {3}) == 0; }},
      {"a bool for an int", [] { return HostMethods::callInt(kHelper, "getLevel", "(I)I", {true}) == 0; }},
      {"a string answer asked of an int method",
       [] {
         return HostMethods::callString(kHelper, "getConfigInt", "(Ljava/lang/String;)I", {"a"}).empty();
       }},
      {"a method that answers the wrong type",
       [] { return HostMethods::callInt(kHelper, "getLevel", "(I)I", {1}) == 0; }},
      {"a type the calls do not carry", [] { return HostMethods::callInt(kHelper, "getSize", "()J") == 0; }},
      {"a malformed signature",
       [] { return HostMethods::callInt(kHelper, "getConfigInt", "(Ljava/lang/String)I", {"a"}) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the lines of the earlier cases, so that the size check below counts this case alone.
    m_log.clear();
    EXPECT_TRUE(c.call());
    // Has to stop the test on failure, because the next line reads element 0.
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log.texts()[0].rfind("check failed: ", 0), 0u) << m_log.texts()[0];
  }
  EXPECT_EQ(calls, 1);  // only the method whose answer was wrong ran
}

TEST_F(HostMethodsTest, CallsByNameFollowEveryChangeOfTheTable) {
  // One name object serves the whole test, so a result remembered from an earlier call would be
  // seen as a wrong answer after the next change.
  static constexpr engine::HostMethodName kLevel{"org/corvale/glimmerhunt2/NativeInfo", "level", "()I"};
  auto answer = [](int n) { return [n](const std::vector<HostValue>&) { return HostValue(n); }; };
  EXPECT_EQ(HostMethods::callInt(kLevel), 0);  // missing, and remembered so
  m_backend->registerMethod(kLevel.classPath, kLevel.name, kLevel.signature, answer(1));
  EXPECT_EQ(HostMethods::callInt(kLevel), 1);
  // Registering the same three strings again replaces the first handler: the answer goes from 1 to
  // 2.
  m_backend->registerMethod(kLevel.classPath, kLevel.name, kLevel.signature, answer(2));
  EXPECT_EQ(HostMethods::callInt(kLevel), 2);
  m_backend->unregisterMethod(kLevel.classPath, kLevel.name, kLevel.signature);
  EXPECT_EQ(HostMethods::callInt(kLevel), 0);
  // A new table, even at the old one's address, is looked up afresh.
  for (int n = 3; n < 6; ++n) {
    // HostMethods lets go first, then the fixture, so that the old table can be freed before the
    // new one is allocated. Without that the new table could not land on the old address.
    HostMethods::setBackend(nullptr);
    m_backend.reset();
    m_backend = std::make_shared<engine::NativeHostBackend>();
    m_backend->registerMethod(kLevel.classPath, kLevel.name, kLevel.signature, answer(n));
    HostMethods::setBackend(m_backend);
    // n runs over 3, 4 and 5, which differ from the earlier answers 1 and 2, so a stale handler
    // cannot pass unnoticed.
    EXPECT_EQ(HostMethods::callInt(kLevel), n);
  }
  HostMethods::setBackend(nullptr);
  EXPECT_EQ(HostMethods::callInt(kLevel), 0);
  // A misused name still gives its check line.
  HostMethods::setBackend(m_backend);
  // The last backend still has the method with its int signature, so this is a wrong request and
  // not a missing method.
  EXPECT_EQ(HostMethods::callString(kLevel), "");
  EXPECT_TRUE(m_log.contains("called for a string answer"));
}

}  // namespace
