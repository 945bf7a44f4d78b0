/*
 * Builds a card node from a copied mission template, then drives it in one of two ways: by
 * per-frame updates, or by stamp animation events and a button press. The factory runs init, after
 * which the owner sets the listener, adds the card to a node and, for a finished mission, starts
 * the stamp. The pressed flag joins the two halves: the button handler sets it and the frame
 * update reads it to let the card move on. Both ways end in the same listener call, which may take
 * the card away, so nothing may touch the object's members afterwards.
 */
#include "game/data/MissionFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/sprite/Sprite.h"
#include "framework/AudioEngine.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "framework/StringFormat.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/PlayerRecord.h"
#include "game/panels/LevelupUI.h"
#include "ui/CVUIMenuItemSingleImage.h"
#include "ui/DarkFrame.h"
#include "ui/ModuleUI.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace Corvale {

namespace {

constexpr const char* kFont = "fzmmt";
constexpr const char* kStampArmature = "Ani_TaskTips_Stamp";
constexpr const char* kStampLoop = "Ani_TaskTips_Stamp_continuance";
constexpr AudioEngine::SoundId kSoundNewMission = 520;
constexpr AudioEngine::SoundId kSoundCompleted = 522;
constexpr AudioEngine::SoundId kSoundStamp = 523;
constexpr float kCardScale = 1.2f;

engine::Size shownSize(const engine::Node* node) {
  const engine::Size& size = node->getContentSize();
  return engine::Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

// An icon with its amount beside it, centred on x.
engine::Sprite* addReward(engine::Node* card, const char* picture, float iconScale, int amount, float x,
                          float y) {
  // Without the picture the amount is left out too, and the caller's icon pointer stays null.
  engine::Sprite* icon = engine::Sprite::create(picture);
  if (icon == nullptr) return nullptr;
  icon->setScale(iconScale);
  icon->setPosition(x, y);
  card->addChild(icon);
  engine::LabelTTF* label = ScaleLabelTTFHelper::create(createStringFromFormat("%d", amount), kFont, 18);
  label->setAnchorPoint(engine::Point(0, 0.5f));
  label->setPosition(x + shownSize(icon).width / 2 + 4, y);
  card->addChild(label);
  return icon;
}

}  // namespace

void MissionFrameDelegate::buttonClick(MissionFrame* frame) {
  if (frame != nullptr) frame->removeFromParentAndCleanup(true);
}

MissionFrame* MissionFrame::create(int type, bool completed) {
  return engine::createRef<MissionFrame>(type, completed);
}

// A false return means no card. The listener is cleared near the end, so setDelegate has to come
// after create.
bool MissionFrame::init(int type, bool completed) {
  if (!engine::Layer::init()) return false;
  const MissionManager* missions = MissionManager::getSingletonPtr();
  const Mission* mission = missions == nullptr ? nullptr : missions->getMissionInfoByType(type);
  if (mission == nullptr) return false;
  // A copy, so the card's texts and rewards do not depend on the manager's table staying as it is.
  m_mission = *mission;
  m_completed = completed;
  const float W = phoneSize.width;
  const float H = phoneSize.height;
  const bool haveRecord = PlayerRecord::isAvalible();

  m_darkLayer = DarkFrame::create();
  if (m_darkLayer != nullptr) addChild(m_darkLayer);
  m_card = engine::Node::create();
  addChild(m_card);

  const std::string boardFile = haveRecord
                                    ? PlayerRecord::getInstance().getLocaleResPng32File("missionBoard.png")
                                    : "UI/p32/localizedRes32/en/missionBoard.png";
  engine::Sprite* board = engine::Sprite::create(boardFile);
  if (board == nullptr) return false;
  // Scaled before it is measured: each position below is a fraction of this shown size.
  board->setScale(artScale);
  const engine::Size boardSize = shownSize(board);
  const float bw = boardSize.width;
  const float bh = boardSize.height;
  // The card takes the board's size, so the half-and-half anchor set further down makes the card's
  // position the middle of the board.
  m_card->setContentSize(boardSize);
  board->setPosition(bw / 2, bh / 2);
  m_card->addChild(board);

  // No character has id 0, so no head then.
  const int iconId = haveRecord ? PlayerRecord::getInstance().getIconId() : 0;
  if (iconId > 0) {
    m_head = engine::Sprite::create(createStringFromFormat("UI/p8/small%d.png", iconId));
    if (m_head != nullptr) {
      // Drawn for the art size, as the board is.
      m_head->setScale(artScale);
      m_head->setPosition(0, bh / 2 - 0.6f * shownSize(m_head).height / 2);
      m_card->addChild(m_head);
    }
  }

  const std::string caption = LocaleManager::getLocalizedString(completed ? "complete" : "receive");
  m_button = CVUIMenuItemSingleImage::create("UI/p32/btnGamblingConfirm.png", caption, this,
                                             &MissionFrame::ButtonCallback, true, kFont, 40, false,
                                             engine::Point(2, -2));
  if (m_button == nullptr) return false;
  m_button->setScale(0.7f * artScale);
  m_button->setPosition(bw / 2, bh * 0.1f);
  engine::Menu* menu = engine::Menu::createWithItem(m_button);
  menu->setPosition(0, 0);
  m_card->addChild(menu);

  engine::LabelTTF* title = ScaleLabelTTFHelper::create(m_mission.toTitleString(), kFont, 20);
  title->setPosition(bw / 2, bh / 2 + bh / 5);
  m_card->addChild(title);
  const std::string description = m_mission.toDescriptionString();
  engine::LabelTTF* text = ScaleLabelTTFHelper::create(description, kFont, 14);
  ScaleLabelTTFHelper::setShrinkString(text, description, 0.8f * bw);
  text->setPosition(bw / 2, bh / 2 - bh * 0.06f);
  m_card->addChild(text);

  const float rewardY = bh * 0.3f;
  const int coins = m_mission.toRewardCoin();
  if (coins > 0) m_coinIcon = addReward(m_card, "UI/p8/gold.png", 0.3f * artScale, coins, bw * 0.3f, rewardY);
  int exp = m_mission.toRewardExp();
  // The doubling is repeated in payRewards; change both together, or the card shows another amount
  // than it pays.
  if (s_doubleExp) exp *= 2;
  if (exp > 0) m_expIcon = addReward(m_card, "UI/p8/expText.png", artScale, exp, bw * 0.6f, rewardY);

  if (completed) {
    if (haveRecord) {
      const PlayerRecord& record = PlayerRecord::getInstance();
      // Registered before the armature is created, because create looks the stamp up by name in
      // this data.
      engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
          record.getLocaleResAniFilePng("Ani8_5.png"), record.getLocaleResAniFilePlist("Ani8_5.plist"),
          record.getLocaleResAniFileJson("Ani_TaskTips_Stamp.ExportJson"));
    }
    m_stamp = engine::Armature::create(kStampArmature);
    if (m_stamp == nullptr) return false;
    // Set before play is called, so the end of the first movement is already reported to
    // onStampEvent.
    m_stamp->getAnimation()->setMovementEventCallFunc(this, &MissionFrame::onStampEvent);
    m_stamp->setScale(artScale);
    m_stamp->setPosition(bw * 0.8f, bh * 0.65f);
    m_card->addChild(m_stamp);
    m_card->setPosition(W / 2, H / 2);
    AudioEngine::playSound(kSoundCompleted);
  } else {
    // Half a screen left of the edge. Only this branch schedules update, so a completed card stays
    // where it is put.
    m_card->setPosition(-W / 2, H / 2);
    scheduleUpdate();
    AudioEngine::playSound(kSoundNewMission);
  }
  m_card->setAnchorPoint(engine::Point(0.5f, 0.5f));
  // Applied to the whole card on top of the children's artScale; positions inside the card stay in
  // unscaled board units.
  m_card->setScale(kCardScale);
  m_delegate = nullptr;
  m_darkOpacity = 1;
  if (m_darkLayer != nullptr) m_darkLayer->setOpacity(static_cast<uint8_t>(m_darkOpacity));
  return true;
}

void MissionFrame::addToParent(engine::Node* node, int z) {
  if (node != nullptr) node->addChild(this, z);
}

// Kept apart from init so the stamp and its sound start once the card has been added to its
// parent.
void MissionFrame::play() {
  if (!m_completed || m_stamp == nullptr) return;
  m_stamp->getAnimation()->play(kStampArmature);
  AudioEngine::playSound(kSoundStamp);
}

// The end of the stamping movement starts the continuing one. That one's own end arrives here as
// well and starts it again, so it repeats as long as the card lives.
void MissionFrame::onStampEvent(engine::Armature*, engine::MovementEventType kind, const std::string&) {
  if (kind == engine::kMovementComplete || kind == engine::kMovementLoopComplete)
    m_stamp->getAnimation()->play(kStampLoop);
}

// With W = 480 the card starts at x = -240, reaches the centre at 240 after about 0.48 seconds,
// and is done once x passes 720. The slide depends on dt, but the opacity moves 10 a frame: from 1
// it takes 18 frames to reach 180. A press before the centre skips the stop, and the card slides
// straight through while the dark layer fades.
void MissionFrame::update(float dt) {
  const float W = phoneSize.width;
  engine::Point position = m_card->getPosition();
  if (!m_buttonPressed && position.x >= W / 2) {
    // Waits at the centre for the button.
    m_card->setPosition(W / 2, position.y);
    m_darkOpacity = kDarkOpacityMax;
  } else if (position.x > 1.5f * W) {
    // Stopped first, so the listener is told once. The return is needed too: the card may be gone
    // after tellDelegate.
    unscheduleUpdate();
    tellDelegate();
    return;
  } else {
    if (!m_buttonPressed) {
      m_darkOpacity = std::min(m_darkOpacity + 10, kDarkOpacityMax);
    } else {
      m_darkOpacity = std::max(m_darkOpacity - 10, 0);
    }
    m_card->setPosition(position.x + kSlideSpeed * dt, position.y);
  }
  if (m_darkLayer != nullptr) {
    m_darkLayer->setOpacity(static_cast<uint8_t>(m_darkOpacity));
    m_darkLayer->setVisible(m_darkOpacity > 0);
  }
}

void MissionFrame::ButtonCallback(engine::MenuItem*) {
  if (m_buttonPressed) return;
  // Set before anything is paid or told, so a second press during those calls is turned away. On a
  // "receive" card this flag is all the press does; update sees it and moves the card out.
  m_buttonPressed = true;
  if (!m_completed) return;
  // Paid before the listener is told, since the listener may remove the card.
  payRewards();
  tellDelegate();
}

// Amounts are worked out at the player's level at the time of the press. Both are read before
// addExp, so a level gained from this reward cannot raise the reward itself.
void MissionFrame::payRewards() {
  if (!PlayerRecord::isAvalible()) return;
  PlayerRecord& record = PlayerRecord::getInstance();
  // In float, as the game's rules have it (250 x 1.3f is 325, not 324); the
  // factor comes from a table, so the product is kept finite and in reach.
  double coins = std::trunc(static_cast<float>(m_mission.toRewardCoin()) * record.missionRewardK);
  // NaN and infinity become 0, and the bounds below keep the cast to int64_t defined.
  if (!std::isfinite(coins)) coins = 0;
  coins = std::min(std::max(coins, -4294967296.0), 4294967296.0);
  PlayerRecord::changeCounter(record.coins, static_cast<int64_t>(coins), "coins");
  record.notifyRecordChange(3);
  int exp = m_mission.toRewardExp();
  if (s_doubleExp) exp *= 2;
  if (record.addExp(exp) > 0) ModuleUI::addModuleUI(new LevelupUI(), true);
  record.notifyRecordChange(4);
  // Paid for good: a kill after the press keeps the rewards.
  record.save();
}

void MissionFrame::tellDelegate() {
  if (m_delegate == nullptr) return;
  engine::RefGuard keep(this);  // the listener may remove the card
  m_delegate->buttonClick(this);
}

}  // namespace Corvale
