/*
 * Opens, stacks and closes modal panels over a host scene. addModuleUI shows a panel and pushes
 * it; popWindow takes the top one off, hands its reference to the release list and brings back the
 * one below. Showing puts the panel in a fresh container layer that grows, while hiding shrinks
 * that layer and then detaches both. The statics are shared by all panels, so a host must be set
 * through setParentLayer before a panel can appear.
 */
#include "ui/ModuleUI.h"

#include "engine/actions/CallFuncActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "framework/ScreenProfile.h"
#include "ui/DarkFrame.h"
#include "ui/StateEnableModuleUI.h"

namespace Corvale {

namespace {
// Below kContainerZ, so the overlay darkens the host but not the panels.
constexpr int kOverlayZ = 50;
constexpr int kContainerZ = 51;
constexpr float kGrowSeconds = 0.1f;
constexpr float kSmallScale = 0.1f;
}  // namespace

std::vector<ModuleUI*> ModuleUI::s_waitingStack;
std::vector<ModuleUI*> ModuleUI::s_shouldRemoveArray;
engine::WeakRef<StateEnableModuleUI> ModuleUI::s_parentLayer;
engine::Sprite* ModuleUI::s_darkFrame = nullptr;
bool ModuleUI::m_hideBefore = true;
bool ModuleUI::m_enableKeyBack = true;
// Replaces the 200 set by DarkFrame::create whenever a panel opens without hiding another.
float ModuleUI::m_darkOpacity = 220.0f;
bool ModuleUI::s_warnedNoHost = false;

void ModuleUI::create() {
  // A repeated call swaps the overlay: the old one leaves its parent and gives up the reference
  // taken below. That retain is needed because the new sprite is autoreleased.
  if (s_darkFrame != nullptr) {
    hideOverlay();
    s_darkFrame->release();
  }
  s_darkFrame = DarkFrame::create();
  if (s_darkFrame != nullptr) s_darkFrame->retain();
}

// Also closes what is still open, so no panel outlives the game's teardown.
void ModuleUI::destroy() {
  // Open panels are released directly here, those already closed by the next call, since the two
  // lists hold separate references.
  clearAllWindow();
  cleanNotUsedUI();
  s_parentLayer.reset();
  if (s_darkFrame != nullptr) {
    hideOverlay();
    s_darkFrame->release();
    s_darkFrame = nullptr;
  }
  m_hideBefore = true;
  m_enableKeyBack = true;
  s_warnedNoHost = false;
}

void ModuleUI::setParentLayer(StateEnableModuleUI* host) {
  cleanNotUsedUI();
  // Must compare before the reset below. If the old host is already gone, the weak reference reads
  // null and differs from a new host, so its panels are closed too.
  if (s_parentLayer.get() != host) clearAllWindow();
  s_parentLayer.reset(host);
  if (host == nullptr) {
    clearAllWindow();
  } else {
    s_warnedNoHost = false;
  }
}

void ModuleUI::addModuleUI(ModuleUI* panel, bool hideBefore) {
  if (panel == nullptr) {
    ENGINE_LOG_ERROR("ModuleUI::addModuleUI: no panel");
    return;
  }
  engine::Director::getInstance()->getKeypadDispatcher()->addDelegate(panel);
  m_hideBefore = hideBefore;
  StateEnableModuleUI* host = s_parentLayer.get();
  // Read before the push, while the top is still the panel that will lie underneath.
  ModuleUI* below = getCurrentUI();
  if (hideBefore && below != nullptr) {
    // The overlay stays and the host stays disabled.
    below->actionHide();
  } else {
    if (s_darkFrame != nullptr) s_darkFrame->setOpacity(static_cast<uint8_t>(m_darkOpacity));
    if (hideBefore) {
      if (host != nullptr) showOverlay(host);
    } else if (below != nullptr) {
      below->enableUItouch(false);
    }
    if (host != nullptr) host->disableLayerTouch();
  }
  // Runs before the push, so getCurrentUI inside onFinishAdd does not yet give this panel on its
  // first showing; when it grows back later, it does.
  panel->actionShow();
  s_waitingStack.push_back(panel);
}

void ModuleUI::popWindow(bool animated) {
  if (s_waitingStack.empty()) return;
  ModuleUI* top = s_waitingStack.back();
  if (animated) {
    // Only starts the shrink; the other branch detaches at once. Either way the stack's reference
    // still holds the panel through the lines below.
    top->actionRemove();
  } else {
    top->removeAfterAction();
  }
  unregisterBackKey(top);
  s_waitingStack.pop_back();
  // The stack's reference moves to the release list now; the container keeps
  // the panel alive while it shrinks.
  top->deleteMe();
  StateEnableModuleUI* host = s_parentLayer.get();
  // Without a host nothing is scheduled, and the panel waits in the list until cleanNotUsedUI runs
  // from setParentLayer or destroy.
  if (host != nullptr) host->schedule(&StateEnableModuleUI::clearNotUsedModuleUI);
  m_hideBefore = true;
  // Say B hid A, and C opened over B without hiding it. Closing C gives B its touch back; closing
  // B then makes A grow again. The host stays disabled and the overlay up until the stack is
  // empty.
  if (ModuleUI* next = getCurrentUI()) {
    // Each panel knows whether it was shrunk away: one that stayed visible is
    // never shown a second time.
    if (next->m_hidden) {
      next->actionShow();
    } else {
      next->enableUItouch(true);
    }
    return;
  }
  if (host != nullptr) host->enableLayerTouch();
  hideOverlay();
}

void ModuleUI::setSP(bool sideways) {
  if (s_darkFrame == nullptr) return;
  if (sideways) {
    s_darkFrame->setRotation(-90);
    // A quarter turn exchanges the sides, so the centre's coordinates are exchanged too: for a 960
    // by 640 screen it moves to (320, 480).
    s_darkFrame->setPosition(phoneSize.height / 2, phoneSize.width / 2);
  } else {
    s_darkFrame->setRotation(180);
    s_darkFrame->setPosition(phoneSize.width / 2, phoneSize.height / 2);
  }
}

void ModuleUI::cleanNotUsedUI() {
  std::vector<ModuleUI*> closed;
  // Swapped out first, so a panel closed from a destructor goes into the emptied list and does not
  // disturb this loop.
  closed.swap(s_shouldRemoveArray);
  for (ModuleUI* panel : closed) panel->release();
}

void ModuleUI::clearAllWindow() {
  while (!s_waitingStack.empty()) {
    ModuleUI* top = s_waitingStack.back();
    unregisterBackKey(top);
    // Popped before the release, so the stack never holds a pointer to a panel that may just have
    // been freed.
    s_waitingStack.pop_back();
    top->release();
  }
  m_hideBefore = true;
  hideOverlay();
}

void ModuleUI::keyBackClicked() {
  if (m_enableKeyBack && getCurrentUI() == this) popWindow(true);
}

void ModuleUI::actionShow() {
  // A hide or remove still running would detach the panel late: stop it (a
  // stopped sequence never reaches its call-back) and leave the old container.
  if (engine::Layer* old = m_container.get()) old->stopAllActions();
  detachFromContainer();
  m_hidden = false;
  StateEnableModuleUI* host = s_parentLayer.get();
  if (host == nullptr) {
    // A container no host holds would be freed at the frame's end.
    if (!s_warnedNoHost) {
      ENGINE_LOG_WARNING("ModuleUI: no host scene is set; the panel is not shown");
      s_warnedNoHost = true;
    }
    onFinishAdd();
    return;
  }
  engine::Layer* container = engine::Layer::create();
  // Grows and shrinks about the screen's centre.
  const engine::Size& size = container->getContentSize();
  container->setAnchorPoint(engine::Point(0.5f, 0.5f));
  container->setPosition(size.width / 2, size.height / 2);
  container->addChild(this);
  container->setVisible(true);
  container->setScale(kSmallScale);
  container->runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
  host->addChild(container, kContainerZ);
  m_container.reset(container);
  // The grow has only been started, so the panel's container is still at scale 0.1 here.
  onFinishAdd();
}

void ModuleUI::actionHide() {
  // Set before the shrink ends, so a popWindow during those 0.1 seconds already knows that this
  // panel must grow again.
  m_hidden = true;
  runShrink(&ModuleUI::hideAfterAction);
}

void ModuleUI::actionRemove() { runShrink(&ModuleUI::removeAfterAction); }

void ModuleUI::hideAfterAction() { detachFromContainer(); }

void ModuleUI::removeAfterAction() { detachFromContainer(); }

// Takes no reference of its own: the caller gives one up, as popWindow does with the stack's.
// Listing a panel twice would release it twice.
void ModuleUI::deleteMe() { s_shouldRemoveArray.push_back(this); }

void ModuleUI::runShrink(void (ModuleUI::*then)()) {
  engine::Layer* container = m_container.get();
  // Without a container there is nothing to shrink, and the call-back is not run either.
  if (container == nullptr) return;
  container->stopAllActions();  // a grow still running
  container->runAction(engine::Sequence::create(engine::ScaleTo::create(kGrowSeconds, kSmallScale),
                                                engine::CallFunc::create(this, then)));
}

void ModuleUI::detachFromContainer() {
  // Once the release list is emptied, the container may hold the panel's last reference; without
  // this guard the removal below could destroy the panel inside its own method.
  engine::RefGuard keep(this);
  engine::Layer* container = m_container.get();
  m_container.reset();
  // Not cleaned up: a panel that comes back keeps its own actions and selectors.
  if (getParent() != nullptr) removeFromParentAndCleanup(false);
  if (container != nullptr) {
    container->setVisible(false);
    container->removeFromParent();
  }
}

void ModuleUI::showOverlay(StateEnableModuleUI* host) {
  if (s_darkFrame == nullptr || s_darkFrame->getParent() == host) return;
  // A node has one parent at a time, so the overlay leaves the old host first; the retained
  // reference keeps it alive in between.
  s_darkFrame->removeFromParent();
  host->addChild(s_darkFrame, kOverlayZ);
}

void ModuleUI::hideOverlay() {
  if (s_darkFrame != nullptr) s_darkFrame->removeFromParent();
}

void ModuleUI::unregisterBackKey(ModuleUI* panel) {
  // Done before the panel's reference is given up, so the dispatcher keeps no entry for a closed
  // panel.
  engine::Director::getInstance()->getKeypadDispatcher()->removeDelegate(panel);
}

}  // namespace Corvale
