/*
 * Stages a versus intro and, apart from it, builds single boss pictures. init prepares three
 * hidden armatures and then one of two layouts, online or not, each ending by scheduling update.
 * update counts two short waits, unschedules itself and starts the spatula. From there the
 * armatures' movement events carry the sequence on: the end of one movement shows and plays the
 * next. The layouts measure the armatures to place the holders, so the armatures must be built
 * first.
 */
#include "game/play/GameBossLoadingEffect.h"

#include "engine/actions/FadeActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "framework/AudioEngine.h"
#include "framework/ScreenProfile.h"
#include "framework/StringFormat.h"
#include "game/data/CharacterInfo.h"
#include "game/data/PlayerRecord.h"
#include "game/play/EffectFiles.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace Corvale {
namespace {

constexpr const char* kSpatula = "Ani_BossBattle_Spatula";
constexpr const char* kWriting = "Ani_BossBattle_Writing";
constexpr const char* kFire = "Ani_BossBattle_Fire";
constexpr AudioEngine::SoundId kBossAppearSound = 618;
constexpr float kPhaseLength = 0.1f;
constexpr float kLongFrame = 0.5f;
constexpr float kPlateScale = 0.5f;
constexpr float kNameWidth = 120;
// These two ids are drawn as moving armatures instead of a still picture. Both createBossById and
// loadingBoss::create branch on them, so a change here affects the intro and the single picture
// alike.
constexpr int kMagicBoss = 4;
constexpr int kSpaceBoss = 6;

// The opponent of the online layout as the online world reports it.
struct Opponent {
  std::string name;
  // Becomes the large red number on the badge; eyePoint becomes the smaller yellow one below it.
  int winTimes = 0;
  int eyePoint = 0;
};

Opponent onlineOpponent(GameWorld*) {
  // The online world's getters answer nothing yet.
  return Opponent();
}

// An unknown id is logged and gives an empty name, so the plate is still built, just without text.
std::string characterName(int id) {
  if (const CharacterInfo* info = CharacterInfo::getByIndex(id)) return info->name;
  ENGINE_LOG_WARNING("GameBossLoadingEffect: no character %d for the name plate", id);
  return "";
}

// The armature file has to be registered before create can find the armature by name:
// "Ani_BossBattle_Fire" is read from "animation/Ani_BossBattle_Fire.ExportJson". The result is
// centred and stays hidden until its turn in the sequence; the caller still has to add it as a
// child.
engine::Armature* hiddenArmature(const char* name) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(std::string("animation/") + name +
                                                                  ".ExportJson");
  engine::Armature* armature = engine::Armature::create(name);
  armature->setPosition(engine::Point(phoneSize.width / 2, phoneSize.height / 2));
  armature->setScale(artScale);
  armature->setVisible(false);
  return armature;
}

// The position is in the plate's own coordinates because the label becomes its child. The plate's
// scale of 0.5 applies to the label too, so font size 40 shows at about 20.
void addPlateName(engine::Sprite* plate, const std::string& name, const engine::Point& at) {
  LabelTTF16Bit* label = ScaleLabelTTFHelper::create("", "fzmmt", 40);
  ScaleLabelTTFHelper::setShrinkString(label, name, kNameWidth);
  label->setColor(engine::Color3B(36, 72, 97));
  label->setPosition(at);
  plate->addChild(label);
}

// Hangs the two numbers on a badge and the badge on the plate, so all of them move and shrink with
// the plate. Wins are red at size 40, points yellow at size 30 and lower down.
void addRecordBadge(engine::Sprite* plate, int wins, int points) {
  engine::Sprite* badge = spriteOrEmpty(localePng32File("MultiplayerCharacter.png"));
  const engine::Size size = plate->getContentSize();
  badge->setPosition(engine::Point(size.width / 2 - 30, size.height - 45));
  const struct {
    int value;
    float fontSize;
    engine::Point at;
    engine::Color3B colour;
  } numbers[] = {{wins, 40, engine::Point(100, 50), engine::Color3B(255, 0, 0)},
                 {points, 30, engine::Point(80, 15), engine::Color3B(255, 255, 0)}};
  for (const auto& n : numbers) {
    LabelTTF16Bit* label = ScaleLabelTTFHelper::create("", "fzmmt", n.fontSize);
    ScaleLabelTTFHelper::setShrinkString(label, createStringFromFormat("%d", n.value), kNameWidth);
    label->setColor(n.colour);
    label->setPosition(n.at);
    badge->addChild(label);
  }
  plate->addChild(badge);
}

// The record is fetched only after isAvalible has confirmed it; without a record the name is
// empty.
std::string playerName() { return PlayerRecord::isAvalible() ? PlayerRecord::getInstance().name : ""; }

}  // namespace

GameBossLoadingEffect* GameBossLoadingEffect::create(int leftId, int rightId, bool leftIsPlayer, bool online,
                                                     GameWorld* world) {
  return engine::createRef<GameBossLoadingEffect>(leftId, rightId, leftIsPlayer, online, world);
}

bool GameBossLoadingEffect::init(int leftId, int rightId, bool leftIsPlayer, bool online, GameWorld* world) {
  if (!GameCommonEffect::init()) return false;
  m_world = world;
  m_leftIsPlayer = leftIsPlayer;
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("animation/Ani8_2.plist", "animation/Ani8_2.png");
  frames->addSpriteFramesWithFile("animation/Ani32_1.plist", "animation/Ani32_1.png");

  m_spatula = hiddenArmature(kSpatula);
  // All three armatures report to the same handler, which tells them apart by the movement name
  // and not by the armature.
  m_spatula->getAnimation()->setMovementEventCallFunc(this, &GameBossLoadingEffect::animationEvent);
  addChild(m_spatula);
  m_writing = hiddenArmature(kWriting);
  m_writing->getAnimation()->setMovementEventCallFunc(this, &GameBossLoadingEffect::animationEvent);
  m_fire = hiddenArmature(kFire);
  m_fire->getAnimation()->setMovementEventCallFunc(this, &GameBossLoadingEffect::animationEvent);
  // Added before the writing: at equal z the later child is drawn on top, so the writing stays
  // readable over the fire.
  addChild(m_fire);
  addChild(m_writing);

  // Comes last because both layouts call createHolders, which reads the spatula's width and the
  // writing's scale.
  if (online) {
    createMultiPlayBoss(leftId, rightId);
  } else {
    createBoss(leftId, rightId);
  }
  return true;
}

// Places the left holder in the middle of the strip beside a centred band d wide. With a width of
// 480 and d of 120, side is (240 - 60) / 2 = 90, so the left holder stands at 90 and the right one
// at 240 + 90 + 80 = 410.
void GameBossLoadingEffect::createHolders(int leftId, int rightId, float height) {
  const float w = phoneSize.width;
  const float d = m_spatula->getContentSize().width * m_writing->getScale() * 4;
  const float side = (w / 2 - d / 2) / 2;
  m_leftHolder = engine::Sprite::create();
  m_leftHolder->setPosition(engine::Point(side, height));
  m_rightHolder = engine::Sprite::create();
  m_rightHolder->setPosition(engine::Point(w / 2 + side + 80, height));
  // Needs both holders to exist already, since the figure is added to one of them.
  createBossById(leftId, true);
  createBossById(rightId, false);
  // z 1 keeps the figures in front of the name plates, which are added at z 0.
  addChild(m_leftHolder, 1);
  addChild(m_rightHolder, 1);
}

void GameBossLoadingEffect::createBoss(int leftId, int rightId) {
  createHolders(leftId, rightId, phoneSize.height / 8 * 5);
  // Only the left name can come from the player's record; the right one is looked up by character
  // id in either case.
  const std::string names[2] = {m_leftIsPlayer ? playerName() : characterName(leftId),
                                characterName(rightId)};
  engine::Sprite* holders[2] = {m_leftHolder, m_rightHolder};
  for (int i = 0; i < 2; ++i) {
    engine::Sprite* plate = spriteOrEmpty("UI/p32/charBase.png");
    plate->setPosition(holders[i]->getPosition() + engine::Point(0, -25));
    plate->setScale(kPlateScale);
    addChild(plate, 0);
    addPlateName(plate, names[i], engine::Point(plate->getContentSize().width / 2, 35));
  }
  scheduleUpdate();
  m_phase = 0;
  m_phaseTime = 0;
}

// Here the left side takes the local player's name and record whatever m_leftIsPlayer says, and
// the right side takes the opponent's. The holders stand at half the screen height instead of five
// eighths, and each plate carries a record badge.
void GameBossLoadingEffect::createMultiPlayBoss(int leftId, int rightId) {
  const Opponent opponent = onlineOpponent(m_world);
  ENGINE_LOG_INFO("MultiTest====createMultiPlayBoss=====enemy winTimes:%d,enemy eyePoint:%d",
                  opponent.winTimes, opponent.eyePoint);
  createHolders(leftId, rightId, phoneSize.height / 8 * 4);
  // Scaling the holder shrinks the figure inside it but leaves the holder's position alone, so the
  // plates can still be placed from getPosition.
  m_leftHolder->setScale(m_leftHolder->getScale() * 0.75f);
  m_rightHolder->setScale(m_rightHolder->getScale() * 0.75f);
  // Asked once and used for both numbers; without a record wins and points show as 0.
  const bool record = PlayerRecord::isAvalible();
  const struct {
    engine::Sprite* holder;
    std::string name;
    int wins, points;
  } sides[2] = {{m_leftHolder, playerName(), record ? PlayerRecord::getInstance().vsWins : 0,
                 record ? PlayerRecord::getInstance().vsPoints : 0},
                {m_rightHolder, opponent.name, opponent.winTimes, opponent.eyePoint}};
  for (const auto& side : sides) {
    engine::Sprite* plate = spriteOrEmpty("UI2/MutiPlayUI/MultiplayerCharBase.png");
    plate->setPosition(side.holder->getPosition() + engine::Point(0, 3));
    plate->setScale(kPlateScale);
    addChild(plate, 0);
    addPlateName(plate, side.name, engine::Point(plate->getContentSize().width / 2, 35));
    addRecordBadge(plate, side.wins, side.points);
  }
  scheduleUpdate();
  m_phase = 0;
  m_phaseTime = 0;
}

// Builds the figure for one side and adds it to that side's holder without a position of its own,
// so it sits at the holder's origin. The base scale depends on the kind of figure: 0.6 for a still
// picture, 0.3 and 0.45 for the two armatures.
void GameBossLoadingEffect::createBossById(int id, bool left) {
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("UI/p8/big6.plist", "UI/p8/big6.png");
  frames->addSpriteFramesWithFile("UI/p8/big4.plist", "UI/p8/big4.png");
  auto* data = engine::ArmatureDataManager::getInstance();
  data->addArmatureFileInfo("animation/Ani_space_laser.ExportJson");
  data->addArmatureFileInfo("animation/MoFaJiNengBoss.ExportJson");
  engine::Node* figure = nullptr;
  float base = 0.6f;
  if (id == kMagicBoss) {
    engine::Armature* boss = engine::Armature::create("MoFaJiNengBoss");
    boss->getAnimation()->play("Ani_magic_boss");
    figure = boss;
    base = 0.3f;
  } else if (id == kSpaceBoss) {
    engine::Armature* boss = engine::Armature::create("Ani_space_laser");
    boss->getAnimation()->play("Ani_space_bossLaser");
    figure = boss;
    base = 0.45f;
  } else {
    // Id 3, for example, gives "UI/p8/big3.png".
    figure = spriteOrEmpty(createStringFromFormat("UI/p8/big%d.png", id));
  }
  // Facing each other: the left one mirrored.
  figure->setScaleX(base * (left ? -1 : 1));
  figure->setScaleY(base);
  // ScaleBy multiplies the current scale, so the mirrored side keeps its negative sign: a still
  // picture on the left goes from -0.6 to -0.42 across while it fades in over the same 0.2 s.
  figure->runAction(engine::Spawn::create(engine::ScaleBy::create(0.2f, 0.7f), engine::FadeIn::create(0.2f)));
  (left ? m_leftHolder : m_rightHolder)->addChild(figure);
}

// Once a wait has counted some time, a long frame counts in full. A frame of exactly 0.5 s is
// counted as well.
bool GameBossLoadingEffect::skipsFrame(float dt) const { return m_phaseTime == 0 && dt > kLongFrame; }

// When the first wait ends, the same frame falls through and its dt counts towards the second wait
// too. With frames of 0.06 s the first wait ends on the second frame at 0.12, the second wait
// starts there with 0.06 and ends on the third frame. A single frame of 0.2 s ends both.
void GameBossLoadingEffect::update(float dt) {
  if (m_phase == 0) {
    if (skipsFrame(dt)) return;
    m_phaseTime += dt;
    if (m_phaseTime < kPhaseLength) return;
    m_phase = 1;
    m_phaseTime = 0;
  }
  if (m_phase == 1) {
    if (skipsFrame(dt)) return;
    m_phaseTime += dt;
    if (m_phaseTime < kPhaseLength) return;
    m_phase = 2;
    m_phaseTime = 0;
    if (!m_rightHolder->isVisible()) m_rightHolder->setVisible(true);
  }
  // Reached once both waits are over; unscheduling here keeps the spatula from being restarted on
  // the next frame.
  unscheduleUpdate();
  playAnimation();
}

void GameBossLoadingEffect::playAnimation() {
  m_spatula->setVisible(true);
  m_spatula->getAnimation()->play(kSpatula);
}

// Start events are dropped, so the sequence moves on when a movement completes or finishes a loop.
// The fire's own events match neither name and end the chain.
void GameBossLoadingEffect::animationEvent(engine::Armature*, engine::MovementEventType kind,
                                           const std::string& name) {
  if (kind == engine::kMovementStart) return;
  if (name == kSpatula) {
    // The "_last" movement has a different name from the one tested above, so its own events do
    // not set off this step again. The same holds for the writing below.
    m_spatula->getAnimation()->play(std::string(kSpatula) + "_last");
    m_writing->setVisible(true);
    m_writing->getAnimation()->play(kWriting);
  } else if (name == kWriting) {
    m_fire->setVisible(true);
    m_fire->getAnimation()->play(kFire);
    m_writing->getAnimation()->play(std::string(kWriting) + "_last");
    playFireAppearedSound();
  }
}

void GameBossLoadingEffect::playFireAppearedSound() { AudioEngine::playSound(kBossAppearSound); }

// Shared by all calls: it holds the size of the picture built last, so read it before the next
// create.
engine::Size loadingBoss::m_bossSize;

engine::Node* loadingBoss::create(int id) {
  ENGINE_LOG_INFO("bossId is  id %d", id);
  if (id <= 0 || id >= 13) return nullptr;
  if (id != kMagicBoss && id != kSpaceBoss) {
    engine::Sprite* boss = spriteOrEmpty(createStringFromFormat("UI/p8/big%d.png", id));
    boss->setScale(artScale);
    // getContentSize does not include the node's scale, so the scale is multiplied in to get the
    // size on screen.
    m_bossSize = boss->getContentSize() * artScale;
    return boss;
  }
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("UI/M_1.plist", "UI/M_1.png");
  frames->addSpriteFramesWithFile("animation/Ani32_1.plist", "animation/Ani32_1.png");
  auto* data = engine::ArmatureDataManager::getInstance();
  engine::Armature* boss = nullptr;
  float scale = 0;
  if (id == kSpaceBoss) {
    data->addArmatureFileInfo("animation/Ani_space_laser.ExportJson");
    boss = engine::Armature::create("Ani_space_laser");
    boss->getAnimation()->playWithIndex(0);
    // This armature follows artScale, while the other one has the fixed scale 0.15. With an
    // artScale of 0.5 this one would be shown at 0.4.
    scale = artScale * 0.8f;
  } else {
    data->addArmatureFileInfo("animation/MoFaJiNengBoss.ExportJson");
    boss = engine::Armature::create("MoFaJiNengBoss");
    boss->getAnimation()->play("Ani_magic_boss");
    scale = 0.15f;
  }
  boss->setScale(scale);
  m_bossSize = boss->getContentSize() * scale;
  return boss;
}

}  // namespace Corvale
