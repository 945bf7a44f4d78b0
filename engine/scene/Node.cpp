/*
 * Implements the scene tree: local transforms, displayed colours, child ownership, lifecycle and
 * drawing. Setters only mark the cached transform dirty, and it is rebuilt when next asked for;
 * colour and opacity instead push down to the children at once. Adding and reordering mark the
 * child list dirty, and it is sorted when next drawn or fetched through getChildren. Entering and
 * leaving the running state spread from parent to child and resume or pause the node's selectors
 * and actions, which live in the scheduler and action manager taken from the Director at
 * construction.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <typeinfo>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Mat4.h"
#include "engine/base/RefVector.h"
#include "engine/input/Touch.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Numbers are unique across all nodes, so children of equal z have a definite order although
// std::sort is not stable.
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}

const char* describe(const Node* n) { return n ? typeid(*n).name() : "null"; }

// The children, each held for the length of a walk over them.
RefVector<Node> held(const std::vector<Node*>& children) {
  RefVector<Node> copy;
  for (Node* child : children) copy.pushBack(child);
  return copy;
}

}  // namespace

Node::Node()
    : m_scheduler(Director::getInstance()->getScheduler()),
      m_actionManager(Director::getInstance()->getActionManager()) {}

Node::~Node() {
  m_scheduler->unscheduleAllForTarget(this);
  m_actionManager->removeAllActionsFromTarget(this);
  std::vector<Node*> children;
  // Emptied first, so code run by a child's release does not find the children in this list. A
  // child with another owner survives, hence its parent link is cleared before the release. No
  // onExit or cleanup is sent from here.
  children.swap(m_children);
  for (Node* child : children) {
    child->m_parent = nullptr;
    child->release();
  }
}

MatrixStack& Node::matrixStack() { return renderer().getMatrixStack(); }

Renderer& Node::renderer() { return *Director::getInstance()->getRenderer(); }

// --- properties

void Node::setPosition(const Point& p) {
  m_position = p;
  markTransformDirty();
}

void Node::setAnchorPoint(const Point& anchor) {
  m_anchorPoint = anchor;
  markTransformDirty();
}

Point Node::getAnchorPointInPoints() const {
  return Point(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

void Node::setContentSize(const Size& size) {
  m_contentSize = size;
  markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float sx, float sy) {
  // Goes through the virtual per-axis setters, so a subclass that overrides those also sees
  // uniform scaling.
  setScaleX(sx);
  setScaleY(sy);
}

void Node::setScaleX(float sx) {
  m_scaleX = sx;
  markTransformDirty();
}

void Node::setScaleY(float sy) {
  m_scaleY = sy;
  markTransformDirty();
}

void Node::setRotation(float degrees) {
  m_rotation = degrees;
  markTransformDirty();
}

void Node::setSkewX(float degrees) {
  m_skewX = degrees;
  markTransformDirty();
}

void Node::setSkewY(float degrees) {
  m_skewY = degrees;
  markTransformDirty();
}

void Node::setZOrder(int z) {
  if (m_parent) {
    // The parent must re-sort, so it makes the change; even an unchanged z counts as a new arrival
    // and moves the node behind its equals in order.
    m_parent->reorderChild(this, z);
  } else {
    m_zOrder = z;
  }
}

void Node::setColor(const Color3B& color) {
  m_color = color;
  // White is the neutral factor: with no parent, or one that does not cascade, the displayed
  // colour equals the node's own.
  updateDisplayedColor(m_parent && m_parent->m_cascadeColor ? m_parent->m_displayedColor : Color3B::white());
}

void Node::setOpacity(uint8_t opacity) {
  m_opacity = opacity;
  updateDisplayedOpacity(m_parent && m_parent->m_cascadeOpacity ? m_parent->m_displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool on) {
  m_cascadeColor = on;
  pushDisplayedColor();
}

void Node::setCascadeOpacityEnabled(bool on) {
  m_cascadeOpacity = on;
  pushDisplayedOpacity();
}

void Node::updateDisplayedColor(const Color3B& parent) {
  m_displayedColor = Color3B(static_cast<uint8_t>(m_color.r * parent.r / 255),
                             static_cast<uint8_t>(m_color.g * parent.g / 255),
                             static_cast<uint8_t>(m_color.b * parent.b / 255));
  pushDisplayedColor();
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // Integer arithmetic that rounds down: 200 under a parent's 100 gives 20000 / 255 = 78. A parent
  // value of 255 leaves the own value unchanged.
  m_displayedOpacity = static_cast<uint8_t>(m_opacity * parentOpacity / 255);
  pushDisplayedOpacity();
}

void Node::pushDisplayedColor() {
  // Passing white when cascading is off also restores the children's own colours after it is
  // switched off.
  Color3B passed = m_cascadeColor ? m_displayedColor : Color3B::white();
  for (Node* child : m_children) child->updateDisplayedColor(passed);
}

void Node::pushDisplayedOpacity() {
  uint8_t passed = m_cascadeOpacity ? m_displayedOpacity : 255;
  for (Node* child : m_children) child->updateDisplayedOpacity(passed);
}

void Node::setAdditionalTransform(const AffineTransform& t) {
  m_additional = t;
  m_hasAdditional = !t.isIdentity();
  markTransformDirty();
}

// --- transforms

const AffineTransform& Node::nodeToParentTransform() const {
  if (m_transformDirty) {
    Point anchor = getAnchorPointInPoints();
    // Each later step acts on the point earlier. With position (10, 20), scale 2, content 100 x 50
    // and anchor (0.5, 0.5), the corner (100, 50) becomes (50, 25) after the anchor shift, (100,
    // 50) after scaling and (110, 70) after translation.
    AffineTransform t = AffineTransform::translation(m_position.x, m_position.y);
    if (m_rotation != 0) t = t.rotate(m_rotation);
    if (m_skewX != 0 || m_skewY != 0) t = t.skew(m_skewX, m_skewY);
    if (m_scaleX != 1 || m_scaleY != 1) t = t.scale(m_scaleX, m_scaleY);
    if (anchor.x != 0 || anchor.y != 0) t = t.translate(-anchor.x, -anchor.y);
    if (m_hasAdditional) t = AffineTransform::concat(t, m_additional);
    m_transform = t;
    m_transformDirty = false;
  }
  return m_transform;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Only local transforms are cached, so a moved ancestor needs no dirty marks below it; the price
  // is this walk to the root on each call.
  for (const Node* p = m_parent; p != nullptr; p = p->m_parent) {
    t = AffineTransform::concat(t, p->nodeToParentTransform());
  }
  return t;
}

Point Node::convertToNodeSpace(const Point& worldPoint) const {
  return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
  if (touch == nullptr) return Point();
  return convertToNodeSpace(touch->getLocation());
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// --- children

void Node::addChild(Node* child, int z, int tag) {
  if (child == nullptr) {
    ENGINE_LOG_ERROR("Node::addChild: null child ignored (parent %s)", describe(this));
    return;
  }
  if (child == this) {
    ENGINE_LOG_ERROR("Node::addChild: a node cannot be its own child (%s)", describe(this));
    return;
  }
  // One parent at a time: to move a child, remove it from its old parent first, holding a
  // reference if that parent has the only one.
  if (child->m_parent != nullptr) {
    ENGINE_LOG_ERROR("Node::addChild: child %s already has parent %s (tag %d); not added to %s (tag %d)",
                     describe(child), describe(child->m_parent), child->m_parent->m_tag, describe(this),
                     m_tag);
    return;
  }
  child->retain();
  child->m_parent = this;
  child->m_zOrder = z;
  child->m_tag = tag;
  child->m_arrival = nextArrival();
  m_children.push_back(child);
  m_childrenDirty = true;
  child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::white());
  child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
  // Comes last, so onEnter sees the parent, tag, order and displayed colours in place. Under a
  // parent that is not running, the child waits for the parent's own onEnter.
  if (m_running) child->onEnter();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (child == nullptr || child->m_parent != this) return;
  auto it = std::find(m_children.begin(), m_children.end(), child);
  // Not found although the parent link still points here: removeAllChildrenWithCleanup has taken
  // the list and is detaching the child, and a callback asked for its removal again.
  if (it == m_children.end()) return;
  m_children.erase(it);
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) {
    removeChild(child, cleanup);
  } else {
    ENGINE_LOG_DEBUG("Node::removeChildByTag: no child with tag %d", tag);
  }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Node*> children;
  // Callbacks run during the loop may add children; those go into the fresh list and stay.
  children.swap(m_children);
  for (Node* child : children) detachChild(child, cleanup);
}

// The child is already out of m_children; this drops the link and the reference.
void Node::detachChild(Node* child, bool cleanup) {
  // The parent link stays valid through onExit and cleanup. The release must be last, as it may
  // destroy the child.
  if (child->m_running) child->onExit();
  if (cleanup) child->cleanup();
  child->m_parent = nullptr;
  child->release();
}

void Node::reorderChild(Node* child, int z) {
  if (child == nullptr || child->m_parent != this) {
    ENGINE_LOG_WARNING("Node::reorderChild: not a child of this node");
    return;
  }
  // The list itself is not touched here, only marked, so several reorders cost one sort.
  child->m_zOrder = z;
  child->m_arrival = nextArrival();
  m_childrenDirty = true;
}

Node* Node::getChildByTag(int tag) const {
  if (tag == kNoTag) return nullptr;
  for (Node* child : m_children) {
    // The first match in the list's current order wins when siblings share a tag; the search does
    // not sort first.
    if (child->m_tag == tag) return child;
  }
  return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
  sortAllChildren();
  return m_children;
}

void Node::sortAllChildren() const {
  if (!m_childrenDirty) return;
  std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
    return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder : a->m_arrival < b->m_arrival;
  });
  m_childrenDirty = false;
}

// --- lifecycle

void Node::onEnter() {
  // Set before the children are entered, so a child added by one of their callbacks is entered by
  // addChild.
  m_running = true;
  resumeSchedulerAndActions();
  // A held copy: an onEnter may add or remove, and so destroy, siblings.
  const RefVector<Node> children = held(m_children);
  for (Node* child : children) {
    // Skips a child that an earlier sibling's onEnter has removed, or that is already running, so
    // it is not entered twice.
    if (child->m_parent == this && !child->m_running) child->onEnter();
  }
}

void Node::onExit() {
  pauseSchedulerAndActions();
  // Cleared before the children leave, so a child added by their callbacks is not entered under a
  // parent that is stopping.
  m_running = false;
  const RefVector<Node> children = held(m_children);
  for (Node* child : children) {
    if (child->m_parent == this && child->m_running) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  const RefVector<Node> children = held(m_children);
  // Reaches the whole subtree, whether or not its nodes are running.
  for (Node* child : children) child->cleanup();
}

void Node::transform() { matrixStack().multiply(Mat4::fromAffine(nodeToParentTransform())); }

void Node::visit() {
  if (!m_visible) return;
  MatrixStack& stack = matrixStack();
  stack.push();
  transform();
  // The first loop stops at the first z of 0 or more, so it relies on sorted children. With z
  // values 2, -1 and 0 the order is -1, this node's draw, 0, 2.
  sortAllChildren();
  RefGuard self(this);
  size_t i = 0;
  for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) m_children[i]->visit();
  draw();
  // Continues from the same index, and the size is read afresh at each step because a visit may
  // change the list.
  for (; i < m_children.size(); ++i) m_children[i]->visit();
  // Balances the push above, so siblings start again from the parent's matrix.
  stack.pop();
}

// --- scheduling

void Node::scheduleUpdateWithPriority(int priority) {
  // The last argument is true for a node not yet running: the update is registered paused, and
  // onEnter resumes it.
  m_scheduler->scheduleUpdate(this, selector(&Node::update), priority, !m_running);
}

void Node::unscheduleUpdate() { m_scheduler->unscheduleUpdate(this); }

void Node::scheduleSelector(SelectorFn fn, float interval, unsigned repeat, float delay) {
  m_scheduler->schedule(this, fn, interval, repeat, delay, !m_running);
}

void Node::unscheduleSelector(SelectorFn fn) { m_scheduler->unschedule(this, fn); }

void Node::unscheduleAllSelectors() { m_scheduler->unscheduleAllForTarget(this); }

// --- actions

Action* Node::runAction(Action* action) {
  // As with selectors, an action given to a node that is not running starts paused and waits for
  // onEnter.
  m_actionManager->addAction(action, this, !m_running);
  return action;
}

void Node::stopAllActions() { m_actionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { m_actionManager->removeAction(action); }

void Node::stopActionByTag(int tag) { m_actionManager->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return m_actionManager->getActionByTag(tag, this); }

unsigned Node::numberOfRunningActions() const {
  return m_actionManager->numberOfRunningActionsInTarget(this);
}

void Node::pauseSchedulerAndActions() {
  m_scheduler->pauseTarget(this);
  m_actionManager->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  m_scheduler->resumeTarget(this);
  m_actionManager->resumeTarget(this);
}

}  // namespace engine
