// The items and the special pictures: their bookkeeping on the world.

#include <algorithm>
#include <cmath>

#include "engine/actions/CallFuncActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "framework/ConfigKeys.h"
#include "framework/ScreenProfile.h"
#include "game/data/BuffManager.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/GameRecord.h"
#include "game/data/MissionManager.h"
#include "game/data/PlayerRecord.h"
#include "game/play/BaseTextEffect.h"
#include "game/play/BombEffect.h"
#include "game/play/BoxEffect.h"
#include "game/play/CleanEffect.h"
#include "game/play/DispearEffect.h"
#include "game/play/EyePicObjEffect.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "game/play/LuckyStar.h"
#include "game/play/PicInfo.h"
#include "game/play/PicObject.h"
#include "game/play/ScrollLayer.h"
#include "game/play/ShitEffect.h"
#include "platform/AnalyticsKit.h"
#include "ui/FlyTailAction.h"
#include "ui/GameAssistant.h"

namespace Corvale {

namespace {

// One achievement per use: above 1000, 100 or 10 uses.
void useLadder(const char* key, const char* ten, const char* hundred, const char* thousand) {
  // The new total comes back through the second argument.
  int uses = 0;
  achivementConfigAdd(key, uses);
  // Highest step first, so 150 uses ask for the hundred step only. The ten step was asked for from
  // the 11th use to the 100th.
  const char* id = uses > 1000 ? thousand : uses > 100 ? hundred : uses > 10 ? ten : nullptr;
  if (id == nullptr) return;
  if (GameRecord* record = GameRecord::getSingletonPtr()) record->unlockAchievement(id);
}

constexpr float kEffectSeconds = 30.0f;
constexpr float kTutorialBombSeconds = 60.0f;

// The record's dirt time factor times 30 s, halved by the buff.
float effectSeconds(int halvingBuff) {
  // Without a record the factor is 1. A factor of 0.8 gives 24 s, or 12 s with the buff.
  const float k = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().dirtTimeK : 1.0f;
  return k * kEffectSeconds * (BuffManager::isBuffActive(halvingBuff) ? 0.5f : 1.0f);
}

// Ends an effect still in the list and takes it off the board; a picture it
// still holds leaves the board with it. False for an effect no longer listed.
template <class Effect>
bool takeOffBoard(GameWorld* world, std::vector<engine::Node*>& list, Effect* effect) {
  auto it = std::find(list.begin(), list.end(), effect);
  if (it == list.end()) return false;
  // Off the list before anything else happens: if removing the picture or endPlay leads back here
  // for the same effect, the search fails and the effect is not ended twice.
  list.erase(it);
  world->releaseEffectPicture(effect->getPicture());
  // The picture has left the board by now, so the effect must drop its pointer before endPlay
  // runs.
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

constexpr int kTailSprites = 7;
constexpr float kFlightSpeed = 400.0f;
constexpr float kShortestFlight = 0.1f;
constexpr float kChestGoldWidth = 30.0f;
constexpr float kPi = 3.1415927f;

// Flights of coins, time and chest gold: distance / 400 s, but a flight to
// its own start point still takes a moment.
float flightSeconds(const engine::Point& from, const engine::Point& to) {
  // A distance of 800 takes 2 s; one of 20 would take 0.05 s and is raised to 0.1 s.
  return std::max(kShortestFlight, from.distance(to) / kFlightSpeed);
}

// Where a picture stands on the board now.
engine::Point picturePoint(const PicObject* picture) {
  return picture->getSprite() != nullptr ? picture->getSprite()->getPosition() : picture->getHomePosition();
}

// Seven sprites of the picture, the head first and each further one fainter,
// trailing half a sprite apart on a flight across the layer; `then` runs on
// arrival, after the batch has left.
void flyWithTail(engine::Node* layer, const char* file, const engine::Point& from, const engine::Point& to,
                 float scale, engine::FiniteTimeAction* then) {
  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(file);
  float width = 0;
  for (int i = 0; i < kTailSprites; ++i) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(batch->getTexture());
    // Runs from 252 for the head down to 36 for the last sprite, which stays within the 255 a byte
    // of opacity can hold.
    sprite->setOpacity(static_cast<uint8_t>((kTailSprites - i) * 36));
    batch->addChild(sprite);
    width = sprite->getContentSize().width;
  }
  batch->setScale(scale);
  batch->setPosition(from);
  layer->addChild(batch, 3);
  engine::FiniteTimeAction* flight =
      FlyTailAction::create(flightSeconds(from, to), from, to, kTailSprites, width / 2);
  // The flight is put into a sequence only when something has to follow it.
  batch->runAction(then != nullptr ? engine::Sequence::create(flight, then) : flight);
}

}  // namespace

// For texts only: the calls that book coins pass the plain number to addCoin.
int GameWorld::shownCoins(int coins) { return s_doubleCoin ? coins * 2 : coins; }

// Undoes the lock set when the effect began, then takes the picture off the board. Null is
// allowed, since a blot out of a chest holds no picture.
void GameWorld::releaseEffectPicture(PicObject* picture) {
  if (picture == nullptr) return;
  unlockPicObj(picture);
  removeObj(picture);
}

// Only goals with something left count, because a finished goal keeps its tag in the slot.
bool GameWorld::_isRightObject(PicObject* picture) const {
  const PicInfo* kind = picture != nullptr ? picture->getInfo() : nullptr;
  if (kind == nullptr) return false;
  for (const auto& goal : m_goals)
    if (goal.second > 0 && kind->tags.count(goal.first) != 0) return true;
  return false;
}

// Prefers the first fitting picture on the screen. If none is in view it returns the last fitting
// one in the list, and null if no picture fits.
PicObject* GameWorld::_getRightPicObject() const {
  // The scroll offset runs negative, so its opposite is the left edge of the view: at -300 the
  // screen covers the board from x = 300.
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
  // Centres the target without scrolling past the board. On a screen 800 wide over a board of
  // 2000, a target at 1900 would need 1500 and gets 1200; one at 100 gets 0.
  const float x = std::max(0.0f, std::min(target->getHomePosition().x - spDPhoneSize.width / 2,
                                          m_worldSize.width - spDPhoneSize.width));
  if (!isTutorial()) m_scrollLayer->setContentOffset(engine::Point(-x, 0), true);
  // One hint at a time: a further use scrolls to the target but leaves the running hint as it is.
  if (m_eyeHint != nullptr) return;
  m_eyeHint = EyePicObjUpEffect::create(this, target);
  if (m_eyeHint != nullptr) m_scrollLayer->addChild(m_eyeHint, 3);
}

// True only when no hint was up before and a target exists; only then are the use count and the
// analytics updated.
bool GameWorld::eyeSkillItemDown() {
  useLadder(ConfigKeys::kEyeUsed, "grp.useEye10", "grp.useEye100", "grp.useEye1000");
  if (_getRightPicObject() == nullptr) return false;
  // Read before onEyeSkill, which sets m_eyeHint itself.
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
  // onEyeSkill makes no new hint until this is null again.
  m_eyeHint = nullptr;
}

bool GameWorld::timeSkillItemDown() {
  useLadder(ConfigKeys::kClockUsed, "grp.useClcok10", "grp.useClcok100", "grp.useClcok1000");
  const float seconds = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().clockAddTime : 20.0f;
  // Cut to whole seconds, so the time added agrees with the number in the text: 22.5 adds and
  // shows 22.
  addTime(static_cast<float>(static_cast<int>(seconds)));
  if (m_effectsLayer != nullptr)
    m_effectsLayer->addChild(
        AddTimeTextEffect::create(engine::Point(spDPhoneSize.width / 2, spDPhoneSize.height / 2),
                                  static_cast<int>(seconds)),
        3);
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
  // The early return above guarantees at least one effect, so count is not 0. For three at x =
  // 100, 200 and 900 on one height the centre is 400, and the one at 200 becomes the target.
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
  // One broom at a time; a running one is left alone. Its point is given relative to a view whose
  // left edge is x, so a target at 1900 with x at 1200 lies at 700.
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
  // The coin level reports four points a coin, the same figure computeEndGame uses as its grade: 5
  // coins make 20.
  if (m_levelType == 1) createMissionAlert(2, m_coinsPicked * 4);
}

// Books the coins, then plays the text, the flight and the burst. In the tutorial the effects play
// but nothing is booked.
void GameWorld::addFlyCoinEffect(PicObject* picture, int coins) {
  ENGINE_LOG_DEBUG("flyCoinEffect %d", coins);
  if (!isTutorial() && PlayerRecord::isAvalible()) PlayerRecord::getInstance().addCoin(coins, 1);
  // Taken first and kept, since removeObj at the end takes the picture off the board.
  const engine::Point at = picturePoint(picture);
  createAddCoinText(shownCoins(coins), at, false);
  createFlyCoinWithTailEffect(at);
  addVanishBurst(at);
  removeObj(picture);
}

// Time counterpart of addFlyCoinEffect. The time is added in the tutorial too, and the flying
// clock takes over the picture's scale, or 1 without a sprite.
void GameWorld::addFlyTimeEffect(PicObject* picture, int seconds) {
  ENGINE_LOG_DEBUG("flyTimeEffect");
  const engine::Point at = picturePoint(picture);
  createAddTimeText(static_cast<float>(seconds), at, false);
  addTime(static_cast<float>(seconds));
  createTimeFlyEffect(at, picture->getSprite() != nullptr ? picture->getSprite()->getScale() : 1.0f);
  addVanishBurst(at);
  removeObj(picture);
}

// The spin itself is booked in createLuckEffect; the picture goes last because its point and
// rotation are still needed.
void GameWorld::addFlyBeanEffect(PicObject* picture) {
  const engine::Point at = picturePoint(picture);
  createLuckEffect(at, picture->getSprite() != nullptr ? picture->getSprite()->getRotation() : 0.0f);
  addVanishBurst(at);
  removeObj(picture);
}

// The picture is locked and hidden, not removed: the blot holds it, and it leaves the board when
// the blot ends.
void GameWorld::addShitEffect(PicObject* picture) {
  lockPicObj(picture);
  if (picture->getSprite() != nullptr) picture->getSprite()->setVisible(false);
  creatShitEffect(picture->getHomePosition(), picture);
}

void GameWorld::creatShitEffect(const engine::Point& point, PicObject* picture) {
  const float seconds = effectSeconds(11);
  ShitEffect* effect = ShitEffect::create(point, seconds, picture, this);
  // With no blot to end later, nothing else would free the locked and hidden picture, so it is
  // released at once.
  if (effect == nullptr) {
    releaseEffectPicture(picture);
    return;
  }
  if (m_scrollLayer != nullptr) m_scrollLayer->addChild(effect, 3);
  // Only a listed blot can be ended by takeOffBoard or aimed at by the broom.
  m_dirtEffects.push_back(effect);
}

// The count is kept apart from the list of blots: creatShitEffect does not raise it.
void GameWorld::addShit() {
  ++m_dirtCount;
  createMissionAlert(0, m_dirtCount);
}

void GameWorld::endShitEffcet(ShitEffect* effect) {
  // takeOffBoard runs first, so a blot that already ended lowers nothing. The test against 0 is
  // needed because blots can exist that were never counted.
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
  // In the coin level a bomb ends the level as a win, and the picture is left untouched.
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
  // The tutorial's bomb has a fixed 60 s, independent of the record and the buff.
  const float seconds = isTutorial() ? kTutorialBombSeconds : effectSeconds(7);
  BombEffect* effect = BombEffect::create(point, seconds, picture, this, angle, kind);
  if (effect == nullptr) {
    releaseEffectPicture(picture);
    return;
  }
  if (m_scrollLayer != nullptr) m_scrollLayer->addChild(effect, 3);
  m_bombEffects.push_back(effect);
}

// Bombs have no running count to lower; m_bombsTapped keeps its total.
void GameWorld::removeBomb(BombEffect* effect) { takeOffBoard(this, m_bombEffects, effect); }

void GameWorld::endAllDirtEffect() {
  // Copies: a picture leaving the board may end further effects.
  const std::vector<engine::Node*> dirt = m_dirtEffects;
  // takeOffBoard checks the live list, so a blot that ended since the copy was made is passed over
  // and not counted down twice.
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
  // The coin level turns a chest of time into one of coins.
  if (m_levelType == 1 && content == 1) content = 0;
  lockPicObj(picture);
  BoxEffect* effect = BoxEffect::create(picture->getHomePosition(), picture, this, content);
  // As with the blots, a failed effect must not leave its picture locked.
  if (effect == nullptr) {
    releaseEffectPicture(picture);
    return;
  }
  if (m_scrollLayer != nullptr) m_scrollLayer->addChild(effect, 3);
  m_chestEffects.push_back(effect);
}

// Runs when a chest has opened: it takes that chest off the list and turns its content into coins,
// time, a blot, a bomb or a lucky star. Other values give nothing.
void GameWorld::endOpenBoxEffect(const engine::Point& point, float angle, float scaleX, float scaleY,
                                 float height, int content, PicObject* picture) {
  // The chest removes itself once it has reported.
  m_chestEffects.erase(std::remove_if(m_chestEffects.begin(), m_chestEffects.end(),
                                      [picture](engine::Node* node) {
                                        auto* chest = static_cast<BoxEffect*>(node);
                                        return chest->getArmature() != nullptr && chest->isOpening(picture);
                                      }),
                       m_chestEffects.end());
  switch (content) {
    case 0:
      createCoinFlyEffect(point, angle, scaleX, scaleY, height);
      addPickCoin();
      break;
    case 1:
      createTimeFlyEffect(point, scaleX);
      if (PlayerRecord::isAvalible()) addTime(PlayerRecord::getInstance().clockAddTime);
      break;
    // This blot gets no picture, so ending it removes none from the board.
    case 2: creatShitEffect(point, nullptr); break;
    // The bomb takes over the chest's picture, which leaves the board once the bomb ends.
    case 3: createBombEffect(point, angle, picture, 3); break;
    case 4: createLuckEffect(point, angle); break;
    default: break;
  }
}

void GameWorld::createPicOkAddTimeCoin(float seconds, int coins, const engine::Point& point) {
  addTime(seconds);
  if (PlayerRecord::isAvalible()) PlayerRecord::getInstance().addCoin(coins, 1);
  if (m_effectsLayer == nullptr) return;
  // posToEffectLayer changes its argument, so it works on a copy of the board point.
  engine::Point at = point;
  posToEffectLayer(at);
  m_effectsLayer->addChild(CoinAndTimeTextEffect::create(at, static_cast<int>(seconds), shownCoins(coins)),
                           3);
}

void GameWorld::createAddCoinText(int coins, const engine::Point& point, bool) {
  // This text scrolls with the board and takes the board point as it is; effects on m_effectsLayer
  // have to convert theirs first.
  if (m_scrollLayer != nullptr) m_scrollLayer->addChild(CoinOrTimeTextEffect::create(point, coins, true), 3);
}

void GameWorld::addVanishBurst(const engine::Point& point) {
  if (m_scrollLayer != nullptr) m_scrollLayer->addChild(DispearEffect::create(point), 3);
}

void GameWorld::createFlyCoinWithTailEffect(const engine::Point& point) {
  if (m_effectsLayer == nullptr) return;
  engine::Point from = point;
  posToEffectLayer(from);
  // The world is looked up again on arrival instead of being captured: by then the level may be
  // over and its frame reset to null.
  flyWithTail(m_effectsLayer, "animation/gold.png", from, coinPos, artScale / 2, engine::CallFunc::create([] {
                GameWorld* world = GameWorld::getWorld();
                if (world != nullptr && world->getGameFrame() != nullptr)
                  world->getGameFrame()->playGoldLight();
              }));
}

void GameWorld::createTimeFlyEffect(const engine::Point& point, float scale) {
  if (m_effectsLayer == nullptr) return;
  engine::Point from = point;
  posToEffectLayer(from);
  flyWithTail(m_effectsLayer, "ParEffect/time_2.png", from, timePos, scale / 2, nullptr);
}

void GameWorld::createCoinFlyEffect(const engine::Point& point, float angle, float scaleX, float scaleY,
                                    float height) {
  if (m_effectsLayer == nullptr) return;
  engine::Node* heap = engine::Node::create();
  engine::Sprite* gold = engine::Sprite::create("ParEffect/Pic_Chest_Gold.png");
  heap->addChild(gold, 0);
  heap->addChild(engine::Sprite::create("ParEffect/boxGold.png"), 1, 1);
  // The fade below runs on the parent node, which draws nothing itself; cascading passes the
  // opacity on to both sprites.
  heap->setCascadeOpacityEnabled(true);
  heap->setScaleX(scaleX);
  heap->setScaleY(scaleY);
  // The gold rises out of the open lid, half the chest's height along its turn.
  const float radians = angle * kPi / 180;
  engine::Point from = point;
  posToEffectLayer(from);
  // Turned clockwise from upright: with a height of 80, angle 0 lifts the start by 40 and angle 90
  // moves it 40 to the right.
  from += engine::Point(height / 2 * std::sin(radians), height / 2 * std::cos(radians));
  heap->setPosition(from);
  const engine::Point way = coinPos - from;
  // x comes first because rotation counts clockwise from straight up: a way of (100, 0), directly
  // to the right, gives 90 degrees.
  heap->setRotation(std::atan2(way.x, way.y) * 180 / kPi);
  m_effectsLayer->addChild(heap, 3);
  const float seconds = flightSeconds(from, coinPos);
  const float width = gold->getContentSize().width;
  // Shrinks the gold to 30 wide on arrival, so a sprite of 120 ends at 0.25. A width of 0 keeps
  // the scale at 1 and avoids the division.
  const float endScale = width > 0 ? kChestGoldWidth / width : 1.0f;
  // Moving, shrinking and fading share one duration, so the heap has faded out just as it arrives;
  // only then is it removed.
  heap->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(seconds, coinPos),
                            engine::ScaleTo::create(seconds, endScale), engine::FadeOut::create(seconds)),
      engine::CallFuncN::create([](engine::Node* node) { node->removeFromParentAndCleanup(true); })));
}

void GameWorld::createLuckEffect(const engine::Point& point, float angle) {
  // Booked before the layer check, so the spin counts even if the star cannot be shown. The
  // tutorial gives none.
  if (!isTutorial() && PlayerRecord::isAvalible()) ++PlayerRecord::getInstance().spinNum;
  if (m_effectsLayer == nullptr) return;
  engine::Point at = point;
  posToEffectLayer(at);
  m_effectsLayer->addChild(LuckyStar::create(at, angle), 3);
}

}  // namespace Corvale
