/*
 * Routes host keyboard text to one attached delegate and shows or hides the keyboard as that slot
 * fills or empties. The dispatcher does not own the delegate; the IMEDelegate destructor clears
 * the slot instead.
 */
#include "engine/input/IMEDispatcher.h"

#include "engine/input/IMEDelegate.h"

namespace engine {

// Uses removeDelegate because the derived part is already gone and its overrides can no longer be
// called.
IMEDelegate::~IMEDelegate() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }

IMEDispatcher* IMEDispatcher::sharedDispatcher() {
  static IMEDispatcher s_dispatcher;
  return &s_dispatcher;
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate) {
  if (delegate == nullptr) return false;
  if (delegate == m_attached) return true;
  if (!delegate->canAttachWithIME()) return false;
  bool wasShown = m_attached != nullptr;
  if (m_attached) {
    if (!m_attached->canDetachWithIME()) return false;
    IMEDelegate* previous = m_attached;
    m_attached = nullptr;
    previous->didDetachWithIME();
  }
  m_attached = delegate;
  delegate->didAttachWithIME();
  // Moving from one field to another leaves the keyboard up, with no hook call.
  if (!wasShown) showKeyboard(true);
  // The delegate may have detached itself inside didAttachWithIME.
  return m_attached == delegate;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate) {
  if (delegate == nullptr || delegate != m_attached) return false;
  if (!delegate->canDetachWithIME()) return false;
  m_attached = nullptr;
  delegate->didDetachWithIME();
  showKeyboard(false);
  return true;
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
  if (delegate == nullptr || delegate != m_attached) return;
  m_attached = nullptr;
  showKeyboard(false);
}

void IMEDispatcher::insertText(const char* text, size_t length) {
  if (m_attached && text && length > 0) m_attached->insertText(text, length);
}

void IMEDispatcher::deleteBackward() {
  if (m_attached) m_attached->deleteBackward();
}

void IMEDispatcher::showKeyboard(bool show) {
  if (m_keyboardHook) m_keyboardHook(show);
}

}  // namespace engine
