#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every target once a frame: actions in order of addition,
// targets in order of their first action. Retains each action, and each target
// while it has actions.
//
// Safe inside a running action's step, update or isDone: stopping that action,
// stopping all of its target's actions, removing the target from its parent.
// The action and its target stay alive until the call returns; stopped actions
// are not stepped again; actions added during the update start next frame.
// A removed action is released without stop(): only an action that finishes
// gets stop(), so a step that stops its own target's actions can go on safely.
class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void update(float dt);

  // Starts the action on the target; paused while the target is not running.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  unsigned numberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

 private:
  struct Element {
    Node* target;
    std::vector<Action*> actions;  // stopped slots hold null until compaction
    bool paused;
  };

  Element* find(const Node* target) const;
  bool holds(const Node* target, const Action* action) const;
  // Releases the action held in the slot; the slot becomes null.
  void clearSlot(Action*& slot);
  void compact();

  std::vector<std::unique_ptr<Element>> m_order;
  std::unordered_map<const Node*, Element*> m_byTarget;
  bool m_inUpdate = false;
  bool m_dirty = false;
};

}  // namespace engine
