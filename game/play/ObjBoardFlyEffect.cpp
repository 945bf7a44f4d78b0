#include "game/play/ObjBoardFlyEffect.h"

#include "engine/label/LabelTTF.h"
#include "framework/ScreenProfile.h"
#include "game/play/GameEffectDelegate.h"

namespace Corvale {

ObjBoardFlyEffect* ObjBoardFlyEffect::create(const engine::Point& point, const std::string& text, int) {
  ObjBoardFlyEffect* board = new ObjBoardFlyEffect();
  if (!board->initWithText(point, text)) {
    delete board;
    return nullptr;
  }
  board->autorelease();
  return board;
}

bool ObjBoardFlyEffect::initWithText(const engine::Point& point, const std::string& text) {
  if (!engine::Node::init()) return false;
  setPosition(point);
  engine::LabelTTF* label = engine::LabelTTF::create(text, "fzmmt", 22);
  label->setPosition(phoneSize.width / 2, 0);
  addChild(label);
  return true;
}

void ObjBoardFlyEffect::playAnimation() { scheduleOnce(&ObjBoardFlyEffect::endShow, kShowSeconds); }

void ObjBoardFlyEffect::endShow(float) {
  if (m_reported) return;
  m_reported = true;
  if (m_delegate != nullptr) m_delegate->endPlayEffect(kObjBoardFlyEffectEnd);
  // The listener may have taken the board off already.
  if (getParent() != nullptr) preEndEffect();
}

}  // namespace Corvale
