/*
 * Keeps a layer's entries in the touch and keypad dispatchers in step with its enabled flags and
 * its running state. Enter, exit and the setters end in syncRegistration, which compares the
 * wanted state with the recorded one and calls the add or remove seam only when they differ.
 * Changes to mode, priority or swallowing drop the touch entry first, since that comparison would
 * not notice them.
 */
#include "engine/scene/Layer.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::~Layer() {
  Director* director = Director::getInstance();
  // Goes to the dispatchers directly: in a destructor a virtual call no longer reaches a
  // subclass's override.
  director->getTouchDispatcher()->removeDelegate(this);
  KeypadDispatcher* keypad = director->getKeypadDispatcher();
  if (keypad->isRegistered(this)) keypad->removeDelegate(this);
}

bool Layer::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

void Layer::onEnter() {
  Node::onEnter();
  refreshTouchRegistration();
  refreshKeypadRegistration();
}

void Layer::onExit() {
  // Clears the running state first; a refresh before it would find the layer still running and
  // keep the entries.
  Node::onExit();
  refreshTouchRegistration();
  refreshKeypadRegistration();
}

void Layer::setTouchEnabled(bool enabled) {
  m_touchEnabled = enabled;
  refreshTouchRegistration();
}

// Mode, priority and swallowing shape the registration: an active one is redone.
void Layer::setTouchMode(TouchMode mode) {
  if (mode == m_touchMode) return;
  // The old entry is removed while the old mode still stands. Without the drop, an enabled,
  // running layer would compare true with true and keep its old entry.
  dropTouchRegistration();
  m_touchMode = mode;
  refreshTouchRegistration();
}

void Layer::setTouchPriority(int priority) {
  if (priority == m_touchPriority) return;
  dropTouchRegistration();
  m_touchPriority = priority;
  refreshTouchRegistration();
}

void Layer::setSwallowsTouches(bool swallows) {
  if (swallows == m_swallowsTouches) return;
  dropTouchRegistration();
  m_swallowsTouches = swallows;
  refreshTouchRegistration();
}

void Layer::dropTouchRegistration() {
  if (m_touchRegistered) unregisterFromTouchDispatcher();
  m_touchRegistered = false;
}

void Layer::setKeypadEnabled(bool enabled) {
  m_keypadEnabled = enabled;
  refreshKeypadRegistration();
}

void Layer::refreshTouchRegistration() {
  syncRegistration(m_touchEnabled, m_touchRegistered, &Layer::registerWithTouchDispatcher,
                   &Layer::unregisterFromTouchDispatcher);
}

void Layer::refreshKeypadRegistration() {
  syncRegistration(m_keypadEnabled, m_keypadRegistered, &Layer::registerWithKeypadDispatcher,
                   &Layer::unregisterFromKeypadDispatcher);
}

// Registered exactly while enabled and running.
void Layer::syncRegistration(bool enabled, bool& registered, void (Layer::*add)(), void (Layer::*remove)()) {
  bool want = enabled && isRunning();
  if (want == registered) return;
  // Recorded before the call, so a seam that triggers another refresh finds nothing left to do.
  // The member pointers dispatch virtually, so overridden seams are honoured.
  registered = want;
  (this->*(want ? add : remove))();
}

bool Layer::onTouchBegan(Touch*) { return false; }

void Layer::registerWithTouchDispatcher() {
  TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
  if (m_touchMode == TouchMode::OneByOne) {
    touches->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
  } else {
    touches->addStandardDelegate(this, m_touchPriority);
  }
}

void Layer::unregisterFromTouchDispatcher() {
  Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void Layer::registerWithKeypadDispatcher() {
  Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
}

void Layer::unregisterFromKeypadDispatcher() {
  Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
}

}  // namespace engine
