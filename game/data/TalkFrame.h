#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/data/LevelTalkInfo.h"
#include "game/data/TalkFrameDelegate.h"

namespace engine {
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine

namespace Corvale {

// The dialogue box: a speech bubble at the bottom of the screen whose line
// types out a few characters at a time, the speaker's head above it on the
// left or the right, and "Skip" at the bubble's far end. The owner forwards
// its touches to onTouchDown, the first one with (0, 0) to show the first
// line; the listener is told when the talk is over and removes the box.
//
// The box keeps its own copy of the talk, so the talk tables may be reloaded
// while it is shown.
class TalkFrame : public engine::Layer {
 public:
  // Autoreleased; null when init fails.
  static TalkFrame* getLayer(const LevelTalkInfo* talk, bool withDarkFrame);
  static TalkFrame* create(const LevelTalkInfo* talk, bool withDarkFrame);

  virtual bool init(const LevelTalkInfo* talk, bool withDarkFrame);
  void update(float dt) override;

  void setTalkFrameDelegate(TalkFrameDelegate* listener) { m_listener = listener; }
  // A touch in screen points: Skip, or the next line once the shown one has
  // typed out.
  void onTouchDown(const engine::Point& p);
  bool isFinish() const;
  // Starts the line at the line index; tells the listener when none is left.
  void genCurrent();

  // The end of the prefix of `text` that holds the character containing byte
  // i, never past the text's end (malformed UTF-8 included).
  static size_t UTF8Split(int i, const std::string& text);

  // Views for the screens' checks and the tests.
  bool isBusy() const { return m_busy; }
  int getStep() const { return m_step; }
  int getTyped() const { return m_typed; }
  int getLineIndex() const { return m_lineIndex; }
  int getSkipArmed() const { return m_skipArmed; }
  const std::string& getCurrentText() const { return m_currentText; }
  engine::LabelTTF* getTextLabel() const { return m_textLabel; }
  engine::LabelTTF* getSkipLabel() const { return m_skipLabel; }
  engine::Sprite* getBubble() const { return m_bubble; }
  engine::Sprite* getCurrentHead() const { return m_currentHead; }
  const std::vector<engine::Sprite*>& getHeadSprites() const { return m_headSprites; }

 private:
  void loadHeads();
  // The picture file of a head, "" for none.
  std::string headFile(const std::string& name) const;
  // One typewriter advance; true when the whole text shows.
  bool showText();

  engine::LabelTTF* m_skipLabel = nullptr;
  bool m_busy = false;
  int m_skipArmed = 0;
  TalkFrameDelegate* m_listener = nullptr;
  std::string m_currentText;
  int m_typed = 0;
  int m_step = 0;
  float m_stepTime = 0;
  float m_headAlpha = 0;
  engine::Node* m_darkFrame = nullptr;
  engine::Sprite* m_bubble = nullptr;
  engine::LabelTTF* m_textLabel = nullptr;
  engine::Sprite* m_currentHead = nullptr;
  int m_lineIndex = 0;
  std::vector<engine::Sprite*> m_headSprites;
  LevelTalkInfo m_talk;
  bool m_hasTalk = false;
};

}  // namespace Corvale
