#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefVector.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestActions.h"

namespace {

using engine::Node;
using enginetest::Nudge;

int s_alive = 0;

// Reads its own members after the callback that removed it returns: under
// AddressSanitizer a premature free shows up here.
class Mortal : public Node {
 public:
  Mortal() { ++s_alive; }
  ~Mortal() override { --s_alive; }
  void removeMeAndLook(float) {
    removeFromParent();
    looked = getPositionX() + static_cast<float>(getReferenceCount());
  }
  float looked = -1;
};

// Runs `fn` inside the chosen call of its own step.
class Hook : public engine::ActionInterval {
 public:
  enum class Where { Step, Update, IsDone };
  static Hook* create(Where where, std::function<void(Hook*)> fn) {
    Hook* h = engine::createRef<Hook>();
    h->m_where = where;
    h->m_fn = std::move(fn);
    return h;
  }
  bool init() { return initWithDuration(1); }
  void step(float dt) override {
    fire(Where::Step);
    ActionInterval::step(dt);
  }
  void update(float) override { fire(Where::Update); }
  bool isDone() override {
    fire(Where::IsDone);
    return ActionInterval::isDone();
  }

 private:
  void fire(Where w) {
    if (w != m_where || !m_fn) return;
    auto fn = std::move(m_fn);
    Node* target = m_target;
    fn(this);
    // Both must still be alive here.
    if (target) target->getPositionX();
    (void)getTag();
  }
  Where m_where = Where::Step;
  std::function<void(Hook*)> m_fn;
};

using ActionTest = enginetest::EngineTest;

TEST_F(ActionTest, TargetRemovedInsideItsOwnCallStaysAliveUntilReturn) {
  for (auto where : {Hook::Where::Step, Hook::Where::Update, Hook::Where::IsDone}) {
    auto* m = engine::createRef<Mortal>();
    scene->addChild(m);
    m->runAction(Hook::create(where, [](Hook* h) { h->getTarget()->removeFromParent(); }));
    engine::AutoreleasePool::current().clear();  // the parent's is the only other reference
    frames(2);
    EXPECT_EQ(s_alive, 0);
  }
}

TEST_F(ActionTest, NodeRemovingItselfInItsScheduledCallStaysAlive) {
  auto* m = engine::createRef<Mortal>();
  scene->addChild(m);
  m->schedule(&Mortal::removeMeAndLook);
  engine::AutoreleasePool::current().clear();  // the parent's is the only other reference
  frames(1);  // a premature free shows as a use after free inside removeMeAndLook
  EXPECT_EQ(s_alive, 0);
}

TEST_F(ActionTest, StoppingAllActionsInsideAStepEndsCleanly) {
  Node* n = Node::create();
  scene->addChild(n);
  engine::RefVector<Nudge> keep;  // read after the manager lets go
  Nudge* other = Nudge::create(1, 10);
  keep.pushBack(other);
  n->runAction(Hook::create(Hook::Where::Step, [](Hook* h) { h->getTarget()->stopAllActions(); }));
  n->runAction(other);
  frames(3);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
  EXPECT_EQ(other->steps, 0);  // stopped before its turn in the same frame
}

TEST_F(ActionTest, ActionsAddedDuringAStepStartNextFrame) {
  Node* n = Node::create();
  scene->addChild(n);
  Nudge* later = Nudge::create(1, 10);
  later->retain();
  n->runAction(Hook::create(Hook::Where::Update, [later](Hook* h) { h->getTarget()->runAction(later); }));
  frames(1);
  EXPECT_EQ(later->steps, 0);
  frames(1);
  EXPECT_EQ(later->steps, 1);
  later->release();
}

TEST_F(ActionTest, ZeroDurationEndsAtFirstStepWithUpdateOne) {
  Node* n = Node::create();
  scene->addChild(n);
  Nudge* zero = Nudge::create(0, 10);
  Nudge* some = Nudge::create(0.5f, 10);
  engine::RefVector<Nudge> keep;
  keep.pushBack(zero);
  keep.pushBack(some);
  n->runAction(zero);
  frames(1);
  EXPECT_EQ(zero->lastT, 1.0f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 10);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);

  n->runAction(some);  // above zero: the first step is elapsed 0
  frames(1);
  EXPECT_EQ(some->lastT, 0.0f);
}

TEST_F(ActionTest, TagsAndStopsOfUnknownActions) {
  Node* n = Node::create();
  scene->addChild(n);
  Nudge* a = Nudge::create(1, 10);
  a->setTag(7);
  n->runAction(a);
  EXPECT_EQ(n->getActionByTag(7), a);
  enginetest::LogCapture log;
  Node* other = Node::create();
  other->runAction(a);  // already running: a copy is needed
  EXPECT_TRUE(log.contains("already running"));
  EXPECT_EQ(other->numberOfRunningActions(), 0u);
  n->stopActionByTag(7);
  EXPECT_EQ(n->getActionByTag(7), nullptr);
  a->retain();
  n->stopAction(a);  // already removed: logged, harmless
  a->release();
  EXPECT_TRUE(log.contains("not running"));
}

class Flag : public engine::ActionInstant {
 public:
  static Flag* create(int* count) {
    Flag* f = engine::createRef<Flag>();
    f->m_count = count;
    return f;
  }
  bool init() { return true; }
  void update(float) override { ++*m_count; }

 private:
  int* m_count = nullptr;
};

TEST_F(ActionTest, InstantFiresOnceAtFirstStep) {
  Node* n = Node::create();
  scene->addChild(n);
  int count = 0;
  n->runAction(Flag::create(&count));
  frames(3);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

}  // namespace
