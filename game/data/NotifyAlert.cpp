#include "game/data/NotifyAlert.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprite/Sprite.h"
#include "framework/ScreenProfile.h"
#include "game/data/PlayerRecord.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace Corvale {

namespace {

constexpr const char* kFont = "fzmmt";

float shownWidth(const engine::Node* node) { return node->getContentSize().width * node->getScaleX(); }

// The height of the HUD's frame bands: half of what the board leaves of the
// design height. Before the first level has set a board there is no band, and
// the banner rests with its middle at 3/4 of the screen's height.
float frameBandHeight() {
  const float H = phoneSize.height;
  if (!(worldSize.height > 0 && worldSize.height < H)) return 0;
  return (H - worldSize.height) / 2;
}

}  // namespace

NotifyAlert* NotifyAlert::create(const std::string& text) { return engine::createRef<NotifyAlert>(text); }

float NotifyAlert::restingY() {
  const float H = phoneSize.height;
  return 5 * H / 4 - (H - frameBandHeight());
}

bool NotifyAlert::init(const std::string& text) {
  if (!engine::Layer::init()) return false;
  const float W = phoneSize.width;
  const float H = phoneSize.height;
  m_background = engine::Sprite::create("UI/p32/missionAlert.png");
  m_icon = engine::Sprite::create("UI/p8/missionFinished.png");
  if (m_background == nullptr || m_icon == nullptr) return false;
  m_background->setScale(artScale);
  m_icon->setScale(artScale);
  const float backgroundWidth = shownWidth(m_background);
  const float iconWidth = shownWidth(m_icon);
  const float left = W / 2 - backgroundWidth / 2;
  m_background->setPosition(W / 2, H / 2);
  addChild(m_background);
  m_icon->setPosition(left + iconWidth * 3 / 4, H / 2);
  addChild(m_icon);

  m_title = ScaleLabelTTFHelper::create(text, kFont, 20);
  // The room right of the icon, a quarter icon kept clear at each end.
  ScaleLabelTTFHelper::setShrinkString(m_title, text, backgroundWidth - iconWidth * 2);
  float x = (left + iconWidth * 7 / 4 + shownWidth(m_title) / 2) * 0.9f;
  const bool english = !PlayerRecord::isAvalible() || PlayerRecord::getInstance().language == 0;
  if (english) x *= 0.85f;
  m_title->setPosition(x, H / 2);
  addChild(m_title);

  setPosition(0, 3 * H / 4);
  m_restedTime = 0;
  scheduleUpdate();
  return true;
}

void NotifyAlert::update(float dt) {
  const float H = phoneSize.height;
  const float y = getPosition().y;
  if (y <= restingY() && m_restedTime < kRestTime) {
    m_restedTime += dt;
    return;
  }
  const bool rested = m_restedTime >= kRestTime;
  setPosition(0, rested ? y + kSpeed * dt : y - kSpeed * dt);
  if (rested && getPosition().y >= 3 * H / 4) unscheduleUpdate();
}

void NotifyAlert::setSpriteFrameScale(float scale) {
  if (m_background != nullptr) m_background->setScale(scale);
}

void NotifyAlert::setTitleScale(float scale) {
  if (m_title != nullptr) m_title->setScale(scale);
}

}  // namespace Corvale
