/*
 * Takes a small Singleton subclass through creation, repeated creation, destruction and a fresh
 * start, then checks that asking for a reference with no instance stops the program.
 */
#include <gtest/gtest.h>

#include "framework/PimSingleton.h"

namespace {

class Probe : public Corvale::Singleton<Probe> {
 public:
  static Probe* create() { return getSingletonPtr() ? getSingletonPtr() : new Probe(); }
  static void destroy() { delete getSingletonPtr(); }
  int value = 0;
};

TEST(SingletonTest, CreateUseAndDestroyCycle) {
  EXPECT_EQ(Probe::getSingletonPtr(), nullptr);
  Probe* made = Probe::create();
  EXPECT_EQ(Probe::create(), made) << "a second create gives the existing instance";
  Probe::getSingleton().value = 7;
  EXPECT_EQ(made->value, 7);
  Probe::destroy();
  EXPECT_EQ(Probe::getSingletonPtr(), nullptr);
  Probe::destroy();  // none left: nothing happens
  Probe* again = Probe::create();
  // A new object, so the 7 written above is gone.
  EXPECT_EQ(again->value, 0);
  Probe::destroy();
}

TEST(SingletonDeathTest, GetSingletonBeforeCreationStopsWithExpressionFileAndLine) {
  // Runs the death test in a freshly started copy of the test program.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Probe::getSingleton(), "failed: ms_singleton \\(.*framework/PimSingleton\\.h:[0-9]+\\)");
}

}  // namespace
