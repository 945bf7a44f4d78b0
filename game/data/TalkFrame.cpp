/*
 * Plays a talk line by line, driven by a step counter that update advances. Steps 0 to 5 open the
 * bubble, 6 types the text, 7 and 8 wait, and 9 stops the updates until a touch. That touch calls
 * genCurrent, which restarts the updates at step 10; steps 10 to 16 close the line, move the line
 * index on and call genCurrent again for the next one. When no line is left, genCurrent tells the
 * listener instead.
 */
#include "game/data/TalkFrame.h"

#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprite/Sprite.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "framework/StringFormat.h"
#include "framework/TextureGlobals.h"
#include "game/data/PlayerRecord.h"
#include "game/data/StoryManager.h"
#include "ui/DarkFrame.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace Corvale {

namespace {

constexpr const char* kBubblePicture = "UI/p32/talk.png";
constexpr const char* kAssistantPicture = "UI/p8/assistant1.png";
constexpr const char* kPortrait = "UI/p8/big%d.png";
constexpr const char* kFont = "fzmmt";
constexpr float kStepSeconds = 0.05f;
// A frame longer than this is counted as kLongFrameCounts, so one stall adds less than a step's
// time and moves the head's fade by about 41 of 255.
constexpr float kLongFrame = 0.04f;
constexpr float kLongFrameCounts = 0.032f;
// Opacity per second: a full fade of 255 takes 0.2 s.
constexpr float kFadePerSecond = 1275;
// Measured in bytes, not characters: 40 characters of three bytes each are still short, 41 are
// long.
constexpr size_t kLongLine = 121;
constexpr int kTypeStep = 8;
// The boss of each story chapter, 1 to 8.
constexpr int kChapterBoss[] = {4, 3, 6, 1, 2, 5, 7, 12};
constexpr int kCharacterCount = 12;

}  // namespace

TalkFrame* TalkFrame::getLayer(const LevelTalkInfo* talk, bool withDarkFrame) {
  return create(talk, withDarkFrame);
}

TalkFrame* TalkFrame::create(const LevelTalkInfo* talk, bool withDarkFrame) {
  TalkFrame* frame = new TalkFrame();
  if (!frame->init(talk, withDarkFrame)) {
    frame->release();
    return nullptr;
  }
  // The caller must add the box to a parent to keep it, since the pool drops its reference later.
  frame->autorelease();
  return frame;
}

bool TalkFrame::init(const LevelTalkInfo* talk, bool withDarkFrame) {
  if (!engine::Layer::init()) return false;
  m_currentHead = nullptr;
  m_lineIndex = 0;
  m_step = 0;
  m_hasTalk = talk != nullptr;
  if (talk != nullptr) m_talk = *talk;
  if (withDarkFrame) {
    m_darkFrame = DarkFrame::create();
    if (m_darkFrame != nullptr) addChild(m_darkFrame);
  }
  m_bubble = engine::Sprite::create(kBubblePicture);
  m_bubble->setPosition(phoneSize.width / 2, 50);
  m_bubble->setScale(artScale);
  const engine::Size bubble = m_bubble->getContentSize();
  m_textLabel = ScaleLabelTTFHelper::create(
      "talk", kFont, 17, engine::Size(bubble.width * artScale - 25, bubble.height * artScale - 25),
      engine::TextHAlignment::Left);
  m_textLabel->setColor(engine::Color3B(0, 0, 0));
  // Needs the copied talk and the scaled bubble, because the heads are placed by the bubble's
  // height on screen.
  loadHeads();
  addChild(m_bubble);
  addChild(m_textLabel);
  m_skipLabel = ScaleLabelTTFHelper::create(LocaleManager::getLocalizedString("Skip"), kFont, 35);
  m_bubble->addChild(m_skipLabel);
  m_busy = false;
  m_listener = nullptr;
  m_skipArmed = 0;
  return true;
}

std::string TalkFrame::headFile(const std::string& name) const {
  const PlayerRecord* record = PlayerRecord::isAvalible() ? &PlayerRecord::getInstance() : nullptr;
  if (name == "player") {
    const int icon = record == nullptr ? 0 : record->getIconId();
    if (icon < 1 || icon > kCharacterCount) {
      ENGINE_LOG_WARNING("talk: no head for character %d", icon);
      return std::string();
    }
    return createStringFromFormat(kPortrait, icon);
  }
  if (name == "assistant") return kAssistantPicture;
  if (name == "boss") {
    // A boss talk names its own boss; other talks take the boss of the player's chapter, so
    // chapter 2 gives character 3.
    if (m_talk.isBossTalk) return createStringFromFormat(kPortrait, m_talk.bossId);
    const int chapter = record == nullptr ? 0 : record->bigLevel;
    if (chapter < 1 || chapter > 8) {
      ENGINE_LOG_WARNING("talk: no boss head for chapter %d", chapter);
      return std::string();
    }
    return createStringFromFormat(kPortrait, kChapterBoss[chapter - 1]);
  }
  // Such a name is the picture's own name: "big3" becomes "UI/p8/big3.png".
  if (name.compare(0, 3, "big") == 0) return "UI/p8/" + name + ".png";
  // "blank", and any name the box does not know.
  return std::string();
}

void TalkFrame::loadHeads() {
  const float x0 = isWideScreen() ? 130 : 90;
  const float y = 70 + 0.75f * m_bubble->getContentSize().height * m_bubble->getScaleY();
  for (size_t i = 0; i < m_talk.heads.size(); ++i) {
    const std::string file = headFile(m_talk.heads[i]);
    if (file.empty()) {
      // The empty place keeps the numbering, since lines refer to heads by position.
      m_headSprites.push_back(nullptr);
      continue;
    }
    engine::Sprite* head = engine::Sprite::create(file);
    head->setScale(file == kAssistantPicture ? artScale * 1.2f : artScale);
    // Heads on the left face the middle.
    const bool left = i % 2 == 0;
    head->setFlipX(left);
    head->setPosition(left ? x0 : phoneSize.width - x0, y);
    head->setVisible(false);
    addChild(head);
    m_headSprites.push_back(head);
  }
}

// Steps from character to character by the lead byte until it has passed byte i. In a text of "a"
// and a two-byte character, i = 1 gives 3, so the character is never cut. A stray continuation
// byte counts as one byte, so the loop always moves on, and the last line clamps a character cut
// off by the text's end. A negative i gives 0.
size_t TalkFrame::UTF8Split(int i, const std::string& text) {
  size_t at = 0;
  while (i >= 0 && at <= static_cast<size_t>(i) && at < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    at += lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : lead < 0xFC ? 5 : 6;
  }
  return at < text.size() ? at : text.size();
}

bool TalkFrame::isFinish() const { return static_cast<size_t>(m_lineIndex) >= m_talk.lines.size(); }

void TalkFrame::genCurrent() {
  // Tested before the busy flag. The listener may remove the box inside talkOver, so nothing of
  // the box is used after it.
  if (!m_hasTalk || isFinish()) {
    if (m_listener != nullptr) m_listener->talkOver();
    return;
  }
  // Touches while a line is opening, typing or closing are ignored, and do not arm Skip again.
  if (m_busy) return;
  ++m_skipArmed;
  const TalkInfo& line = m_talk.lines[static_cast<size_t>(m_lineIndex)];
  // Speaker 0 and speakers beyond the heads show none.
  engine::Sprite* head =
      line.speaker >= 1 && line.speaker <= m_headSprites.size() ? m_headSprites[line.speaker - 1] : nullptr;
  if (head != m_currentHead) {
    if (m_currentHead != nullptr) m_currentHead->setVisible(false);
    if (head != nullptr) head->setVisible(true);
    m_currentHead = head;
  }
  // Judged on the line as stored, before the player's name is put in.
  const float size = line.text.size() < kLongLine ? 17 : 16;
  m_textLabel->setFontSize(s_enableRetinaText ? size * 2 : size);
  m_currentText = line.text;
  if (m_currentText.find("%s") != std::string::npos) {
    const std::string name = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().name : std::string();
    m_currentText = formatFromData(m_currentText, {name}, "talk line");
  }
  m_textLabel->setString(m_currentText);
  m_textLabel->setPosition(phoneSize.width / 2, 53);
  if (m_currentHead != nullptr) m_currentHead->setVisible(false);
  m_textLabel->setVisible(false);
  m_bubble->setVisible(false);
  m_bubble->setPosition(phoneSize.width / 2, 50);
  // The flip set by loadHeads doubles as the mark of the left side. A line without a head is laid
  // out like one from the right.
  if (m_currentHead == nullptr || !m_currentHead->isFlipX()) {
    // A speaker on the right: the bubble's tail turns to that side.
    m_bubble->setFlipX(true);
    m_skipLabel->setPosition(90, 40);
  } else {
    m_bubble->setFlipX(false);
    m_skipLabel->setPosition(870, 40);
  }
  scheduleUpdate();
  m_busy = true;
  m_stepTime = 0;
}

bool TalkFrame::showText() {
  const int n = static_cast<int>(m_currentText.size());
  // m_typed is the index of the last byte to show. It starts at 1, so a text of 20 bytes goes
  // through 9, 17 and 19. An empty text gives -1, which shows nothing and counts as complete at
  // once.
  m_typed = m_typed + kTypeStep < n ? m_typed + kTypeStep : n - 1;
  m_textLabel->setString(m_currentText.substr(0, UTF8Split(m_typed, m_currentText)));
  return m_typed == n - 1;
}

void TalkFrame::update(float dt) {
  if (dt > kLongFrame) dt = kLongFrameCounts;
  m_stepTime += dt;
  // The step at the start of the frame is kept because the cases below change m_step, while the
  // timer at the end must know which step ran.
  const int step = m_step;
  switch (step) {
    case 0:
    case 14:
      m_bubble->setScale(artScale * 0.5f, artScale * 0.01f);
      m_bubble->setOpacity(125);
      // Only the opening shows the bubble; step 14 shares the shape but leaves its visibility
      // alone.
      if (step == 0) m_bubble->setVisible(true);
      m_step = step + 1;
      break;
    case 2:
    case 12:
      m_bubble->setScale(artScale, artScale * 0.1f);
      m_bubble->setOpacity(200);
      if (m_currentHead != nullptr) {
        m_currentHead->setVisible(true);
        m_currentHead->setOpacity(0);
      }
      m_headAlpha = 0;
      m_step = step + 1;
      break;
    case 4:
      m_bubble->setScale(artScale);
      m_bubble->setOpacity(255);
      m_step = 5;
      break;
    case 5:
      m_textLabel->setString("");
      m_textLabel->setVisible(true);
      m_typed = 1;
      m_step = 6;
      break;
    case 6:
      // Each advance waits for the step time, so the text grows by up to 8 bytes about every 0.05
      // s, rounded up to a whole character.
      if (m_stepTime > kStepSeconds && showText()) m_step = 7;
      break;
    case 9:
      // The line rests here fully typed. Clearing the busy flag lets the next touch through
      // genCurrent, and m_step stays at 10 so that the closing steps come next.
      unscheduleUpdate();
      m_busy = false;
      m_step = 10;
      break;
    case 10:
      m_textLabel->setVisible(false);
      m_step = 11;
      break;
    case 16: {
      m_bubble->setVisible(false);
      ++m_lineIndex;
      unscheduleUpdate();
      // The flag and the step must be reset before genCurrent, which returns at once while busy
      // and relies on step 0 to open the next line.
      m_busy = false;
      m_step = 0;
      // The listener may remove the box when the talk is over.
      engine::RefGuard keep(this);
      genCurrent();
      // Leaves at once, as the rest of update would work on the new line's state or on a finished
      // box.
      return;
    }
    default: break;
  }
  if (m_currentHead != nullptr && m_currentHead->isVisible()) {
    // Steps up to 9 fade the head in, later ones fade it out; at zero it is hidden, which also
    // ends this block for the following frames.
    if (m_step > 9) {
      m_headAlpha -= kFadePerSecond * dt;
      if (m_headAlpha <= 0) {
        m_headAlpha = 0;
        m_currentHead->setVisible(false);
      }
    } else {
      m_headAlpha += kFadePerSecond * dt;
      if (m_headAlpha > 255) m_headAlpha = 255;
    }
    m_currentHead->setOpacity(static_cast<uint8_t>(m_headAlpha));
  }
  if (m_stepTime > kStepSeconds) {
    // Step 6 moves on by its typing alone.
    if (step != 6) ++m_step;
    m_stepTime = 0;
  }
}

void TalkFrame::onTouchDown(const engine::Point& p) {
  ENGINE_LOG_DEBUG("talkFrame %f,%f", p.x, p.y);
  // Zero until the first line starts, so the owner's opening touch is not tested against Skip.
  // After a Skip it is zero again until another line starts or closes.
  if (m_skipArmed > 0) {
    // These areas are in screen points, while the label's positions in genCurrent are in the
    // bubble's own units; moving one means moving the other. A flipped bubble has Skip on the
    // left, from x 47 to 127.
    const engine::Rect skip =
        m_bubble->isFlipX() ? engine::Rect(47, 20, 80, 50) : engine::Rect(370, 20, 80, 50);
    if (skip.containsPoint(p)) {
      m_skipArmed = 0;
      // Skip does nothing in the tutorial.
      if (m_listener != nullptr && StoryManager::currentMode() != STORY_MODE_TUTORIAL) m_listener->talkOver();
      return;
    }
  }
  // A talk without lines ends at the first touch.
  if (!isFinish() || m_talk.lines.empty()) genCurrent();
}

}  // namespace Corvale
