/*
 * Builds a message box in the constructor and turns a button press into a call on the delegate.
 * init hangs the labels and the button layer on the frame picture, so that they follow its
 * position and scale, and moves the dark overlay shared through ModuleUI, remembering where it
 * stood. Both button handlers go through answer, which closes the box, puts the overlay back and
 * only then calls the delegate. The back key has its own path, keyBackClicked, which restores the
 * overlay without an answer.
 */
#include "ui/AlertViewUI.h"

#include "engine/base/Assert.h"
#include "engine/gui/UILayer.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprite/Sprite.h"
#include "framework/AudioEngine.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "ui/MyUIButton.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace Corvale {

namespace {

constexpr const char* kFramePicture = "UI/p8/frame_prompt.png";
constexpr const char* kButtonPicture = "UI/p32/btn_endless_continue.png";
constexpr const char* kFont = "fzmmt";
constexpr float kTitleSize = 40;
constexpr float kButtonTextSize = 30;
constexpr float kButtonScale = 0.8f;
// This and the spread are in the frame's unscaled units. In a frame 600 wide two buttons stand at
// x 180 and 420, a single one at 300.
constexpr float kButtonY = 60;
constexpr float kButtonSpread = 120;
constexpr AudioEngine::SoundId kClickSound = 0;

MyUIButton* makeButton(bool haveCancel, const std::string& text) {
  MyUIButton* button = MyUIButton::create(haveCancel);
  if (button == nullptr) return nullptr;
  button->setTouchEnabled(true);
  button->setScale(kButtonScale);
  button->loadTextureNormal(kButtonPicture);
  button->setTitleText(LocaleManager::getLocalizedString(text));
  button->setTextColor(250, 200, 100);
  button->setTitleFontSize(kButtonTextSize);
  return button;
}

}  // namespace

// Spelling and double spaces are part of the lookup keys and must match the locale table. One
// entry too many fails to compile; one too few leaves a null pointer at the end. Literals without
// a comma between them join into one entry, so a lost comma merges two keys and shifts the rest.
const char* const AlertViewUI::kAlertTexts[kAlertTextCount] = {
    "Notice",
    "Confirm",
    "Cancel",
    "Support",
    "Rate",
    "Nope",
    "Load  & Continue",
    "New Story",
    "debris not enough!",
    "当前版本暂不支持",
    "Are you sure",
    "Need:%s",
    "Need pass %s to unlock",
    "The skill level is max",
    "No Enough Coin, Do you want to get more coin?",
    "No Enough Coin",
    "Unlocked successfully! Do you want to use this guy now?",
    "There is a record,New Story will cause loss of current progress",
    "Should you want to enter the tutorial stage?",
    "You have not select a character",
    "You haven't create role,please create it at first.",
    "Your name is be outside the law",
    "You have not enter your name",
    "If you return to menu,your adventure will restart. If you want to continue your game, use Reborn item "
    "in "
    "this UI.Are you sure return to menu?",
    "Cost a reborn item to restart,are you sure?",
    "No Enough Reborn item,Do you want to get more?",
    "Too clean to use this skill",
    "对方玩家失去连接，游戏中断",
    "OnLine Game come soon,please wait",
    "Quit Game?",
    "%s,so glad to play with you,whould you take a moment to give us good reputation",
    "will you go to the tutorial?",
    "Do you want to exit current level?you div document will lose.are you sure?",
    "Congratulations,level up to %d ,now you can use luck spin",
};

AlertViewUI::AlertViewUI(AlertViewDelegate* delegate, engine::Ref* object, int tag,
                         const engine::Point& position, int buttonCount, const std::string& title,
                         const std::string& message, int fontSize, const std::string& yesText,
                         const std::string& noText) {
  // init is virtual, but during construction the call stays in this class: a derived class's
  // override is not run from here.
  init(delegate, object, tag, position, buttonCount, title, message, fontSize, yesText, noText);
}

bool AlertViewUI::init(AlertViewDelegate* delegate, engine::Ref* object, int tag,
                       const engine::Point& position, int buttonCount, const std::string& title,
                       const std::string& message, int fontSize, const std::string& yesText,
                       const std::string& noText) {
  if (!engine::Layer::init()) return false;
  // Delegate and object are kept as plain pointers without a retain, so both must still be alive
  // when a button is pressed.
  m_delegate = delegate;
  m_object = object;
  m_tag = tag;

  m_frame = engine::Sprite::create(kFramePicture);
  // The scale follows the picture's own height: 320 high gives 0.5, or 0.65 on a phone.
  const float k = m_frame->getContentSize().height / 640;
  m_frame->setScale(isPhone() ? k * 1.3f : k);
  m_frame->setPosition(position);
  // Alerts over a wide menu darken the page they stand on; the overlay goes
  // back when the alert leaves, so the next panel is darkened in its place.
  if (engine::Sprite* overlay = ModuleUI::getDarkFrame()) {
    // Saved before the move, since close and keyBackClicked have no other record of the old place.
    m_overlayHome = overlay->getPosition();
    m_overlayMoved = true;
    overlay->setPosition(position);
  }
  addChild(m_frame);
  const float w = m_frame->getContentSize().width;
  const float h = m_frame->getContentSize().height;

  LabelTTF16Bit* titleLabel = ScaleLabelTTFHelper::create(title, kFont, kTitleSize);
  ScaleLabelTTFHelper::setShrinkString(titleLabel, title, w);
  titleLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
  titleLabel->setColor(engine::Color3B(255, 240, 0));
  titleLabel->setPosition(w / 2, 220);
  m_frame->addChild(titleLabel);
  m_titleLabel = titleLabel;

  // In a frame 600 by 320 the text box is 520 by 100, centred at (300, 170).
  LabelTTF16Bit* messageLabel =
      ScaleLabelTTFHelper::create(message, kFont, static_cast<float>(fontSize),
                                  engine::Size(w - 80, h / 2 - 60), engine::TextHAlignment::Center);
  messageLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
  messageLabel->setColor(engine::Color3B(74, 100, 157));
  messageLabel->setPosition(w / 2, h / 2 + 10);
  m_frame->addChild(messageLabel);
  m_messageLabel = messageLabel;

  engine::UILayer* buttons = engine::UILayer::create();
  m_yesButton = makeButton(true, yesText);
  m_yesButton->addReleaseEvent(this, engine::widgetHandler(&AlertViewUI::onYESBtnClick));
  m_noButton = makeButton(false, noText);
  m_noButton->addReleaseEvent(this, engine::widgetHandler(&AlertViewUI::onNOBtnClick));
  if (buttonCount == 1) {
    m_yesButton->setPosition(engine::Point(w / 2, kButtonY));
    buttons->addWidget(m_yesButton);
    // Built, never shown.
    m_noButton->setVisible(false);
    m_noButton->setTouchEnabled(false);
    // The hidden button still joins the layer, so getNoButton returns a button of the box for
    // either count.
    buttons->addWidget(m_noButton);
  } else if (buttonCount == 2) {
    m_yesButton->setPosition(engine::Point(w / 2 - kButtonSpread, kButtonY));
    m_noButton->setPosition(engine::Point(w / 2 + kButtonSpread, kButtonY));
    buttons->addWidget(m_yesButton);
    buttons->addWidget(m_noButton);
  } else {
    // A programming error, not input.
    ENGINE_ASSERT(false);
  }
  m_frame->addChild(buttons);
  return true;
}

void AlertViewUI::keyBackClicked() {
  // Read before the base call, which may take the alert off the window stack and so change
  // getCurrentUI. When the key is ignored the alert stays, and the overlay stays with it.
  const bool closing = isEnableKeyBack() && getCurrentUI() == this;
  ModuleUI::keyBackClicked();
  if (closing && m_overlayMoved) {
    if (engine::Sprite* overlay = ModuleUI::getDarkFrame()) overlay->setPosition(m_overlayHome);
    m_overlayMoved = false;
  }
}

void AlertViewUI::close() {
  ModuleUI::popWindow(true);
  if (m_overlayMoved) {
    if (engine::Sprite* overlay = ModuleUI::getDarkFrame()) overlay->setPosition(m_overlayHome);
    m_overlayMoved = false;
  }
}

void AlertViewUI::answer(bool yes) {
  // The stack's reference goes to the release list, which is emptied next
  // frame at the earliest: the alert lives on through this call.
  engine::RefGuard keep(this);
  AlertViewDelegate* delegate = m_delegate;
  // Closing comes before the delegate call: a handler that opens another alert then finds the
  // overlay back home, and the new alert records that place instead of this one's position.
  close();
  // Without a delegate the box just closes, with no click sound.
  if (delegate == nullptr) return;
  AudioEngine::playSound(kClickSound);
  if (yes) {
    delegate->onOKBtnClick(m_object, m_tag);
  } else {
    delegate->onCancelBtnClick(m_object, m_tag);
  }
}

void AlertViewUI::onYESBtnClick(engine::Ref*) { answer(true); }

void AlertViewUI::onNOBtnClick(engine::Ref*) { answer(false); }

}  // namespace Corvale
