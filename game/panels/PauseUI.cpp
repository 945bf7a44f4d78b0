/*
 * Shows the localized pause board, when there is a player record, and closes on a tap. A touch is
 * claimed only while m_touchOn is set and is checked again at its end; close() pops the panel only
 * while it is the current one.
 */
#include "game/panels/PauseUI.h"

#include "engine/sprite/Sprite.h"
#include "framework/ScreenProfile.h"
#include "game/data/PlayerRecord.h"

namespace Corvale {

PauseUI::PauseUI(int levelType) : m_levelType(levelType) {
  engine::Layer::init();
  if (PlayerRecord::isAvalible()) {
    engine::Sprite* board =
        engine::Sprite::create(PlayerRecord::getInstance().getLocaleResPng32File("pauseLayerBoard.png"));
    board->setPosition(phoneSize.width / 2, phoneSize.height / 2);
    addChild(board);
  }
  setTouchMode(engine::TouchMode::OneByOne);
  setKeypadEnabled(true);
}

bool PauseUI::onTouchBegan(engine::Touch*) { return m_touchOn; }

void PauseUI::onTouchEnded(engine::Touch*) {
  if (m_touchOn) close();
}

void PauseUI::close() {
  if (getCurrentUI() == this) popWindow(true);
}

}  // namespace Corvale
