#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class IMEDelegate;

// The host keyboard's door: one attached delegate at a time. The host feeds
// insertText and deleteBackward on the game thread (between frames, where it
// queues its other input); they go to the attached delegate, or nowhere.
// Attaching the first delegate and detaching the last call the keyboard hook
// the host sets (true: show the keyboard).
class IMEDispatcher {
 public:
  using KeyboardHook = std::function<void(bool show)>;

  static IMEDispatcher* sharedDispatcher();

  void setKeyboardHook(KeyboardHook hook) { m_keyboardHook = std::move(hook); }

  // True when `delegate` is attached afterwards. An attached other delegate
  // is detached first; false when it or `delegate` refuses.
  bool attachDelegateWithIME(IMEDelegate* delegate);
  // True when `delegate` was attached and is no longer; false when it refuses
  // or was not attached.
  bool detachDelegateWithIME(IMEDelegate* delegate);
  // A delegate going away: detached without being asked or told.
  void removeDelegate(IMEDelegate* delegate);
  IMEDelegate* getAttachedDelegate() const { return m_attached; }
  bool isAnyDelegateAttached() const { return m_attached != nullptr; }

  void insertText(const char* text, size_t length);
  void deleteBackward();

 private:
  void showKeyboard(bool show);

  IMEDelegate* m_attached = nullptr;
  KeyboardHook m_keyboardHook;
};

}  // namespace engine
