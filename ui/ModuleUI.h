#pragma once

#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

namespace Corvale {

class StateEnableModuleUI;

// A modal panel, and through its statics the one window manager of the
// application: the stack of open panels, one dark overlay behind them, the
// host scene they are shown in, the back key and the release of closed panels.
//
// Ownership: a caller hands addModuleUI a panel carrying one reference of its
// own that is not autoreleased (plain allocation, or a persistent panel's
// getInstance, which adds one each call); the stack owns it from then on. The
// container that shows the panel holds a second reference while it is
// attached. popWindow moves the stack's reference to the release list, which
// the host's per-frame selector empties: a panel is never freed during the
// call that closed it, nor while it still shrinks.
class ModuleUI : public engine::Layer {
 public:
  // Start-up and shut-down: the shared overlay (DarkFrame, at opacity 200).
  static void create();
  static void destroy();

  // Every hosting scene calls it in its init with itself. Releases closed
  // panels, then closes every open panel when the host changes.
  static void setParentLayer(StateEnableModuleUI* host);
  // Opens a panel. hideBefore true: the panel below shrinks away (the usual
  // value); false: it stays visible with its touch off.
  static void addModuleUI(ModuleUI* panel, bool hideBefore);
  // Closes the top panel; the one below grows back or gets its touch again.
  static void popWindow(bool animated);
  static bool hasUI() { return !s_waitingStack.empty(); }
  // The top panel, or null.
  static ModuleUI* getCurrentUI() { return s_waitingStack.empty() ? nullptr : s_waitingStack.back(); }
  static void setEnableKeyBack(bool enabled) { m_enableKeyBack = enabled; }
  // Turns the overlay for the sideways screen (true) or back (false: 180
  // degrees, which a uniform dark picture does not show).
  static void setSP(bool sideways);
  // Releases every closed panel.
  static void cleanNotUsedUI();
  // Closes every open panel at once, without animation; their containers stay
  // with the host that is being replaced.
  static void clearAllWindow();

  // Read-only views for the screens and the tests.
  static const std::vector<ModuleUI*>& getWaitingStack() { return s_waitingStack; }
  static const std::vector<ModuleUI*>& getShouldRemoveArray() { return s_shouldRemoveArray; }
  static StateEnableModuleUI* getParentLayer() { return s_parentLayer.get(); }
  static engine::Sprite* getDarkFrame() { return s_darkFrame; }
  static bool isHideBefore() { return m_hideBefore; }
  static bool isEnableKeyBack() { return m_enableKeyBack; }

  // Closes the top panel, only when this panel is the top: the dispatcher
  // gives the key to every open panel, and one press closes one panel.
  void keyBackClicked() override;
  // The panel's own touch handling (buttons, lists, text fields) on or off.
  virtual void enableUItouch(bool enabled) = 0;
  // At the end of every showing.
  virtual void onFinishAdd() {}
  // Never called by the framework.
  virtual void onFinishRemove() {}

  // Grows the panel in a new container on the host; a hide or remove still
  // running is stopped first.
  void actionShow();
  // Shrinks the container, then hideAfterAction / removeAfterAction.
  void actionHide();
  void actionRemove();
  // Detach the panel from its container and the container from the host. The
  // panel keeps whatever reference it has: the stack's, after a hide.
  void hideAfterAction();
  void removeAfterAction();
  // Lists the panel for release.
  void deleteMe();

  bool isHidden() const { return m_hidden; }
  engine::Layer* getContainer() const { return m_container.get(); }

 private:
  void detachFromContainer();
  void runShrink(void (ModuleUI::*then)());
  static void showOverlay(StateEnableModuleUI* host);
  static void hideOverlay();
  static void unregisterBackKey(ModuleUI* panel);

  // Gone with the host that carried it, so never dangling.
  engine::WeakRef<engine::Layer> m_container;
  // Shrunk away by actionHide; grows back when it is the top again.
  bool m_hidden = false;

  static std::vector<ModuleUI*> s_waitingStack;  // the top is the last
  static std::vector<ModuleUI*> s_shouldRemoveArray;
  static engine::WeakRef<StateEnableModuleUI> s_parentLayer;
  static engine::Sprite* s_darkFrame;  // retained
  // How the most recent panel was opened: true, it hid the panel below.
  static bool m_hideBefore;
  static bool m_enableKeyBack;
  static float m_darkOpacity;
  static bool s_warnedNoHost;
};

}  // namespace Corvale
