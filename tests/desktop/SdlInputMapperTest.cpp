/*
 * Sends hand-made SDL events through the input mapper and the router into a recording app, with no
 * window opened. Mouse positions come in window points and fingers as fractions of the window, and
 * both reach the app as frame pixels. Held touches and the background state carry over from one
 * event to the next, so the order of the sent events matters. Typed text takes another way, to the
 * field attached to the shared IMEDispatcher. The last test checks the mapping of design points
 * alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "desktop/DesignMapping.h"
#include "desktop/InputRouter.h"
#include "desktop/SdlInputMapper.h"
#include "engine/input/IMEDelegate.h"
#include "engine/input/IMEDispatcher.h"
#include "tests/desktop/RecordingApp.h"

namespace {

using desktop::FrameSize;

// A high-density window: 568x320 points, 1136x640 pixels.
const FrameSize kWindow{568, 320};
// Twice the window in each direction, so the mouse at 100, 50 must arrive as 200, 100.
const FrameSize kFrame{1136, 640};

struct Mapper {
  desktop_test::RecordingApp app;
  // Initialised from app, which must therefore stay declared before it.
  desktop::InputRouter router{app};
  desktop::SdlInputMapper mapper;

  void send(const SDL_Event& e) { mapper.handle(e, router, kWindow, kFrame); }
};

// The which field tells a real mouse, 0 here, from SDL_TOUCH_MOUSEID, the mark SDL puts on mouse
// events that it makes out of touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Positions run from 0 to 1 across the window, so 0.5, 0.5 arrives as pixel 568, 320.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

using Calls = std::vector<std::string>;

TEST(SdlInputMapper, LeftMouseIsATouchInDrawablePixels) {
  Mapper m;
  m.send(mouseMotion(1, 1));  // no button held: nothing
  m.send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  m.send(mouseMotion(110, 60));
  // The right button neither begins a touch nor disturbs the one that the left button holds.
  m.send(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
  m.send(mouseButton(SDL_MOUSEBUTTONUP, 120, 70));
  m.send(mouseMotion(130, 80));
  EXPECT_EQ(m.app.calls, (Calls{"began 0 200.0 100.0", "moved 0 220.0 120.0", "ended 0 240.0 140.0"}));
}

TEST(SdlInputMapper, FingersGetTheLowestFreeIdsAndTheirMouseEchoIsIgnored) {
  Mapper m;
  // SDL's finger ids can be large and have gaps, while the app gets small ones: 77 becomes 0 and
  // 12 becomes 1.
  m.send(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  // The echo of the finger that just went down; if it were taken for a real click, one press would
  // begin two touches.
  m.send(mouseButton(SDL_MOUSEBUTTONDOWN, 284, 160, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  m.send(finger(SDL_FINGERDOWN, 12, 0.25f, 0.75f));
  m.send(finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
  m.send(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  m.send(finger(SDL_FINGERDOWN, 99, 1.0f, 0.0f));   // takes the freed id 0
  m.send(finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f));  // never went down
  EXPECT_EQ(m.app.calls, (Calls{"began 0 568.0 320.0", "began 1 284.0 480.0", "moved 0 568.0 160.0",
                                "ended 0 568.0 160.0", "began 0 1136.0 0.0"}));
}

TEST(SdlInputMapper, FocusLossCancelsHeldTouchesThenGoesToTheBackground) {
  Mapper m;
  m.send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // already in the foreground
  m.send(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  m.send(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  m.send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  // A repeated loss must not send a second background call.
  m.send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  m.send(mouseMotion(20, 20));  // the cancelled button
  m.send(mouseButton(SDL_MOUSEBUTTONUP, 20, 20));
  m.send(key(SDLK_ESCAPE));  // no input in the background
  m.send(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 30));
  m.send(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  m.send(mouseButton(SDL_MOUSEBUTTONUP, 30, 30));  // its down was dropped
  m.send(mouseButton(SDL_MOUSEBUTTONDOWN, 40, 40));
  // Mouse and fingers share one set of ids: the held button has 0, so the finger gets 1. The
  // cancel frees both, and the press at 40, 40 gets 0 again.
  EXPECT_EQ(m.app.calls, (Calls{"began 0 20.0 20.0", "began 1 568.0 320.0", "cancelled 0 20.0 20.0",
                                "cancelled 1 568.0 320.0", "background", "foreground", "began 0 80.0 80.0"}));
}

TEST(SdlInputMapper, EscapeAndBackspaceAreTheBackKeyAndCloseEndsTheRun) {
  Mapper m;
  m.send(key(SDLK_ESCAPE));
  m.send(key(SDLK_ESCAPE, 1));  // auto-repeat
  m.send(key(SDLK_BACKSPACE));
  m.send(key(SDLK_a));
  EXPECT_EQ(m.app.calls, (Calls{"back", "back"}));
  // Closing is a request kept by the router, not a call to the app, which is why calls cannot show
  // it.
  EXPECT_FALSE(m.router.closeRequested());
  m.send(windowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(m.router.closeRequested());

  Mapper q;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  q.send(quit);
  EXPECT_TRUE(q.router.closeRequested());
}

// A field's stand-in: what the input method hands it.
struct TypedText : engine::IMEDelegate {
  // The bar marks the end of each call, so the test sees how the text was split as well as what it
  // was.
  void insertText(const char* text, size_t length) override { typed += std::string(text, length) + "|"; }
  void deleteBackward() override { typed += "<|"; }
  std::string typed;
};

TEST(SdlInputMapper, TextGoesToTheAttachedFieldAndBackspaceDeletesWhileAttached) {
  Mapper m;
  TypedText field;
  // Shared by the whole process: a field left attached would also take the text and backspaces of
  // later tests.
  engine::IMEDispatcher* ime = engine::IMEDispatcher::sharedDispatcher();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Two characters of three UTF-8 bytes each, 7 bytes with the ending zero, which fits the event's
  // fixed buffer.
  std::strcpy(text.text.text, "名字");
  m.send(text);  // no field: dropped
  ASSERT_TRUE(ime->attachDelegateWithIME(&field));
  m.send(text);
  m.send(key(SDLK_BACKSPACE));
  m.send(key(SDLK_BACKSPACE, 1));  // held: deletes again
  m.send(key(SDLK_RETURN));
  EXPECT_EQ(field.typed, "名字|<|<|\n|");
  EXPECT_TRUE(m.app.calls.empty()) << "no back key while a field is attached";
  // Escape stays the back key even while a field is attached; just Backspace changes its meaning.
  m.send(key(SDLK_ESCAPE));
  EXPECT_EQ(m.app.calls, (Calls{"back"}));
  ASSERT_TRUE(ime->detachDelegateWithIME(&field));
  m.send(key(SDLK_BACKSPACE));
  EXPECT_EQ(m.app.calls, (Calls{"back", "back"}));
  EXPECT_EQ(field.typed, "名字|<|<|\n|");
}

TEST(DesignMapping, ShowAllFitFlipsYAndCentresTheDesign) {
  struct Case {
    float x, y;
    FrameSize design, frame;
    float px, py;
  };
  // The smaller of the two scales is used and the rest is split into equal bars. For 1280x640 the
  // scale is 640 / 320 = 2, the design is 1136 wide, and (1280 - 1136) / 2 = 72 is left on each
  // side. For 1136x800 the bars are (800 - 640) / 2 = 80 high, so the design's bottom lies at 800
  // - 80 = 720.
  const Case cases[] = {
      {0, 0, {568, 320}, {1136, 640}, 0, 640},
      {284, 160, {568, 320}, {1136, 640}, 568, 320},
      {568, 320, {568, 320}, {1136, 640}, 1136, 0},
      {0, 0, {568, 320}, {1280, 640}, 72, 640},  // wider frame: bars left and right
      {0, 0, {568, 320}, {1136, 800}, 0, 720},   // taller frame: bars top and bottom
      {10, 20, {0, 0}, {1136, 640}, 10, 620},    // no design size: the frame's
  };
  for (const Case& c : cases) {
    desktop::FramePoint p = desktop::designToFrame(c.x, c.y, c.design, c.frame);
    EXPECT_FLOAT_EQ(p.x, c.px) << c.frame.width << "x" << c.frame.height;
    EXPECT_FLOAT_EQ(p.y, c.py) << c.frame.width << "x" << c.frame.height;
  }
}

}  // namespace
