#pragma once

#include <vector>

#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;

enum class TouchMode {
  AllAtOnce,  // one call per phase with every touch (standard handler)
  OneByOne,   // one call per touch; a began may claim it (targeted handler)
};

// A full-screen node of the design size, anchor (0, 0), that can take touches
// and the keypad's keys. It turns and scales about its origin.
//
// Touch registration: while the layer runs with touch enabled, it is
// registered with the touch dispatcher (targeted at its priority with its
// swallow flag in OneByOne mode, standard in AllAtOnce mode) through
// registerWithTouchDispatcher / unregisterFromTouchDispatcher; the keypad
// likewise.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
 public:
  static Layer* create() { return createRef<Layer>(); }
  // Leaves no registration behind, also one made by hand.
  ~Layer() override;
  bool init() override;

  void onEnter() override;
  void onExit() override;

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return m_touchEnabled; }
  void setTouchMode(TouchMode mode);
  TouchMode getTouchMode() const { return m_touchMode; }
  // Lower priorities are served first; 0 by default.
  void setTouchPriority(int priority);
  int getTouchPriority() const { return m_touchPriority; }
  // OneByOne mode: a claimed touch is kept from later handlers.
  void setSwallowsTouches(bool swallows);
  bool isSwallowsTouches() const { return m_swallowsTouches; }

  void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return m_keypadEnabled; }

  // OneByOne handlers. Answering true claims the touch: its moved, ended and
  // cancelled come here. Other code may call onTouchBegan directly.
  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch*) override {}
  void onTouchEnded(Touch*) override {}
  void onTouchCancelled(Touch*) override {}
  // AllAtOnce handlers.
  void onTouchesBegan(const std::vector<Touch*>&) override {}
  void onTouchesMoved(const std::vector<Touch*>&) override {}
  void onTouchesEnded(const std::vector<Touch*>&) override {}
  void onTouchesCancelled(const std::vector<Touch*>&) override {}

  void keyBackClicked() override {}
  void keyMenuClicked() override {}

  bool isRegisteredForTouches() const { return m_touchRegistered; }
  bool isRegisteredForKeypad() const { return m_keypadRegistered; }

 protected:
  // The seams to the touch and keypad dispatchers; overridable so a layer can
  // register differently (as a scroller registers without swallowing).
  virtual void registerWithTouchDispatcher();
  virtual void unregisterFromTouchDispatcher();
  virtual void registerWithKeypadDispatcher();
  virtual void unregisterFromKeypadDispatcher();

 private:
  void refreshTouchRegistration();
  void dropTouchRegistration();
  void syncRegistration(bool enabled, bool& registered, void (Layer::*add)(), void (Layer::*remove)());
  void refreshKeypadRegistration();

  bool m_touchEnabled = false;
  TouchMode m_touchMode = TouchMode::AllAtOnce;
  int m_touchPriority = 0;
  bool m_swallowsTouches = true;
  bool m_keypadEnabled = false;
  bool m_touchRegistered = false;
  bool m_keypadRegistered = false;
};

}  // namespace engine
