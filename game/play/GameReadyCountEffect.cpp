/*
 * Drives the count board as a chain of armature movements, each picked when an earlier one reports
 * its end. init() builds the board, the count and the three labels; the gold and stories boards
 * begin there, the ordinary board in setObjective(). animationEvent() then moves the board on to
 * its waiting movement. play() starts the board's end and the count side by side, and the events
 * that follow report to the delegate through tell().
 */
#include "game/play/GameReadyCountEffect.h"

#include "engine/actions/CallFuncActions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AffineTransform.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/effects/Bone.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "framework/AudioEngine.h"
#include "framework/ScreenProfile.h"
#include "game/play/EffectFiles.h"
#include "game/play/GameEffectDelegate.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace Corvale {
namespace {

constexpr const char* kCount = "Ani_common321";
constexpr const char* kCountBegin = "Ani_common321_Begin";
constexpr const char* kCountEnd = "Ani_common321_End";
constexpr const char* kBones[3] = {"1", "2", "3"};
constexpr AudioEngine::SoundId kBoardSound = 524;
constexpr float kBoardSoundDelay = 2;
constexpr float kLightTurn = 16;

// Level types of the world.
constexpr int kCoinLevel = 1;
constexpr int kBossLevel = 2;

// The name is the armature's name, the stem of its description file and the prefix of the names
// built in movement(), so all three must change together.
const char* boardName(GameReadyCountEffect::BoardKind kind) {
  switch (kind) {
    case GameReadyCountEffect::kStories: return "Ani_StoriesOff321_Board";
    case GameReadyCountEffect::kGold: return "Ani_GoldOff321";
    default: return "Ani_Ordinary321_Board";
  }
}

engine::Point centre() { return engine::Point(spDPhoneSize.width / 2, spDPhoneSize.height / 2); }

// The description is registered before create() looks the armature up by name. The same name also
// picks the movement, and lower is taken off y without artScale.
engine::Armature* centredArmature(const char* description, const char* name, float lower) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(description);
  engine::Armature* armature = engine::Armature::create(name);
  armature->getAnimation()->play(name);
  armature->setScale(artScale);
  armature->setPosition(centre() - engine::Point(0, lower));
  return armature;
}

}  // namespace

GameReadyCountEffect::BoardKind GameReadyCountEffect::boardKindOf(int levelType) {
  switch (levelType) {
    case kCoinLevel: return kGold;
    case 5:  // story node
    case 7:  // two players
    case 8:  // online VS
      return kStories;
    default: return kOrdinary;
  }
}

GameReadyCountEffect* GameReadyCountEffect::create(int levelType) {
  return engine::createRef<GameReadyCountEffect>(levelType);
}

std::string GameReadyCountEffect::movement(Stage stage) const {
  // The columns follow the order of Stage, and the rows tell gold from the other two boards, whose
  // begin suffix differs in its first letter: the ordinary board gives
  // Ani_Ordinary321_Board_begin, the gold one Ani_GoldOff321_Begin.
  static const char* const kSuffixes[2][4] = {{"_begin", "_Continued", "_End", "_Boundence"},
                                              {"_Begin", "_Continued", "_End", ""}};
  const char* suffix = kSuffixes[m_kind == kGold ? 1 : 0][stage];
  // The gold board has no bounce.
  if (*suffix == 0) return "";
  return std::string(boardName(m_kind)) + suffix;
}

bool GameReadyCountEffect::init(int levelType) {
  if (!engine::Node::init()) return false;
  m_levelType = levelType;
  m_kind = boardKindOf(levelType);
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("animation/Ani32_6.plist", "animation/Ani32_6.png");
  frames->addSpriteFramesWithFile(localeAniFile("Ani8_1.plist"), localeAniFile("Ani8_1.png"));
  frames->addSpriteFramesWithFile("animation/Ani8_2.plist", "animation/Ani8_2.png");

  auto* data = engine::ArmatureDataManager::getInstance();
  if (m_kind == kStories) {
    data->addArmatureFileInfo(localeAniFile("Ani_StoriesOff321_Board.ExportJson"));
  } else {
    data->addArmatureFileInfo(std::string("animation/") + boardName(m_kind) + ".ExportJson");
  }
  m_board = engine::Armature::create(boardName(m_kind));

  // Both level types get the turning light, but just the coin level shows it at once; on a boss
  // level it stays hidden until animationEvent() sees the continued movement report.
  if (levelType == kBossLevel || levelType == kCoinLevel) {
    m_light = spriteOrEmpty("UI/p32/pic_common_321Light.png");
    m_light->setPosition(centre());
    m_light->setScale(artScale * 1.5f);
    addChild(m_light);
    m_light->runAction(engine::RepeatForever::create(engine::RotateBy::create(kLightTurn, 360)));
    m_light->setVisible(levelType == kCoinLevel);
  }
  if (m_kind == kGold) {
    m_board->getAnimation()->play(movement(kBegin));
    addChild(centredArmature("animation/Ani_Gold321_GoldLight.ExportJson", "Ani_Gold321_GoldLight", 6), 5);
    addChild(centredArmature("animation/Ani_GoldOff321_Starlight.ExportJson", "Ani_GoldOff321_Starlight", 8),
             5);
  } else if (m_kind == kStories) {
    m_board->getAnimation()->play(movement(kBegin));
  }

  addChild(m_board);
  // Board and count share one handler, which tells them apart by movement name alone, so their
  // names must not coincide.
  m_board->getAnimation()->setMovementEventCallFunc(this, &GameReadyCountEffect::animationEvent);
  m_board->setScale(artScale);
  m_board->setPosition(centre());

  data->addArmatureFileInfo("animation/Ani_common321.ExportJson");
  m_count = engine::Armature::create(kCount);
  m_count->setScale(artScale);
  m_count->setPosition(centre() - engine::Point(0, 150 * artScale));
  m_count->setVisible(false);
  m_count->getAnimation()->setMovementEventCallFunc(this, &GameReadyCountEffect::animationEvent);

  scheduleUpdate();
  for (LabelTTF16Bit*& label : m_labels) {
    label = ScaleLabelTTFHelper::create("", "fzmmt", 48);
    label->setVisible(false);
    addChild(label);
  }
  addChild(m_count);
  return true;
}

// Reads texts[0] to texts[2], so the array needs three entries. {A, empty, empty} puts A on label
// 1, while {A, B, empty} fills labels 0 and 1 and leaves label 2 as it was.
void GameReadyCountEffect::setObjective(const std::string* texts) {
  if (texts == nullptr) return;
  if (!texts[0].empty() && texts[1].empty() && texts[2].empty()) {
    m_labels[1]->setString(texts[0]);
  } else {
    for (int i = 0; i < 3; ++i) {
      if (!texts[i].empty()) m_labels[i]->setString(texts[i]);
    }
  }
  if (m_kind == kOrdinary) m_board->getAnimation()->play(movement(kBegin));
}

void GameReadyCountEffect::play() {
  m_board->getAnimation()->play(movement(kEnd));
  m_count->setVisible(true);
  m_count->getAnimation()->play(kCountBegin);
  if (m_kind != kGold) {
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kBoardSoundDelay),
                                 engine::CallFunc::create(this, &GameReadyCountEffect::playBoardSound)));
  }
}

void GameReadyCountEffect::playBoardSound() { AudioEngine::playSound(kBoardSound); }

void GameReadyCountEffect::update(float) {
  if (m_kind != kOrdinary) return;
  for (int i = 0; i < 3; ++i) {
    engine::Bone* bone = m_board->getBone(kBones[i]);
    if (bone == nullptr) continue;
    // In the effect's own space, so the labels stay on the board whatever
    // the parents' positions.
    m_labels[i]->setAdditionalTransform(
        engine::AffineTransform::concat(bone->nodeToArmatureTransform(), m_board->nodeToParentTransform()));
    // The bone lends its transform alone; its own picture is hidden so that it does not show
    // together with the label.
    bone->setOpacity(0);
    m_labels[i]->setVisible(true);
  }
}

void GameReadyCountEffect::tell(const char* name) {
  // The name is recorded before the delegate runs, so a repeated event, even one raised during
  // that call, is not reported twice. Without a delegate the name still counts as told.
  if (!m_told.insert(name).second) return;
  if (m_delegate) m_delegate->endPlayEffect(name);
}

void GameReadyCountEffect::animationEvent(engine::Armature*, engine::MovementEventType kind,
                                          const std::string& name) {
  // Without this check the start of the begin movement would match the name test below and be
  // replaced by the continued movement at once.
  if (kind == engine::kMovementStart) return;
  // The gold board has no bounce, so the end of the count's begin movement reports Boundence in
  // its place. This branch returns before the empty bounce name could be compared.
  if (m_kind == kGold) {
    if (name == movement(kBegin)) {
      m_board->getAnimation()->play(movement(kContinued));
    } else if (name == movement(kEnd)) {
      tell(kGameReadyCountEffectEnd);
    } else if (name == kCountBegin) {
      m_count->getAnimation()->play(kCountEnd);
      tell(kGameReadyCountEffectBoundence);
    }
    return;
  }
  if (name == movement(kBegin)) {
    m_board->getAnimation()->play(movement(kContinued));
  } else if (name == movement(kContinued)) {
    if (m_levelType == kBossLevel && m_light) m_light->setVisible(true);
  } else if (name == movement(kEnd)) {
    // Here the board's end leads: it starts the bounce and the count's end movement together, and
    // Boundence is told once the bounce is over.
    m_board->getAnimation()->play(movement(kBoundence));
    m_count->getAnimation()->play(kCountEnd);
    tell(kGameReadyCountEffectEnd);
  } else if (name == movement(kBoundence)) {
    tell(kGameReadyCountEffectBoundence);
  }
}

}  // namespace Corvale
