/*
 * Steps the running actions of each target and lets them be added, found, paused and removed, even
 * from within a step. m_order owns one Element per target and sets the update order, while
 * m_byTarget points into it for lookups, so the two must change together. Removal only nulls a
 * slot and releases its action; compact() drops null slots and empty elements afterwards, at once
 * outside update() and otherwise at its end. That keeps indexes and Element pointers valid while
 * update() walks them.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = m_byTarget.find(target);
  return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (action == nullptr || target == nullptr) {
    ENGINE_LOG_ERROR("ActionManager::addAction: null action or target ignored");
    return;
  }
  // The original target stays set after stop(), so holds() looks in the target's list itself; a
  // finished action can therefore be added again.
  if (holds(action->getOriginalTarget(), action)) {
    ENGINE_LOG_ERROR("ActionManager::addAction: action already running; run a copyWithZone instead");
    return;
  }
  // The paused argument counts only when a new element is made; a target that already has one
  // keeps its current flag.
  Element* e = find(target);
  if (e == nullptr) {
    // Elements live behind unique_ptr, so growing m_order does not move them and the pointers in
    // m_byTarget and update() stay good.
    m_order.push_back(std::make_unique<Element>(Element{target, {}, paused}));
    e = m_order.back().get();
    m_byTarget[target] = e;
    target->retain();
  }
  action->retain();
  e->actions.push_back(action);
  action->startWithTarget(target);
}

bool ActionManager::holds(const Node* target, const Action* action) const {
  Element* e = find(target);
  return e != nullptr && std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end();
}

void ActionManager::clearSlot(Action*& slot) {
  Action* action = slot;
  // The slot is emptied before the release, which may destroy the action and run code that looks
  // at this list.
  slot = nullptr;
  m_dirty = true;
  action->release();
}

void ActionManager::removeAction(Action* action) {
  if (action == nullptr) return;
  Node* target = action->getOriginalTarget();
  if (Element* e = find(target)) {
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it != e->actions.end()) {
      clearSlot(*it);
      if (!m_inUpdate) compact();
      return;
    }
  }
  ENGINE_LOG_WARNING("ActionManager::removeAction: action is not running");
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (Element* e = find(target)) {
    for (Action*& slot : e->actions) {
      if (slot && slot->getTag() == tag) {
        clearSlot(slot);
        if (!m_inUpdate) compact();
        return;
      }
    }
  }
  ENGINE_LOG_DEBUG("ActionManager::removeActionByTag: no action with tag %d", tag);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* e = find(target);
  if (e == nullptr) return;
  for (Action*& slot : e->actions) {
    if (slot) clearSlot(slot);
  }
  if (!m_inUpdate) compact();
}

void ActionManager::removeAllActions() {
  for (size_t i = 0; i < m_order.size(); ++i) {
    for (Action*& slot : m_order[i]->actions) {
      if (slot) clearSlot(slot);
    }
  }
  if (!m_inUpdate) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (Element* e = find(target)) {
    for (Action* a : e->actions) {
      if (a && a->getTag() == tag) return a;
    }
  }
  return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  Element* e = find(target);
  if (e == nullptr) return 0;
  return static_cast<unsigned>(
      std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
  m_inUpdate = true;
  // Counts are taken up front: what is added during the update waits a frame.
  size_t targets = m_order.size();
  for (size_t i = 0; i < targets; ++i) {
    Element* e = m_order[i].get();
    if (e->paused) continue;
    size_t count = e->actions.size();
    // Pausing is tested again before each action, so a step that pauses its own target holds back
    // that target's remaining actions this frame. Slots are read by index because an added action
    // may reallocate the vector.
    for (size_t k = 0; k < count && !e->paused; ++k) {
      Action* action = e->actions[k];
      if (action == nullptr) continue;
      // Clearing the slot inside step() drops the manager's reference; the guards keep both
      // objects alive through isDone() and stop().
      RefGuard keepAction(action);
      RefGuard keepTarget(e->target);
      action->step(dt);
      if (e->actions[k] != action) continue;  // stopped inside its step
      if (!action->isDone()) continue;
      if (e->actions[k] != action) continue;  // stopped inside isDone
      action->stop();
      // stop() may itself have removed the action, and clearSlot() must not be given a null slot,
      // as it calls release() on what it finds.
      if (e->actions[k] == action) clearSlot(e->actions[k]);
    }
  }
  m_inUpdate = false;
  compact();
}

void ActionManager::compact() {
  if (!m_dirty) return;
  // Reset before the releases below, whose callbacks may set it again and run a nested compact().
  m_dirty = false;
  std::vector<Node*> released;
  for (auto& e : m_order) {
    e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
    if (e->actions.empty()) {
      // The map entry goes first, since its key is read from the element that reset() destroys.
      m_byTarget.erase(e->target);
      released.push_back(e->target);
      e.reset();
    }
  }
  m_order.erase(std::remove(m_order.begin(), m_order.end(), nullptr), m_order.end());
  // Last: a release may destroy a node, whose destructor calls back in here.
  for (Node* target : released) target->release();
}

}  // namespace engine
