// The items and the special pictures: their bookkeeping on the world.

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "framework/ConfigKeys.h"
#include "framework/ScreenProfile.h"
#include "game/data/BuffManager.h"
#include "game/data/GameRecord.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/play/BombEffect.h"
#include "game/play/BoxEffect.h"
#include "game/play/CleanEffect.h"
#include "game/play/EyePicObjEffect.h"
#include "game/play/GameWorld.h"
#include "game/play/LuckyStar.h"
#include "game/play/PicInfo.h"
#include "game/play/PicObject.h"
#include "game/play/ScrollLayer.h"
#include "game/play/ShitEffect.h"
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

constexpr float kEffectSeconds = 30.0f;
constexpr float kTutorialBombSeconds = 60.0f;

// The record's dirt time factor times 30 s, halved by the buff.
float effectSeconds(int halvingBuff) {
  const float k = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().dirtTimeK : 1.0f;
  return k * kEffectSeconds * (BuffManager::isBuffActive(halvingBuff) ? 0.5f : 1.0f);
}

// Ends an effect still in the list and takes it off the board; a picture it
// still holds leaves the board with it. False for an effect no longer listed.
template <class Effect>
bool takeOffBoard(GameWorld* world, std::vector<engine::Node*>& list, Effect* effect) {
  auto it = std::find(list.begin(), list.end(), effect);
  if (it == list.end()) return false;
  list.erase(it);
  world->releaseEffectPicture(effect->getPicture());
  effect->forgetPicture();
  effect->endPlay();
  effect->removeFromParentAndCleanup(true);
  return true;
}

// Where a blot or bomb lies; both kinds keep the point they were made at.
engine::Point effectPosition(engine::Node* effect) {
  if (auto* dirt = dynamic_cast<ShitEffect*>(effect)) return dirt->getPoint();
  if (auto* bomb = dynamic_cast<BombEffect*>(effect)) return bomb->getPoint();
  return effect->getPosition();
}

}  // namespace

void GameWorld::releaseEffectPicture(PicObject* picture) {
  if (picture == nullptr) return;
  unlockPicObj(picture);
  removeObj(picture);
}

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
  m_eyeHint = EyePicObjUpEffect::create(this, target);
  if (m_eyeHint != nullptr) m_scrollLayer->addChild(m_eyeHint, 3);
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
  // The ring is the scroller's child, not the lifting effect's.
  if (EyePicObjDownEffect* ring = static_cast<EyePicObjUpEffect*>(m_eyeHint)->getDownEffect())
    ring->removeFromParent();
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
  // Aimed at the blot or bomb nearest the centre of them all; the later one
  // wins a tie, and a best distance of 0 counts as none yet.
  engine::Point centre;
  for (const auto* list : {&m_dirtEffects, &m_bombEffects})
    for (engine::Node* effect : *list) centre += effectPosition(effect);
  const float count = static_cast<float>(m_dirtEffects.size() + m_bombEffects.size());
  centre = engine::Point(centre.x / count, centre.y / count);
  engine::Point target;
  float best = 0.0f;
  for (const auto* list : {&m_dirtEffects, &m_bombEffects})
    for (engine::Node* effect : *list) {
      const engine::Point at = effectPosition(effect);
      const float distance = at.distance(centre);
      if (best == 0.0f || distance <= best) {
        best = distance;
        target = at;
      }
    }
  const float x =
      std::max(0.0f, std::min(target.x - spDPhoneSize.width / 2, m_worldSize.width - spDPhoneSize.width));
  if (m_broom == nullptr && m_effectsLayer != nullptr) {
    m_broom = CleanEffect::create(this, engine::Point(target.x - x, target.y));
    if (m_broom != nullptr) m_effectsLayer->addChild(m_broom, 3);
  }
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
  lockPicObj(picture);
  if (picture->getSprite() != nullptr) picture->getSprite()->setVisible(false);
  creatShitEffect(picture->getHomePosition(), picture);
}

void GameWorld::creatShitEffect(const engine::Point& point, PicObject* picture) {
  const float seconds = effectSeconds(11);
  ShitEffect* effect = ShitEffect::create(point, seconds, picture, this);
  if (effect == nullptr) {
    releaseEffectPicture(picture);
    return;
  }
  if (m_scrollLayer != nullptr) m_scrollLayer->addChild(effect, 3);
  m_dirtEffects.push_back(effect);
}

void GameWorld::addShit() {
  ++m_dirtCount;
  createMissionAlert(0, m_dirtCount);
}

void GameWorld::endShitEffcet(ShitEffect* effect) {
  if (takeOffBoard(this, m_dirtEffects, effect) && m_dirtCount > 0) --m_dirtCount;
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
  if (picture->getSprite() != nullptr) picture->getSprite()->setVisible(false);
  const float angle = picture->getSprite() != nullptr ? picture->getSprite()->getRotation() : 0.0f;
  createBombEffect(picture->getHomePosition(), angle, picture, 0);
  lockPicObj(picture);
}

void GameWorld::createBombEffect(const engine::Point& point, float angle, PicObject* picture, int kind) {
  const float seconds = isTutorial() ? kTutorialBombSeconds : effectSeconds(7);
  BombEffect* effect = BombEffect::create(point, seconds, picture, this, angle, kind);
  if (effect == nullptr) {
    releaseEffectPicture(picture);
    return;
  }
  if (m_scrollLayer != nullptr) m_scrollLayer->addChild(effect, 3);
  m_bombEffects.push_back(effect);
}

void GameWorld::removeBomb(BombEffect* effect) { takeOffBoard(this, m_bombEffects, effect); }

void GameWorld::endAllDirtEffect() {
  // Copies: a picture leaving the board may end further effects.
  const std::vector<engine::Node*> dirt = m_dirtEffects;
  for (engine::Node* effect : dirt)
    if (takeOffBoard(this, m_dirtEffects, static_cast<ShitEffect*>(effect)) && m_dirtCount > 0) --m_dirtCount;
  const std::vector<engine::Node*> bombs = m_bombEffects;
  for (engine::Node* effect : bombs) takeOffBoard(this, m_bombEffects, static_cast<BombEffect*>(effect));
  m_dirtEffects.clear();
  m_bombEffects.clear();
}

void GameWorld::openBox() {
  ++m_chestsOpened;
  createMissionAlert(7, m_chestsOpened);
}

void GameWorld::openBoxEffect(PicObject* picture, int content) {
  if (m_levelType == 1 && content == 1) content = 0;
  lockPicObj(picture);
  BoxEffect* effect = BoxEffect::create(picture->getHomePosition(), picture, this, content);
  if (effect == nullptr) {
    releaseEffectPicture(picture);
    return;
  }
  if (m_scrollLayer != nullptr) m_scrollLayer->addChild(effect, 3);
  m_chestEffects.push_back(effect);
}

void GameWorld::endOpenBoxEffect(const engine::Point& point, float angle, float, float, float, int content,
                                 PicObject* picture) {
  // The chest removes itself once it has reported.
  m_chestEffects.erase(std::remove_if(m_chestEffects.begin(), m_chestEffects.end(),
                                      [picture](engine::Node* node) {
                                        auto* chest = static_cast<BoxEffect*>(node);
                                        return chest->getArmature() != nullptr && chest->isOpening(picture);
                                      }),
                       m_chestEffects.end());
  switch (content) {
    case 0: addPickCoin(); break;
    case 1:
      if (PlayerRecord::isAvalible()) addTime(PlayerRecord::getInstance().clockAddTime);
      break;
    case 2: creatShitEffect(point, nullptr); break;
    case 3: createBombEffect(point, angle, picture, 3); break;
    case 4:
      if (m_effectsLayer != nullptr) m_effectsLayer->addChild(LuckyStar::create(point, angle));
      break;
    default: break;
  }
}

void GameWorld::createPicOkAddTimeCoin(float seconds, int coins, const engine::Point&) {
  addTime(seconds);
  if (PlayerRecord::isAvalible()) PlayerRecord::getInstance().addCoin(coins, 1);
}

}  // namespace Corvale
