/*
 * Pins down the small contracts of the versus, match kit and boss classes, mostly through static
 * calls. The managers follow one life cycle: init() makes the instance and destroy() ends it.
 * Tests that create shared state destroy it again, since it would otherwise reach the next test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "framework/Protocol.h"
#include "game/bosses/BossEffect.h"
#include "game/bosses/BossRandomAppearManager.h"
#include "game/modes/MultiPlayDelegate.h"
#include "game/modes/MultiPlayerMatchKit.h"
#include "game/modes/Protocols.h"
#include "tests/support/FakeHost.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Corvale;

// Registering twice must do no harm. Both ends of the range are checked along with the neighbours
// 97 and 106, which yield null. The caller owns each created message.
TEST(ModeContracts, TheVsMessagesAreRegisteredOnceFrom98To105) {
  Protocols::initProtocols();
  Protocols::initProtocols();
  for (unsigned type = 98; type <= 105; ++type) {
    std::unique_ptr<Protocol> message(Protocol::create(type));
    ASSERT_NE(message, nullptr) << type;
    EXPECT_EQ(message->getType(), type);
  }
  for (unsigned type : {97u, 106u}) EXPECT_EQ(Protocol::create(type), nullptr) << type;
  Protocol::destroy();
}

// A second init() returns the first kit and ignores the new limits. Destroying twice is allowed.
TEST(ModeContracts, TheMatchKitIsMadeOnceAndOwnsItsListener) {
  MultiPlayerMatchKit* kit = MultiPlayerMatchKit::init(2, 4, 0, new MultiPlayDelegate());
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit->getMinPlayers(), 2);
  EXPECT_EQ(kit->getMaxPlayers(), 4);
  EXPECT_EQ(MultiPlayerMatchKit::init(3, 5, 1, new MultiPlayDelegate()), kit) << "the existing kit";
  MultiPlayerMatchKit::destroy();
  EXPECT_EQ(MultiPlayerMatchKit::getInstance(), nullptr);
  MultiPlayerMatchKit::destroy();
}

TEST(ModeContracts, TheBossCountdownLivesInTheConfigStoreAndNoBossAppears) {
  testsupport::FakeHost host;
  saveConfigInt(ConfigKeys::kBossAppearCountdown, 7);
  BossRandomAppearManager* bosses = BossRandomAppearManager::init();
  EXPECT_EQ(bosses->getCountdown(), 7);
  EXPECT_EQ(bosses->getOneAppearedBoss(1, 3), -1);
  EXPECT_EQ(bosses->getOneAppearedBoss(20), -1);
  // Changes the stored value behind the manager's back, so that finding 7 afterwards proves
  // destroy() wrote its own count.
  saveConfigInt(ConfigKeys::kBossAppearCountdown, 0);
  BossRandomAppearManager::destroy();
  EXPECT_EQ(getConfigInt(ConfigKeys::kBossAppearCountdown), 7) << "written back";
}

// Icon id 12 yields null silently, while 13 and 100 are logged as unknown. None of the calls
// changes z.
TEST(ModeContracts, TheBossFactoryMakesNoBossAndNamesAnUnknownId) {
  int z = 5;
  EXPECT_EQ(BossFactory::createBossEffectWithLevelType(2, nullptr, z), nullptr);
  enginetest::LogCapture log;
  EXPECT_EQ(BossFactory::createBossEffectWithIconType(12, nullptr, z), nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(BossFactory::createBossEffectWithIconType(13, nullptr, z), nullptr);
  EXPECT_EQ(BossFactory::createBossEffectWithIconType(100, nullptr, z), nullptr);
  EXPECT_EQ(log.count("no boss of icon id"), 2u);
  EXPECT_EQ(z, 5);
  BossEffect base;
  EXPECT_EQ(base.onTouchMove(engine::Point()), 0);
  EXPECT_EQ(base.getCoolDownTime(0), 0);
}

}  // namespace
