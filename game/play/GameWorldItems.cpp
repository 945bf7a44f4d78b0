// The items and the special pictures: their bookkeeping on the world.

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "framework/ConfigKeys.h"
#include "framework/ScreenProfile.h"
#include "game/data/GameRecord.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/play/GameWorld.h"
#include "game/play/PicInfo.h"
#include "game/play/PicObject.h"
#include "game/play/ScrollLayer.h"
#include "platform/AnalyticsKit.h"
#include "ui/GameAssistant.h"

namespace Corvale {

namespace {

// One achievement per use: above 1000, 100 or 10 uses.
void useLadder(const char* key, const char* ten, const char* hundred, const char* thousand) {
  int uses = 0;
  achivementConfigAdd(key, uses);
  const char* id = uses > 1000 ? thousand : uses > 100 ? hundred : uses > 10 ? ten : nullptr;
  if (id == nullptr) return;
  if (GameRecord* record = GameRecord::getSingletonPtr()) record->unlockAchievement(id);
}

}  // namespace

bool GameWorld::_isRightObject(PicObject* picture) const {
  const PicInfo* kind = picture != nullptr ? picture->getInfo() : nullptr;
  if (kind == nullptr) return false;
  for (const auto& goal : m_goals)
    if (goal.second > 0 && kind->tags.count(goal.first) != 0) return true;
  return false;
}

PicObject* GameWorld::_getRightPicObject() const {
  const float offset = m_scrollLayer != nullptr ? m_scrollLayer->getContentOffset().x : 0.0f;
  const engine::Rect screen(-offset, 0, spDPhoneSize.width, spDPhoneSize.height);
  PicObject* last = nullptr;
  for (PicObject* picture : m_pictures) {
    if (!_isRightObject(picture)) continue;
    last = picture;
    const engine::Sprite* sprite = picture->getSprite();
    if (sprite != nullptr && screen.containsPoint(sprite->getPosition())) return picture;
  }
  return last;
}

void GameWorld::onEyeSkill() {
  PicObject* target = _getRightPicObject();
  if (target == nullptr || m_scrollLayer == nullptr) return;
  const float x = std::max(0.0f, std::min(target->getHomePosition().x - spDPhoneSize.width / 2,
                                          m_worldSize.width - spDPhoneSize.width));
  if (!isTutorial()) m_scrollLayer->setContentOffset(engine::Point(-x, 0), true);
  if (m_eyeHint != nullptr) return;
  // The hint's effect comes with the item effects; the node marks the picture.
  m_eyeHint = engine::Node::create();
  m_eyeHint->setPosition(target->getHomePosition());
  m_scrollLayer->addChild(m_eyeHint, 3);
}

bool GameWorld::eyeSkillItemDown() {
  useLadder(ConfigKeys::kEyeUsed, "grp.useEye10", "grp.useEye100", "grp.useEye1000");
  if (_getRightPicObject() == nullptr) return false;
  const bool hinted = m_eyeHint != nullptr;
  onEyeSkill();
  if (hinted) return false;
  if (PlayerRecord::isAvalible()) ++PlayerRecord::getInstance().eyeUseCount;
  AnalyticsKit::logEvent("Item_Eye");
  AnalyticsKit::userUseItem("Item_Eye", 1, 200);
  return true;
}

void GameWorld::takeOutEyeHint() {
  if (m_eyeHint == nullptr) return;
  m_eyeHint->removeFromParent();
  m_eyeHint = nullptr;
}

bool GameWorld::timeSkillItemDown() {
  useLadder(ConfigKeys::kClockUsed, "grp.useClcok10", "grp.useClcok100", "grp.useClcok1000");
  const float seconds = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().clockAddTime : 20.0f;
  addTime(static_cast<float>(static_cast<int>(seconds)));
  if (PlayerRecord::isAvalible()) ++PlayerRecord::getInstance().clockUseCount;
  AnalyticsKit::logEvent("Item_Time");
  AnalyticsKit::userUseItem("Item_Time", 1, 300);
  return true;
}

bool GameWorld::cleanSkillItemDown() {
  useLadder(ConfigKeys::kBroomUsed, "grp.useBroom10", "grp.useBroom100", "grp.useBroom1000");
  if (m_dirtEffects.empty() && m_bombEffects.empty()) return false;
  AnalyticsKit::logEvent("Item_ClearDirt");
  AnalyticsKit::userUseItem("Item_ClearDirt", 1, 100);
  return true;
}

void GameWorld::checkMission(int kind, int value) {
  if (MissionManager* missions = MissionManager::getSingletonPtr()) missions->checkMission(kind, value);
}

void GameWorld::addPickCoin() {
  ++m_coinsPicked;
  if (m_levelType == 1) createMissionAlert(2, m_coinsPicked * 4);
}

void GameWorld::addFlyCoinEffect(PicObject* picture, int coins) {
  ENGINE_LOG_DEBUG("flyCoinEffect %d", coins);
  if (!isTutorial() && PlayerRecord::isAvalible()) PlayerRecord::getInstance().addCoin(coins, 1);
  removeObj(picture);
}

void GameWorld::addFlyTimeEffect(PicObject* picture, int seconds) {
  ENGINE_LOG_DEBUG("flyTimeEffect");
  addTime(static_cast<float>(seconds));
  removeObj(picture);
}

void GameWorld::addFlyBeanEffect(PicObject* picture) {
  if (!isTutorial() && PlayerRecord::isAvalible()) ++PlayerRecord::getInstance().spinNum;
  removeObj(picture);
}

void GameWorld::addShitEffect(PicObject* picture) {
  // The dirt effect comes with the effects; the picture leaves the board.
  removeObj(picture);
}

void GameWorld::addShitForCoin(int coins) {
  if (PlayerRecord::isAvalible()) PlayerRecord::getInstance().addCoin(coins, 1);
}

void GameWorld::addBomb() {
  ++m_bombsTapped;
  createMissionAlert(1, m_bombsTapped);
}

void GameWorld::addBombEffect(PicObject* picture) {
  if (m_levelType == 1) {
    preGameFinish(true);
    return;
  }
  removeObj(picture);
}

void GameWorld::openBox() {
  ++m_chestsOpened;
  createMissionAlert(7, m_chestsOpened);
}

void GameWorld::openBoxEffect(PicObject* picture, int content) {
  if (m_levelType == 1 && content == 1) content = 0;
  if (content == 0)
    addPickCoin();
  else if (content == 1 && PlayerRecord::isAvalible())
    addTime(PlayerRecord::getInstance().clockAddTime);
  removeObj(picture);
}

void GameWorld::createPicOkAddTimeCoin(float seconds, int coins, const engine::Point&) {
  addTime(seconds);
  if (PlayerRecord::isAvalible()) PlayerRecord::getInstance().addCoin(coins, 1);
}

}  // namespace Corvale
