/*
 * Feeds SDL window events to an InputRouter and keeps SDL's text input in step with the engine's
 * IMEDispatcher. handle() sorts events by type: a key is offered to an attached text field before
 * it can count as back, and mouse and finger positions are both brought to frame pixels before the
 * router gets them. The mapper remembers which router touch id belongs to the left button and to
 * each finger, so a later move or release reaches the touch its press began. After each event
 * these records are checked against router.isHeld(), since the router can drop a touch by itself.
 */
#include "desktop/SdlInputMapper.h"

#include <algorithm>
#include <cstring>

#include "desktop/InputRouter.h"
#include "engine/input/IMEDispatcher.h"

namespace desktop {
namespace {

// Converts a coordinate between two extents: with a window 800 wide and a frame 1600 wide, x = 100
// becomes 200. A source extent of zero or less returns the value unscaled, which avoids dividing
// by zero.
float scaled(int value, int from, int to) {
  return from > 0 ? static_cast<float>(value) * static_cast<float>(to) / static_cast<float>(from)
                  : static_cast<float>(value);
}

}  // namespace

SdlInputMapper::SdlInputMapper() {
  engine::IMEDispatcher* ime = engine::IMEDispatcher::sharedDispatcher();
  ime->setKeyboardHook([](bool show) {
    if (show) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  });
  // SDL starts with text input on; it follows the attached field instead.
  if (!ime->isAnyDelegateAttached()) SDL_StopTextInput();
}

SdlInputMapper::~SdlInputMapper() { engine::IMEDispatcher::sharedDispatcher()->setKeyboardHook(nullptr); }

// With no field attached this returns false at once, and Backspace goes on to be the back key in
// handle(). Escape is not taken here, so it means back even while a field is attached.
bool SdlInputMapper::handleTextKey(const SDL_KeyboardEvent& e) {
  engine::IMEDispatcher* ime = engine::IMEDispatcher::sharedDispatcher();
  if (!ime->isAnyDelegateAttached()) return false;
  if (e.keysym.sym == SDLK_BACKSPACE) {
    ime->deleteBackward();
    return true;
  }
  if (e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER) {
    // A held Return keeps sending key events; only the first inserts a line feed, but the repeats
    // are consumed too.
    if (e.repeat == 0) ime->insertText("\n", 1);
    return true;
  }
  return false;
}

void SdlInputMapper::handle(const SDL_Event& event, InputRouter& router, FrameSize windowSize,
                            FrameSize frameSize) {
  switch (event.type) {
    case SDL_QUIT: router.requestClose(); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: router.background(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: router.foreground(); break;
        case SDL_WINDOWEVENT_CLOSE: router.requestClose(); break;
        default: break;
      }
      break;
    case SDL_TEXTINPUT:
      engine::IMEDispatcher::sharedDispatcher()->insertText(event.text.text, std::strlen(event.text.text));
      break;
    case SDL_KEYDOWN:
      if (handleTextKey(event.key)) break;
      // Repeats are skipped, so holding the key down gives a single back call.
      if (event.key.repeat == 0 &&
          (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
           event.key.keysym.sym == SDLK_AC_BACK))
        router.back();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // Touch screens also send mouse events; the finger events carry them.
      bool fromTouch = event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                                     : event.button.which == SDL_TOUCH_MOUSEID;
      if (fromTouch) break;
      int mx = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
      int my = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
      float x = scaled(mx, windowSize.width, frameSize.width);
      float y = scaled(my, windowSize.height, frameSize.height);
      if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && m_mouseId < 0) {
        m_mouseId = router.freeTouchId();
        router.touchDown(m_mouseId, x, y);
        // Dropped (in the background): the button is not held for the app.
        if (!router.isHeld(m_mouseId)) m_mouseId = -1;
      } else if (event.type == SDL_MOUSEMOTION && m_mouseId >= 0) {
        router.touchMove(m_mouseId, x, y);
      } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT &&
                 m_mouseId >= 0) {
        router.touchUp(m_mouseId, x, y);
        m_mouseId = -1;
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event.tfinger, router, frameSize); break;
    default: break;
  }
  // A cancelled touch (focus lost) is no longer held for the app.
  if (m_mouseId >= 0 && !router.isHeld(m_mouseId)) m_mouseId = -1;
  // handleFinger() does not erase an entry after touchUp(); it goes here, once the router no
  // longer holds its id.
  m_fingers.erase(std::remove_if(m_fingers.begin(), m_fingers.end(),
                                 [&router](const Finger& f) { return !router.isHeld(f.id); }),
                  m_fingers.end());
}

void SdlInputMapper::handleFinger(const SDL_TouchFingerEvent& e, InputRouter& router, FrameSize frameSize) {
  // SDL gives finger positions as fractions of the window, so the frame size alone scales them:
  // 0.5 across a 1600 pixel frame is 800.
  float x = e.x * static_cast<float>(frameSize.width);
  float y = e.y * static_cast<float>(frameSize.height);
  auto it = std::find_if(m_fingers.begin(), m_fingers.end(),
                         [&e](const Finger& f) { return f.finger == e.fingerId; });
  if (e.type == SDL_FINGERDOWN) {
    // A second down for a tracked finger is ignored, otherwise one finger would own two touch ids
    // and its up would end only the first.
    if (it != m_fingers.end()) return;
    int id = router.freeTouchId();
    router.touchDown(id, x, y);
    // A touch the router did not take is not recorded, so the finger's later motion and up find no
    // entry and do nothing.
    if (router.isHeld(id)) m_fingers.push_back({e.fingerId, id});
  } else if (it != m_fingers.end()) {
    if (e.type == SDL_FINGERMOTION) {
      router.touchMove(it->id, x, y);
    } else {
      router.touchUp(it->id, x, y);
    }
  }
}

}  // namespace desktop
