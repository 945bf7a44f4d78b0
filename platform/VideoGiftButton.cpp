/*
 * Runs a video button from press to outcome. The constructor registers the button with
 * VideoImpManager, a press calls playVideo there, and the manager's answer comes back through the
 * onPlayVideoAd methods. These go through outcome, which stores text and success, and the delayed
 * showOutcome applies both to the widget.
 */
#include "platform/VideoGiftButton.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gui/UILayer.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "framework/StringFormat.h"
#include "platform/OnlineParams.h"
#include "ui/MyUIButton.h"

namespace Corvale {
namespace {

constexpr const char* kPicture = "UI/p32/videoGiftBtnBg.png";
constexpr const char* kPictureWatched = "UI/p32/videoGiftBtnBgOK.png";
constexpr float kOutcomeDelay = 0.5f;

}  // namespace

VideoGiftButton* VideoGiftButton::create(const std::string& text) {
  VideoGiftButton* button = new VideoGiftButton();
  if (!button->init(text)) {
    button->release();
    return nullptr;
  }
  button->autorelease();
  return button;
}

VideoGiftButton::VideoGiftButton() { VideoImpManager::getInstance()->setDelegate(this); }

VideoGiftButton::~VideoGiftButton() {
  VideoImpManager* manager = VideoImpManager::getInstance();
  // A newer button may have replaced this one as delegate; clearing it regardless would cut that
  // button off from its answer.
  if (manager->getDelegate() == this) manager->setDelegate(nullptr);
}

bool VideoGiftButton::init(const std::string& text) {
  if (!Node::init()) return false;
  removeAllChildren();
  // The smaller ratio to a 960 by 640 layout keeps the button in proportion: a 1920 by 1080 screen
  // gives min(2.0, 1.6875) = 1.6875.
  const float k = std::min(phoneSize.width / 960.0f, phoneSize.height / 640.0f);
  engine::UILayer* layer = engine::UILayer::create();
  m_button = MyUIButton::create(true);
  m_button->loadTextureNormal(kPicture);
  m_button->setScale(k);
  m_button->setTextColor(0, 0, 0);
  m_button->setTitleFontSize(24);
  m_button->setTitleText(text);
  m_button->setTextPosition(engine::Point(0, 3));
  m_button->setVisible(true);
  m_button->setTouchEnabled(true);
  m_button->addReleaseEvent(this, engine::widgetHandler(&VideoGiftButton::onPlayVideoButtonClicked));
  layer->addWidget(m_button);
  addChild(layer);
  m_resultText = text;
  m_success = false;
  // Init wipes all three callbacks, so they have to be added after create has returned.
  m_playOK = m_closeView = m_requestFailed = Target();
  return true;
}

// Changes the title only; m_resultText stays as it was, and the next outcome writes over this
// title.
void VideoGiftButton::setText(const std::string& text) { m_button->setTitleText(text); }

void VideoGiftButton::addPlayAdOKCallback(engine::Ref* target, Callback callback) {
  m_playOK = {target, callback};
}

void VideoGiftButton::addCloseAdViewCallback(engine::Ref* target, Callback callback) {
  m_closeView = {target, callback};
}

void VideoGiftButton::addRequsetAdFailedCallback(engine::Ref* target, Callback callback) {
  m_requestFailed = {target, callback};
}

void VideoGiftButton::onPlayVideoButtonClicked(engine::Ref*) {
  VideoImpManager::getInstance()->playVideo();
  // An answer that arrives during playVideo is still shown only after the delay, so this line
  // cannot undo the re-enabling done by a failed outcome.
  m_button->setTouchEnabled(false);
}

void VideoGiftButton::onPlayVideoAdOK() {
  outcome("VideoGiftButton::onPlayVideoAdOK",
          formatFromData(LocaleManager::getLocalizedString(kOutcomeKeys[0]), {readExtraTimeAfterVideo()},
                         kOutcomeKeys[0]),
          true);
}

void VideoGiftButton::onPlayVideoAdFail() {
  outcome("VideoGiftButton::onPlayVideoAdFail", LocaleManager::getLocalizedString(kOutcomeKeys[1]), false);
}

void VideoGiftButton::onNoVideoLeft() {
  outcome("VideoGiftButton::onNoVideoLeft", LocaleManager::getLocalizedString(kOutcomeKeys[2]), false);
}

// getResultText and isSuccess change at once, while the button itself follows kOutcomeDelay later.
void VideoGiftButton::outcome(const char* logLine, std::string text, bool success) {
  ENGINE_LOG_INFO("%s", logLine);
  m_resultText = std::move(text);
  m_success = success;
  scheduleOnce(&VideoGiftButton::showOutcome, kOutcomeDelay);
}

void VideoGiftButton::showOutcome(float) {
  m_button->setTitleText(m_resultText);
  if (m_success) {
    m_button->setTouchEnabled(false);
    m_button->setVisible(false);
    m_button->loadTextureNormal(kPictureWatched);
    // The target is a plain pointer that this class does not retain, so it must still be alive
    // now. The call comes last, when the button is already hidden and the method has no more use
    // for its members.
    if (m_playOK.target != nullptr && m_playOK.callback != nullptr)
      (m_playOK.target->*m_playOK.callback)(this);
  } else {
    m_button->setTouchEnabled(true);
    m_button->loadTextureNormal(kPicture);
  }
}

}  // namespace Corvale
