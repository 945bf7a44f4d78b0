/*
 * Checks the scene graph's rules for child order, visibility, tags, moving, cleanup, opacity and
 * bad children. Small Node subclasses make the behaviour observable: one writes its name to a
 * shared list when drawn, one counts updates, one removes a sibling from inside a lifecycle
 * callback. The tests build a tree, mostly under the fixture's scene, run frames where time
 * matters, then compare the list, the counters or the child vector. The shared list outlives a
 * single test, so the fixture empties it in SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/UIPanel.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestActions.h"

namespace {

using engine::Node;

std::vector<std::string> s_drawn;

class Drawn : public Node {
 public:
  static Drawn* create(const char* name) { return enginetest::named<Drawn>(name); }
  void draw() override { s_drawn.push_back(getDebugName()); }
};

// Reads the stored child order, so sorting can be checked without running a frame.
std::vector<std::string> names(const Node* parent) {
  std::vector<std::string> out;
  for (Node* c : parent->getChildren()) out.push_back(c->getDebugName());
  return out;
}

class NodeTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    s_drawn.clear();
  }
};

TEST_F(NodeTest, ChildrenDrawInZThenArrivalOrder) {
  Drawn* p = Drawn::create("P");
  scene->addChild(p);
  p->addChild(Drawn::create("A"), 0);
  Drawn* b = Drawn::create("B");
  p->addChild(b, -1);
  p->addChild(Drawn::create("C"), 0);
  p->addChild(Drawn::create("D"), 1);
  p->addChild(Drawn::create("E"), -1);
  EXPECT_EQ(names(p), (std::vector<std::string>{"B", "E", "A", "C", "D"}));

  p->reorderChild(p->getChildren()[2], 0);  // A again: a new arrival among z 0
  // The children now stand as B, E, C, A, D, and raising B from -1 to 2 moves it to the end. E,
  // the one child left below zero, is drawn before P itself; the others follow P.
  b->setZOrder(2);
  frames(1);
  EXPECT_EQ(s_drawn, (std::vector<std::string>{"E", "P", "C", "A", "D", "B"}));
}

TEST_F(NodeTest, InvisibleSubtreeDrawsNothingButKeepsItsActions) {
  Drawn* p = Drawn::create("P");
  Drawn* c = Drawn::create("C");
  scene->addChild(p);
  p->addChild(c);
  p->setVisible(false);
  c->runAction(enginetest::Nudge::create(1, 60));
  // The first frame adds nothing to the action, so 31 frames make 30 steps of 1/60 s: half of the
  // 60 units, x 30.
  frames(31);
  EXPECT_TRUE(s_drawn.empty());
  EXPECT_NEAR(c->getPositionX(), 30, 1e-3);
}

TEST_F(NodeTest, TagsIncludingNegativeAndNoTag) {
  Node* card = Node::create();
  scene->addChild(card, 0, -3);
  scene->addChild(Node::create(), 0, 9);
  EXPECT_EQ(scene->getChildByTag(-3), card);
  EXPECT_EQ(Node::create()->getTag(), engine::kNoTag);
  scene->addChild(Node::create());
  // An untagged child is in the scene at this point, yet looking up the "no tag" value must not
  // find it.
  EXPECT_EQ(scene->getChildByTag(engine::kNoTag), nullptr);
  scene->removeChildByTag(-3);
  EXPECT_EQ(scene->getChildByTag(-3), nullptr);
}

TEST_F(NodeTest, MovedWithoutCleanupKeepsPositionAndActions) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene->addChild(a);
  scene->addChild(b);
  Node* n = Node::create();
  a->addChild(n);
  auto* nudge = enginetest::Nudge::create(1, 60);
  n->runAction(nudge);
  frames(11);
  // The frames above drained the pool, so a holds the one reference left. This retain carries n
  // across the gap until b holds it.
  n->retain();
  n->removeFromParentAndCleanup(false);
  n->removeFromParent();  // already detached: harmless
  EXPECT_FALSE(n->isRunning());
  int steps = nudge->steps;
  frames(5);
  EXPECT_EQ(nudge->steps, steps);  // out of the running scene: not stepped
  b->addChild(n);
  n->release();
  EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
  frames(1);
  // Re-entering a running scene resumes the kept action: one frame, one step, continuing from x
  // 10.
  EXPECT_EQ(nudge->steps, steps + 1);
}

class Counter : public Node {
 public:
  int updates = 0;
  void update(float) override { ++updates; }
};

TEST_F(NodeTest, CleanupStopsActionsAndSelectorsRecursively) {
  Node* p = Node::create();
  auto* c = engine::createRef<Counter>();
  scene->addChild(p);
  p->addChild(c);
  c->runAction(enginetest::Nudge::create(1, 60));
  c->scheduleUpdate();
  frames(1);
  // Keeps p alive between the two parents. Unlike the move without cleanup, this plain removal
  // also drops the actions and the update selector of the child c.
  p->retain();
  p->removeFromParent();
  scene->addChild(p);
  p->release();
  frames(3);
  // The single update comes from the frame before the removal; the three frames after p returns
  // add none.
  EXPECT_EQ(c->updates, 1);
  EXPECT_EQ(c->numberOfRunningActions(), 0u);
}

// Takes its sibling away in its own onEnter, onExit or cleanup (a layer
// dropping a placeholder), while the parent walks its children.
class SiblingRemover : public Node {
 public:
  enum class When { Enter, Exit, Cleanup };
  When when = When::Enter;
  Node* sibling = nullptr;
  void onEnter() override {
    Node::onEnter();
    if (when == When::Enter) drop();
  }
  void onExit() override {
    Node::onExit();
    if (when == When::Exit) drop();
  }
  void cleanup() override {
    Node::cleanup();
    if (when == When::Cleanup) drop();
  }

 private:
  // Clears the pointer after use because the removal may destroy the sibling; a later callback
  // then finds null and does nothing.
  void drop() {
    if (sibling) sibling->removeFromParentAndCleanup(true);
    sibling = nullptr;
  }
};

TEST_F(NodeTest, AChildMayRemoveASiblingWhileTheParentEntersExitsOrCleansUp) {
  for (auto when : {SiblingRemover::When::Enter, SiblingRemover::When::Exit, SiblingRemover::When::Cleanup}) {
    SCOPED_TRACE(static_cast<int>(when));
    Node* parent = Node::create();
    auto* remover = engine::createRef<SiblingRemover>();
    auto* sibling = new Node();  // held by its parent alone: the removal destroys it
    parent->addChild(remover);
    parent->addChild(sibling);
    sibling->release();
    // Armed only once both children are in place. The remover was added first at the same z, so
    // the sibling comes after it in the child list.
    remover->when = when;
    remover->sibling = sibling;
    // Entering the running scene fires the Enter case; the removal on the next line fires Exit and
    // Cleanup.
    scene->addChild(parent);
    parent->removeFromParentAndCleanup(true);
    // No frame has run in this loop, so the autorelease pool still holds parent and it can be
    // inspected after its removal.
    EXPECT_EQ(parent->getChildren(), std::vector<Node*>{remover});
  }
}

TEST_F(NodeTest, APanelEmptiedWhileAChildRemovesASiblingOnExit) {
  auto* panel = engine::UIPanel::create();
  scene->addChild(panel);
  auto* remover = engine::createRef<SiblingRemover>();
  auto* sibling = new Node();
  panel->addChild(remover);
  panel->addChild(sibling);
  sibling->release();
  remover->when = SiblingRemover::When::Exit;
  remover->sibling = sibling;
  // Counted after both additions, hence the minus 2: what remains is the number of children the
  // panel made for itself.
  const size_t own = panel->getChildren().size() - 2;  // its background parts stay
  panel->removeAllChildrenWithCleanup(true);
  EXPECT_EQ(panel->getChildren().size(), own);
}

TEST_F(NodeTest, CascadedOpacityOnlyWhereSwitchedOn) {
  Node* p = Node::create();
  Node* c = Node::create();
  p->addChild(c);
  p->setOpacity(128);
  EXPECT_EQ(c->getDisplayedOpacity(), 255);
  p->setCascadeOpacityEnabled(true);
  // Switching the cascade on updates existing children at once. With both at 128 the displayed
  // value is 128 * 128 / 255, about 64, while the child's own opacity stays 128.
  EXPECT_EQ(c->getDisplayedOpacity(), 128);
  c->setOpacity(128);
  EXPECT_EQ(c->getDisplayedOpacity(), 64);
  EXPECT_EQ(c->getOpacity(), 128);
}

TEST_F(NodeTest, BadChildrenAreLoggedAndIgnored) {
  enginetest::LogCapture log;
  Node* a = Node::create();
  Node* b = Node::create();
  Node* n = Node::create();
  a->addChild(n);
  b->addChild(n);
  // The first parent wins: the second addChild is refused and logged, and b stays empty.
  EXPECT_EQ(n->getParent(), a);
  EXPECT_TRUE(log.contains("already has parent"));
  b->addChild(nullptr);
  EXPECT_TRUE(log.contains("null child"));
  EXPECT_EQ(b->getChildrenCount(), 0u);
}

}  // namespace
