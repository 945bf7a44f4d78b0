#include "game/play/GameLoadingLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprite/Sprite.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "game/play/GameResource.h"

namespace Corvale {

GameLoadingLayer* GameLoadingLayer::create(int levelType, int chapter) {
  GameLoadingLayer* layer = new GameLoadingLayer();
  if (!layer->initWithType(levelType, chapter)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool GameLoadingLayer::initWithType(int, int chapter) {
  if (!engine::Layer::init()) return false;
  engine::Sprite* background = engine::Sprite::create(GameResource::getLevelBg(chapter));
  const engine::Size& art = background->getContentSize();
  if (art.width > 0 && art.height > 0)
    background->setScale(phoneSize.width / art.width, phoneSize.height / art.height);
  background->setPosition(phoneSize.width / 2, phoneSize.height / 2);
  addChild(background, 0);
  setTouchMode(engine::TouchMode::OneByOne);
  setSwallowsTouches(false);
  setTouchEnabled(true);
  return true;
}

void GameLoadingLayer::setDoubleClick(bool, int, float, float) {}

void GameLoadingLayer::setObjective(const std::vector<std::string>& texts) { m_objectives = texts; }

void GameLoadingLayer::endLoading(bool) {
  if (m_ended) return;
  m_ended = true;
  m_text = engine::LabelTTF::create(LocaleManager::getLocalizedString("Touch any where to be continued"),
                                    "fzmmt", 24);
  m_text->setPosition(phoneSize.width / 2, phoneSize.height * 0.3f);
  addChild(m_text, 1);
}

bool GameLoadingLayer::onTouchBegan(engine::Touch*) { return true; }

void GameLoadingLayer::onTouchEnded(engine::Touch*) {
  if (!m_ended || m_touched) return;
  m_touched = true;
  scheduleOnce(&GameLoadingLayer::tellDelegate, 0);
}

void GameLoadingLayer::tellDelegate(float) {
  GameLoadingDelegate* delegate = m_delegate;
  removeFromParent();
  if (delegate != nullptr) delegate->loadingOver();
}

}  // namespace Corvale
