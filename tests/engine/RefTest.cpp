/*
 * Checks object lifetime: reference counts, autorelease pools, weak references, retaining vectors
 * and signal connections. A tracked class counts its living instances, so the tests can see a
 * destruction without touching the dead object. Fixture tests rely on the pool drained at the end
 * of a frame, while the plain ones open a pool of their own where they need it.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefVector.h"
#include "engine/base/Signal.h"
#include "engine/base/WeakRef.h"
#include "tests/support/EngineTest.h"

namespace {

// Tests compare this with a value taken beforehand, so they do not depend on what earlier tests
// left alive.
int s_alive = 0;

class Tracked : public engine::Ref {
 public:
  Tracked() { ++s_alive; }
  ~Tracked() override { --s_alive; }
  // createRef passes its argument here, and a false answer makes it free the object and return
  // null.
  bool init(bool ok) { return ok; }
};

using RefTest = enginetest::EngineTest;

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheFrameDrain) {
  Tracked* t = engine::createRef<Tracked>(true);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getReferenceCount(), 1u);
  engine::WeakRef<Tracked> weak(t);
  // A second owner, so the object outlives the drain; the release below is then the last one and
  // clears the weak reference.
  t->retain();
  frames(1);
  EXPECT_EQ(t->getReferenceCount(), 1u);  // the pool's reference went at the drain
  t->release();
  EXPECT_EQ(weak.get(), nullptr);

  int before = s_alive;
  engine::createRef<Tracked>(true);
  EXPECT_EQ(s_alive, before + 1);
  frames(1);
  EXPECT_EQ(s_alive, before);
}

TEST_F(RefTest, CreateWithFailingInitFreesAndAnswersNull) {
  int before = s_alive;
  EXPECT_EQ(engine::createRef<Tracked>(false), nullptr);
  // The failed object is gone at once, without waiting for a drain.
  EXPECT_EQ(s_alive, before);
}

TEST(RefPool, NestedPoolOwnsWhatIsAutoreleasedInside) {
  int before = s_alive;
  {
    engine::AutoreleasePool pool;
    engine::createRef<Tracked>(true);
    EXPECT_EQ(pool.size(), 1u);
  }
  EXPECT_EQ(s_alive, before);
}

TEST(RefVectorTest, RetainsWhileHeld) {
  engine::AutoreleasePool pool;
  Tracked* a = engine::createRef<Tracked>(true);
  engine::RefVector<Tracked> v;
  v.pushBack(a);
  v.pushBack(nullptr);
  EXPECT_EQ(v.size(), 1u);
  // One reference belongs to the pool and one to the vector; the null was not stored.
  EXPECT_EQ(a->getReferenceCount(), 2u);
  {
    engine::RefVector<Tracked> copy = v;
    EXPECT_EQ(a->getReferenceCount(), 3u);
  }
  EXPECT_TRUE(v.eraseObject(a));
  EXPECT_FALSE(v.eraseObject(a));
  EXPECT_EQ(a->getReferenceCount(), 1u);
}

struct Receiver : engine::SignalReceiver {
  int calls = 0;
  // Adds the values up, so the total shows which emissions arrived: 1 + 2 = 3 for b.
  void onEvent(int n) { calls += n; }
};

TEST(SignalTest, ConnectionsDieWithTheReceiver) {
  engine::Signal<int> signal;
  auto* a = new Receiver;
  Receiver b;
  signal.connect(a, &Receiver::onEvent);
  signal.connect(&b, &Receiver::onEvent);
  signal.emit(1);
  EXPECT_EQ(a->calls, 1);
  delete a;
  EXPECT_EQ(signal.slotCount(), 1u);
  signal.emit(2);
  EXPECT_EQ(b.calls, 3);

  // A receiver killed by an earlier slot of the same emission is not called.
  engine::Signal<> killer;
  auto* victim = new Receiver;
  // The first slot belongs to b and destroys the victim in mid-emission. The second would then
  // write into freed memory, so emit has to skip slots whose receiver has died.
  killer.connect(&b, [&] { delete victim; });
  killer.connect(victim, [victim] { victim->calls = 99; });
  killer.emit();
  EXPECT_EQ(killer.slotCount(), 1u);
}

TEST(SignalTest, SignalDyingFirstLeavesReceiverClean) {
  Receiver r;
  {
    // The inner scope makes the signal die before its receiver, the reverse of the test above.
    engine::Signal<int> s;
    s.connect(&r, &Receiver::onEvent);
  }
  // The receiver forgot the dead signal (AddressSanitizer sees any touch of
  // it) and still disconnects from the live ones.
  engine::Signal<int> live;
  live.connect(&r, &Receiver::onEvent);
  r.disconnectAllSignals();
  EXPECT_EQ(live.slotCount(), 0u);
  live.emit(5);
  EXPECT_EQ(r.calls, 0);
}

}  // namespace
