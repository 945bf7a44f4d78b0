/*
 * Builds the HUD of a running level and keeps it up to date. init creates the parts in a fixed
 * order, because later ones read positions, sizes and theme names set by earlier ones. Item clicks
 * go to the world and the player's record, then refresh the button's number and cool-down;
 * changeRecord refreshes single numbers by code. setTime redraws clock, coins and stage and
 * switches the low-time warning, whose blinking runs in update while it is on.
 */
#include "game/play/GameFrame.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprite/Sprite.h"
#include "framework/AudioEngine.h"
#include "framework/DeviceServices.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "game/data/BuffManager.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/StoryManager.h"
#include "game/play/GameResource.h"
#include "game/play/GameWorld.h"
#include "game/play/UIBossSkillButton.h"
#include "game/play/UINormalSkillButton.h"
#include "platform/AnalyticsKit.h"
#include "ui/BoundenceAction.h"
#include "ui/CVMenu.h"
#include "ui/CVUIMenuItemSingleImage.h"
#include "ui/GameAssistant.h"
#include "ui/ModuleUI.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace Corvale {

// These three are globals, rewritten each time a frame is built. frameSize is the size of one band
// and is set by createFrame; coinPos is set by createCoin and timePos by createTime, so none is
// meaningful before that.
engine::Size frameSize;
engine::Point coinPos;
engine::Point timePos;

namespace {

// Played as a loop by changeTime, so it has to be stopped explicitly, in stopTimeWarning and in
// onExit.
constexpr int kSoundTimeLow = 515;
// On this level type there is no stage board, no stage label and no time button.
constexpr int kLevelCoin = 1;
// On this level type the stage label shows pictures found against the best score instead of the
// stage numbers.
constexpr int kLevelEndless = 6;
constexpr const char* kGoldLight = "Ani_common_GoldLight";
const engine::Color3B kGold(250, 228, 98);

// Scales x and y apart so that the picture covers exactly the size.
void scaleToSize(engine::Node* node, float width, float height) {
  // A side of zero length keeps its scale, which avoids dividing by zero.
  const engine::Size size = node->getContentSize();
  if (size.width > 0) node->setScaleX(width / size.width);
  if (size.height > 0) node->setScaleY(height / size.height);
}

// One uniform scale that fits the picture into the size.
void scaleToFit(engine::Node* node, float width, float height) {
  // The smaller ratio wins, so the whole picture stays inside: 100 by 50 fitted into 51.2 by 33.6
  // gets 0.512, not 0.672.
  const engine::Size size = node->getContentSize();
  if (size.width > 0 && size.height > 0) node->setScale(std::min(width / size.width, height / size.height));
}

engine::LabelTTF* makeLabel(const std::string& text, const std::string& font, float size,
                            const engine::Color3B& color) {
  engine::LabelTTF* label = ScaleLabelTTFHelper::create(text, font, size);
  label->setColor(color);
  return label;
}

// A picture of the theme's UI folder; the format holds one "%s".
std::string themePicture(const char* format, const std::string& themeUI) {
  // snprintf cuts a path that would not fit instead of writing past the buffer.
  char path[128];
  std::snprintf(path, sizeof path, format, themeUI.c_str());
  return path;
}

// Both texts mean that the goal is finished. An empty text is a different case, a slot without a
// goal, and callers test for it separately.
bool isDoneCount(const std::string& count) { return count == "0" || count == "-1"; }

// Gives null when there is no record, so that callers can fall back to a default such as 0 items
// or 30 seconds.
PlayerRecord* record() { return PlayerRecord::isAvalible() ? &PlayerRecord::getInstance() : nullptr; }

}  // namespace

// The caller must expect null: for a null world, for level types 7 and 8, and when init fails.
GameFrame* GameFrame::create(GameWorld* world) {
  if (world == nullptr) return nullptr;
  const int type = world->getLevelType();
  if (type == 7 || type == 8) {
    ENGINE_LOG_INFO("GameFrame: no HUD for level type %d yet", type);
    return nullptr;
  }
  // The tutorial HUD is not here yet; the tutorial uses the single-player one.
  GameFrame* frame = new SingleGameFrame();
  if (!frame->init(world)) {
    // Deleted directly because the frame has not been handed to the autorelease pool yet.
    delete frame;
    return nullptr;
  }
  frame->autorelease();
  return frame;
}

// The order matters. The theme names come before the pictures that use them, createFrame sets the
// band size that getGoalBoardY reads, the goal labels exist before changeGoalBoard fills them, and
// createCoin sets the position createGoldLight needs.
bool GameFrame::init(GameWorld* world) {
  if (!engine::Layer::init() || world == nullptr) return false;
  m_world = world;
  m_bigLevel = GameWorld::getBigLevel();
  // Shown until the first setTime; being above 10 it does not call for the low-time warning.
  m_shownTime = 60;
  m_stageBoard = nullptr;
  // Cleared before createButtonItem fills the slots. Slots that stay null are skipped wherever the
  // buttons are used.
  std::fill(std::begin(m_skillButtons), std::end(m_skillButtons), nullptr);
  m_bossButton = nullptr;
  std::fill(std::begin(m_skillMenus), std::end(m_skillMenus), nullptr);
  std::fill(std::begin(m_skillLocked), std::end(m_skillLocked), false);
  m_firstStage[0] = m_firstStage[1] = 0;
  m_themeResource = GameResource::getLevelResource(m_bigLevel);
  // Named once: a big level outside 1 to 8 logs once and shows chapter 1's theme.
  m_themeUI = GameResource::getLevelUI(m_bigLevel >= 1 && m_bigLevel <= 8 ? m_bigLevel : 1);

  m_topFrame = createFrame(true);
  m_bottomFrame = createFrame(false);
  // The goal code indexes slots 0 to 2 directly, so both lists must hold three entries from the
  // start. Empty texts mean closed slots.
  m_goalCounts.assign(3, "");
  m_goalNames.assign(3, "");

  createCoin();
  createPauseMenuItem();
  createButtonItem();
  m_stageLabel = nullptr;
  if (world->getLevelType() != kLevelCoin) {
    createStageBoard();
    createStage();
  }
  createGoalLabel();
  changeGoalBoard();
  createTime();
  changeTime();
  createCoinNumber();
  updateEyeSkillItemNumber();
  updateCleanSkillItemNumber();
  createGoldLight();
  m_timeWarningOn = false;
  return true;
}

// Null entries are normal here: a coin level has no time button, and the boss button exists only
// after createBossMenuItem.
void GameFrame::setButtonsCanTouch(bool canTouch) {
  for (UINormalSkillButton* button : m_skillButtons)
    if (button != nullptr) button->setCanTouch(canTouch);
  if (m_bossButton != nullptr) m_bossButton->setCanTouch(canTouch);
}

// Blocks input on the skill buttons and the pause button; resumeGame undoes exactly these steps.
void GameFrame::pauseGame() {
  m_paused = true;
  setButtonsCanTouch(false);
  if (m_pauseMenu != nullptr) m_pauseMenu->setEnabled(false);
}

void GameFrame::resumeGame() {
  m_paused = false;
  setButtonsCanTouch(true);
  if (m_pauseMenu != nullptr) m_pauseMenu->setEnabled(true);
}

void GameFrame::createButtonItem() {
  const engine::Size size(128 * 0.4f, 87 * 0.4f);
  // The frame is passed as listener only when the remote setting is 1; otherwise the buttons get
  // null.
  GameFrame* listener = AnalyticsKit::getConfigInt("FastBuy", 0) == 1 ? this : nullptr;
  createSkillMenuItem(ITEM_EYE, this, size, engine::Point(25, 20), listener);
  // The buttons stand 80 apart. Without the time button, the clean button moves up to the second
  // place at 105.
  if (m_world != nullptr && m_world->getLevelType() == kLevelCoin) {
    createSkillMenuItem(ITEM_CLEAN, this, size, engine::Point(105, 20), listener);
  } else {
    createSkillMenuItem(ITEM_TIME, this, size, engine::Point(105, 20), listener);
    createSkillMenuItem(ITEM_CLEAN, this, size, engine::Point(185, 20), listener);
  }
}

// The node and size arguments are not used: the button calls back to this frame and is sized by
// artScale in addButtonMenu. Counts come from the record, or 0 without one, except for the bomb,
// which starts with a fixed 3.
void GameFrame::createSkillMenuItem(int type, engine::Node*, const engine::Size&, const engine::Point& point,
                                    GameFrame* listener) {
  const PlayerRecord* rec = record();
  const float coolDown = rec != nullptr ? rec->itemCoolDown : 30.0f;
  UINormalSkillButton* button = nullptr;
  switch (type) {
    case ITEM_EYE:
      button = UINormalSkillButton::create(type, this, &GameFrame::onEyeSkillBtnClick, listener,
                                           rec ? static_cast<int>(rec->eyeNum) : 0, coolDown, m_world);
      break;
    case ITEM_TIME:
      button = UINormalSkillButton::create(type, this, &GameFrame::onAddTimeSkillBtnClick, listener,
                                           rec ? static_cast<int>(rec->timeNum) : 0, coolDown, m_world);
      break;
    case ITEM_CLEAN:
      button = UINormalSkillButton::create(type, this, &GameFrame::onClearDirtSkillBtnClick, listener,
                                           rec ? static_cast<int>(rec->cleanNum) : 0, coolDown, m_world);
      break;
    case ITEM_BOMB:
      button =
          UINormalSkillButton::create(type, this, &GameFrame::onBombBtnClick, listener, 3, coolDown, m_world);
      break;
    default: break;
  }
  if (button == nullptr) {
    ENGINE_LOG_WARNING("GameFrame: no button for item type %d", type);
    return;
  }
  // The item type doubles as the array index, so the ITEM_ values must stay within this array.
  m_skillButtons[type] = button;
  engine::Menu* menu = addButtonMenu(button, point);
  // Menus are kept for types 0 to 2; a button of a higher type is kept in m_skillButtons alone.
  if (type < 3) m_skillMenus[type] = menu;
}

engine::Menu* GameFrame::addButtonMenu(engine::MenuItem* button, const engine::Point& point) {
  button->setScale(artScale);
  button->setPosition(point);
  engine::Menu* menu = CVMenu::createWithItem(button);
  // With the menu at the origin, the point given to the button counts from the frame's own corner.
  menu->setPosition(0, 0);
  addChild(menu, 2);
  return menu;
}

void GameFrame::createBossMenuItem(int iconId, engine::Node*, const engine::Size&,
                                   const engine::Point& point) {
  UIBossSkillButton* button = UIBossSkillButton::create(iconId, this, &GameFrame::onBossBtnClick);
  if (button == nullptr) {
    ENGINE_LOG_WARNING("GameFrame: no boss button for icon %d", iconId);
    return;
  }
  // Remembered so that touch blocking and cool-down updates reach this button along with the item
  // buttons.
  m_bossButton = button;
  addButtonMenu(button, point);
}

void GameFrame::updateEyeSkillItemNumber() {
  const PlayerRecord* rec = record();
  if (rec != nullptr && m_skillButtons[ITEM_EYE] != nullptr)
    m_skillButtons[ITEM_EYE]->setSkillNumber(static_cast<int>(rec->eyeNum));
}

void GameFrame::updateTimeSkillItemNumber() {
  const PlayerRecord* rec = record();
  // The null check matters on coin levels, where this button is never created.
  if (rec != nullptr && m_skillButtons[ITEM_TIME] != nullptr)
    m_skillButtons[ITEM_TIME]->setSkillNumber(static_cast<int>(rec->timeNum));
}

void GameFrame::updateCleanSkillItemNumber() {
  const PlayerRecord* rec = record();
  if (rec != nullptr && m_skillButtons[ITEM_CLEAN] != nullptr)
    m_skillButtons[ITEM_CLEAN]->setSkillNumber(static_cast<int>(rec->cleanNum));
}

float GameFrame::itemCoolDownLength() const {
  const PlayerRecord* rec = record();
  int seconds = static_cast<int>(rec != nullptr ? rec->itemCoolDown : 30.0f);
  if (BuffManager::isBuffActive(11)) seconds /= 2;
  return static_cast<float>(seconds);
}

namespace {
// In the tutorial the items work without being taken from the record.
bool countsItems() { return StoryManager::currentMode() != STORY_MODE_TUTORIAL; }
}  // namespace

// The cool-down length is set before the world is asked. If the world refuses, or in the tutorial,
// nothing is spent and the sound and bonus time are skipped too.
void GameFrame::onEyeSkillBtnClick(engine::Ref*) {
  if (m_skillButtons[ITEM_EYE] != nullptr) m_skillButtons[ITEM_EYE]->setMaxTime(itemCoolDownLength());
  if (m_world == nullptr || !m_world->eyeSkillItemDown() || !countsItems()) return;
  PlayerRecord* rec = record();
  if (rec != nullptr) {
    if (rec->eyeNum > 0) --rec->eyeNum;
    // 5 is the code that changeRecord maps to the eye item's number.
    rec->notifyRecordChange(5);
  }
  updateEyeSkillItemNumber();
  AudioEngine::playSound(505);
  if (rec != nullptr && rec->eyeAddsTime) m_world->addTime(5);
}

// There is no refusal for this item: the count is lowered first and the world is told last. In the
// tutorial the cool-down and the effect still happen, but no item is spent.
void GameFrame::onAddTimeSkillBtnClick(engine::Ref*) {
  if (countsItems()) {
    if (PlayerRecord* rec = record(); rec != nullptr && rec->timeNum > 0) --rec->timeNum;
    updateTimeSkillItemNumber();
    AudioEngine::playSound(525);
  }
  if (m_skillButtons[ITEM_TIME] != nullptr) m_skillButtons[ITEM_TIME]->setMaxTime(itemCoolDownLength());
  if (m_world != nullptr) m_world->timeSkillItemDown();
}

void GameFrame::onClearDirtSkillBtnClick(engine::Ref*) {
  if (m_world == nullptr) return;
  // The world is asked first, so a refused cleaning costs no item and leaves the cool-down as it
  // was; the player gets a notice instead.
  if (!m_world->cleanSkillItemDown()) {
    NoDirtToCleanAlert();
    return;
  }
  if (countsItems()) {
    if (PlayerRecord* rec = record(); rec != nullptr && rec->cleanNum > 0) --rec->cleanNum;
    updateCleanSkillItemNumber();
    AudioEngine::playSound(526);
  }
  if (m_skillButtons[ITEM_CLEAN] != nullptr) m_skillButtons[ITEM_CLEAN]->setMaxTime(itemCoolDownLength());
}

// Only the eye and clean items depend on the state of the world; other types are allowed as long
// as there is a world.
bool GameFrame::canUseSkillItem(int type) const {
  if (m_world == nullptr) return false;
  if (type == ITEM_EYE) return m_world->canUseEye();
  if (type == ITEM_CLEAN) return m_world->canClean();
  return true;
}

// A refused clean item explains itself with a notice, while the other types just play a sound.
void GameFrame::refuseSkillItem(int type) {
  if (type == ITEM_CLEAN)
    NoDirtToCleanAlert();
  else
    AudioEngine::playSound(508);
}

// Each known code refreshes one number; other codes change nothing on the HUD.
void GameFrame::changeRecord(int code) {
  switch (code) {
    case 3: updateCoinNumber(); break;
    case 5: updateEyeSkillItemNumber(); break;
    case 6: updateTimeSkillItemNumber(); break;
    case 7: updateCleanSkillItemNumber(); break;
    default: break;
  }
}

// The fraction is dropped, not rounded: 9.9 is passed on as 9.
std::string GameFrame::getTimeStr(float seconds) { return getCommonTimeStr(static_cast<int>(seconds)); }

// Coins and stage are redrawn along with the clock, so they catch up on each call even if nobody
// reported a change.
void GameFrame::setTime(float t) {
  m_shownTime = t;
  changeTime();
  updateCoinNumber();
  updateStage();
}

void GameFrame::changeTime() {
  if (m_timeLabel != nullptr) {
    m_timeLabel->setString(getTimeStr(m_shownTime));
    m_timeLabel->setColor(kGold);
  }
  // The flag makes the warning start once per crossing. Going from 12 to 9.5 starts it, 9.4
  // changes nothing, and extra time that lifts the clock to 14.4 stops it. The unrounded time is
  // compared, so 9.9 already warns.
  if (m_shownTime < 10 && !m_timeWarningOn) {
    AudioEngine::playSound(kSoundTimeLow, true);
    m_blinkTimer = 0;
    // Must be read before the first blink tints the band red, since this colour is put back later.
    // The top band's colour serves for both bands.
    if (m_topFrame != nullptr) m_savedFrameColor = m_topFrame->getColor();
    scheduleUpdate();
    m_timeWarningOn = true;
  } else if (m_shownTime >= 10 && m_timeWarningOn) {
    stopTimeWarning();
  }
}

// Undoes what changeTime started: the looping sound, the scheduled update and the tint. The colour
// is restored last, because the blink may have left the bands red.
void GameFrame::stopTimeWarning() {
  if (AudioEngine* audio = AudioEngine::getSingletonPtr()) audio->stopSound(kSoundTimeLow);
  m_timeWarningOn = false;
  unscheduleUpdate();
  setFramesColor(m_savedFrameColor);
}

void GameFrame::setFramesColor(const engine::Color3B& color) {
  if (m_topFrame != nullptr) m_topFrame->setColor(color);
  if (m_bottomFrame != nullptr) m_bottomFrame->setColor(color);
}

void GameFrame::update(float dt) {
  if (!m_timeWarningOn) return;
  m_blinkTimer += dt;
  // One blink lasts about 0.4 s: red while the timer is below 0.2, the saved colour after that,
  // then it starts over. A timer at 0.1 gives red, at 0.3 the saved colour.
  if (m_blinkTimer > 0.4f) m_blinkTimer = 0;
  setFramesColor(m_blinkTimer < 0.2f ? engine::Color3B(255, 0, 0) : m_savedFrameColor);
  if (m_shownTime <= 0) stopTimeWarning();
}

// The warning sound loops, so without this it could go on playing after the HUD has left the
// scene.
void GameFrame::onExit() {
  engine::Layer::onExit();
  // At a run's end the audio engine may already be gone.
  if (AudioEngine* audio = AudioEngine::getSingletonPtr()) audio->stopSound(kSoundTimeLow);
}

// The buttons advance by the time the caller passes in, separately from this layer's own update,
// which handles just the blinking.
void GameFrame::updateCoolDown(float dt) {
  for (UINormalSkillButton* button : m_skillButtons)
    if (button != nullptr) button->update(dt);
  if (m_bossButton != nullptr) m_bossButton->update(dt);
}

void GameFrame::updateStage() {
  if (m_world == nullptr) return;
  // Large enough for two ints of any value with their separator and the closing zero.
  char text[32];
  if (m_world->getLevelType() == kLevelEndless) {
    const int found = m_world->getPicOk();
    const PlayerRecord* rec = record();
    // The current result counts towards the best, so the second number is not below the first: 12
    // found with a stored best of 10 shows "12/12".
    const int best = std::max(rec != nullptr ? rec->endlessBestScore : 0, found);
    GameAcitivityManager* activities = GameAcitivityManager::getSingletonPtr();
    if (activities != nullptr && activities->isFinishActivity(4, found))
      showAndroidToast(LocaleManager::getLocalizedString("Please get the reward when completing the task!"));
    std::snprintf(text, sizeof text, "%d/%d", found, best);
  } else {
    std::snprintf(text, sizeof text, "%d-%d", m_world->getCurrentStage(), m_world->getMaxStage());
  }
  // There is no label on coin levels, because init does not create one there.
  if (m_stageLabel != nullptr) ScaleLabelTTFHelper::setShrinkString(m_stageLabel, text, 100);
}

// Starts as "0-0" from the values init has set, until updateStage writes the real text. The board
// is created before it at the same z, so this text is drawn over the board.
void GameFrame::createStage() {
  char text[32];
  std::snprintf(text, sizeof text, "%d-%d", m_firstStage[0], m_firstStage[1]);
  m_stageLabel = makeLabel("", "fzmmt", 18, engine::Color3B(250, 88, 90));
  ScaleLabelTTFHelper::setShrinkString(m_stageLabel, text, 100);
  m_stageLabel->setPosition(spDPhoneSize.width - 40, getStageY());
  addChild(m_stageLabel, 2);
}

void GameFrame::createStageBoard() {
  m_stageBoard = engine::Sprite::create(themePicture("UI/p32/%s/stage.png", m_themeUI));
  scaleToSize(m_stageBoard, 74.4f, 36);
  m_stageBoard->setPosition(spDPhoneSize.width - 40, getStageY());
  addChild(m_stageBoard, 2);
}

engine::Sprite* GameFrame::createFrame(bool top) {
  const engine::Size& design = spDPhoneSize;
  const float worldHeight = m_world != nullptr ? m_world->getWorldSizeHeight() : design.height;
  // The height the world leaves free is split between the two bands: a design height of 320 and a
  // world of 280 give 20 each. The lower bound of 0 keeps a world taller than the design from
  // producing a negative height.
  frameSize = engine::Size(design.width, std::max(0.f, design.height - worldHeight) / 2);
  engine::Sprite* band = engine::Sprite::create("UI/p8/" + m_themeResource + ".png");
  scaleToSize(band, frameSize.width, frameSize.height);
  if (top) {
    // One picture serves both bands; the upper one is turned upside down.
    band->setRotation(180);
    band->setPosition(design.width / 2, design.height - frameSize.height / 2);
  } else {
    band->setPosition(design.width / 2, frameSize.height / 2);
  }
  addChild(band, 1);
  return band;
}

void GameFrame::createCoin() {
  // Kept for createGoldLight, which places the light on the coin.
  coinPos = engine::Point(spDPhoneSize.width - 150, getStageY());
  engine::Sprite* coin = engine::Sprite::create("UI/p8/gold.png");
  scaleToSize(coin, 32, 32);
  coin->setPosition(coinPos);
  addChild(coin, 2);
}

void GameFrame::createCoinNumber() {
  const engine::Point at(spDPhoneSize.width - 106, getStageY());
  engine::Sprite* plate = engine::Sprite::create("UI/p32/time.png");
  plate->setScale(artScale);
  plate->setPosition(at);
  addChild(plate, 2);
  // Created after the plate so that the number lies over it. It gets its text and position from
  // updateCoinNumber.
  m_coinLabel = makeLabel("", "fzmmt", 18, kGold);
  addChild(m_coinLabel, 2);
  updateCoinNumber();
}

void GameFrame::updateCoinNumber() {
  if (m_coinLabel == nullptr) return;
  const PlayerRecord* rec = record();
  // Shows 0 when there is no player record.
  ScaleLabelTTFHelper::setShrinkString(m_coinLabel, std::to_string(rec != nullptr ? rec->coins : 0), 40);
  m_coinLabel->setPosition(spDPhoneSize.width - 106, getStageY());
}

void GameFrame::createPauseMenuItem() {
  CVUIMenuItemSingleImage* item = CVUIMenuItemSingleImage::create(
      "UI/p8/pause.png", "", this, &GameFrame::pauseGameMenu, true, "fzmmt", 40, false, engine::Point(2, -2));
  if (item == nullptr) return;
  scaleToSize(item, 38, 38);
  item->setPosition(spDPhoneSize.width - 24, spDPhoneSize.height - 20);
  m_pauseMenu = CVMenu::createWithItem(item);
  m_pauseMenu->setPosition(0, 0);
  addChild(m_pauseMenu, 2);
}

// Just reports the press to the world; blocking the buttons is the job of pauseGame.
void GameFrame::pauseGameMenu(engine::Ref*) {
  if (m_world != nullptr) m_world->pauseGameItemDown();
}

// The offset below the top edge is 20 for types 1, 6 and 7, otherwise 28 on a pad layout and 25
// elsewhere. Types 6 and 7 also stand 5 further right: with a width of 480 that is x 410 instead
// of 405.
void GameFrame::createTime() {
  const int type = m_world != nullptr ? m_world->getLevelType() : 0;
  const float a = (type == 1 || type == 6 || type == 7) ? 20 : (isSpdPad() ? 28 : 25);
  const float x = (type == 6 || type == 7) ? spDPhoneSize.width - 70 : spDPhoneSize.width - 75;
  timePos = engine::Point(x, spDPhoneSize.height - a);
  // The plate first: at the same z the later child is drawn over the earlier.
  engine::Sprite* plate = engine::Sprite::create("UI/p32/time.png");
  plate->setScale(artScale);
  plate->setPosition(timePos);
  addChild(plate, 2);
  m_timeLabel = makeLabel("", "Arial", 14, kGold);
  m_timeLabel->setPosition(timePos);
  addChild(m_timeLabel, 2);
}

void GameFrame::createGoldLight() {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      "animation/Ani_common_GoldLight.ExportJson");
  m_goldLight = engine::Armature::create(kGoldLight);
  if (m_goldLight == nullptr) return;
  scaleToFit(m_goldLight, 25, 25);
  m_goldLight->setPosition(coinPos);
  // Hidden until playGoldLight; animationBgEvent hides it again when the movement is over.
  m_goldLight->setVisible(false);
  m_goldLight->getAnimation()->setMovementEventCallFunc(this, &GameFrame::animationBgEvent);
  addChild(m_goldLight, 9);
}

void GameFrame::playGoldLight() {
  if (m_goldLight == nullptr) return;
  m_goldLight->setVisible(true);
  m_goldLight->getAnimation()->play(kGoldLight);
}

void GameFrame::animationBgEvent(engine::Armature* armature, engine::MovementEventType type,
                                 const std::string&) {
  // A looping movement reports the end of each loop and not a completion, so both events are
  // accepted; the light then shows for one run at most.
  if (type != engine::kMovementComplete && type != engine::kMovementLoopComplete) return;
  armature->getAnimation()->stop();
  armature->setVisible(false);
}

// Height above the bottom edge, shared by the coin, its number and the stage board. Big level 4
// reads index 3: 19 on a phone, 17 on a pad. Outside 1 to 8 it is 20, which also keeps the index
// within the tables.
float GameFrame::getStageY() const {
  static const float kPhone[8] = {18, 18, 17, 19, 18, 16, 20, 20};
  static const float kPad[8] = {20, 20, 19, 17, 20, 20, 20, 20};
  if (m_bigLevel < 1 || m_bigLevel > 8) return 20;
  return (isPad() ? kPad : kPhone)[m_bigLevel - 1];
}

// Height of the goal blocks and names, measured from the top. On a phone big level 3 gives h - 16,
// while big level 8 has 0 and lands in the middle of the band. It reads frameSize, so createFrame
// must have run.
float GameFrame::getGoalBoardY() const {
  const float h = spDPhoneSize.height;
  const float halfBand = frameSize.height / 2;
  // Offsets below the top; 0 stands for half a band.
  static const float kPhone[8] = {18, 18, 16, 17, 20, 16, 20, 0};
  static const float kPad[8] = {0, 19, 17, 20, 0, 20, 0, 0};
  if (m_bigLevel < 1 || m_bigLevel > 8) return h - halfBand;
  const float offset = (isPad() ? kPad : kPhone)[m_bigLevel - 1];
  return h - (offset > 0 ? offset : halfBand);
}

// Note the order, y before x. The caller must fill in both first: a big level outside 1 to 8
// changes neither, and big level 2 sets y but leaves x as it was.
void GameFrame::getGoalLabelPos(float& y, float& x) const {
  const float h = spDPhoneSize.height;
  // Offsets below the top (0: unchanged) and x (0: unchanged).
  static const float kPhoneY[8] = {18, 20, 16, 22, 20, 18, 22, 22};
  static const float kPadY[8] = {24, 20, 17, 25, 22, 20, 24, 24};
  static const float kX[8] = {42, 0, 0, 40, 38, 0, 0, 0};
  if (m_bigLevel < 1 || m_bigLevel > 8) return;
  y = h - (isPad() ? kPadY : kPhoneY)[m_bigLevel - 1];
  if (kX[m_bigLevel - 1] > 0) x = kX[m_bigLevel - 1];
}

void GameFrame::createGoalLabel() {
  float x0 = 40;
  float y0 = spDPhoneSize.height - 25;
  getGoalLabelPos(y0, x0);
  // Width of one goal column, about 126.7 for a width of 480. changeGoalBoard and updateGoalLabel
  // compute the same value, and the three must agree or blocks and texts drift apart.
  const float c = (spDPhoneSize.width - 100) / 3;
  for (int i = 0; i < 3; ++i) {
    m_goalCountLabels[i] = makeLabel("", "fzmmt", 18, engine::Color3B(255, 0, 0));
    m_goalCountLabels[i]->setPosition(x0 - 4 + i * c, y0);
    addChild(m_goalCountLabels[i], 3);
    m_goalNameLabels[i] = makeLabel("", "fzmmt", 18, engine::Color3B(0, 0, 255));
    // A provisional place; updateGoalLabel moves the name once its text and width are known.
    m_goalNameLabels[i]->setPosition(100 + i * c, getGoalBoardY());
    addChild(m_goalNameLabels[i], 3);
  }
}

void GameFrame::changeGoalBoard() {
  const float c = (spDPhoneSize.width - 100) / 3;
  for (int i = 0; i < 3; ++i) {
    // Each block carries its slot number as tag. The old one is removed first, otherwise blocks
    // would pile up and a lookup by tag could find a stale one. Other children should therefore
    // not use tags 0 to 2.
    removeChildByTag(i, true);
    // A slot is open only with an unfinished goal; empty and finished slots share the other
    // picture.
    const bool open = !m_goalCounts[i].empty() && !isDoneCount(m_goalCounts[i]);
    engine::Sprite* block = engine::Sprite::create(
        themePicture(open ? "UI/p32/%s/block1.png" : "UI/p32/%s/block2.png", m_themeUI));
    scaleToFit(block, 51.2f, 33.6f);
    block->setPosition(35 + i * c, getGoalBoardY());
    addChild(block, 2, i);
  }
  updateGoalLabel();
}

void GameFrame::updateGoalLabel() {
  const float c = (spDPhoneSize.width - 100) / 3;
  for (int i = 0; i < 3; ++i) {
    engine::LabelTTF* count = m_goalCountLabels[i];
    engine::LabelTTF* name = m_goalNameLabels[i];
    if (count == nullptr || name == nullptr) continue;
    if (!m_goalCounts[i].empty()) {
      if (isDoneCount(m_goalCounts[i])) {
        count->setString("");
        // The stored name is cleared, not just the label, so the check below hides the name and it
        // stays hidden on later updates.
        m_goalNames[i].clear();
      } else {
        count->setString(m_goalCounts[i]);
      }
      count->setVisible(true);
    } else {
      count->setVisible(false);
    }
    if (!m_goalNames[i].empty()) {
      ScaleLabelTTFHelper::setShrinkString(name, m_goalNames[i], c - 48);
      // The label is placed by its centre, so half its shown width is added to line the names up
      // on the left. In slot 1 with columns of 126, a name 80 wide at scale 0.9 has a half width
      // of 36 and goes to 60 + 126 + 36 = 222.
      const float halfWidth = name->getContentSize().width * name->getScaleX() / 2;
      name->setPosition(60 + i * c + halfWidth, getGoalBoardY());
      name->setVisible(true);
    } else {
      name->setVisible(false);
    }
  }
}

void GameFrame::setGoal(const std::vector<std::string>& counts, const std::vector<std::string>& names) {
  // Lists of any other length are ignored and the old goals stay, because the rest of the code
  // relies on exactly three slots.
  if (counts.size() != names.size() || counts.size() != 3) return;
  m_goalCounts = counts;
  m_goalNames = names;
  changeGoalBoard();
}

// The current scale is handed to each bounce, since scaleToFit and the label shrinking can leave a
// node at a scale other than 1. A slot without a goal bounces its block but not its count.
void GameFrame::makeGoalBoardBoundence(int slot) {
  if (!validSlot(slot)) return;
  if (engine::Node* block = getChildByTag(slot))
    block->runAction(BoundenceAction::create(1, block->getScale()));
  if (!m_goalCounts[slot].empty() && m_goalCountLabels[slot] != nullptr)
    m_goalCountLabels[slot]->runAction(BoundenceAction::create(1, m_goalCountLabels[slot]->getScale()));
}

// Runs the same handlers as the buttons, chosen by number: 0 eye, 1 time, 2 clean, 3 bomb. Other
// numbers do nothing.
void GameFrame::onSkillItemClick(int type) {
  switch (type) {
    case 0: onEyeSkillBtnClick(nullptr); break;
    case 1: onAddTimeSkillBtnClick(nullptr); break;
    case 2: onClearDirtSkillBtnClick(nullptr); break;
    case 3: onBombBtnClick(nullptr); break;
    default: break;
  }
}

// Reached from both places that turn a cleaning down, the click handler and refuseSkillItem.
void GameFrame::NoDirtToCleanAlert() {
  AlertViewUI* alert = new AlertViewUI(
      this, nullptr, 15, engine::Point(spDPhoneSize.width / 2, spDPhoneSize.height / 2), 1,
      LocaleManager::getLocalizedString("Notice"),
      LocaleManager::getLocalizedString("Too clean to use this skill"), 30, "Confirm", "Cancel");
  ModuleUI::addModuleUI(alert, false);
}

}  // namespace Corvale
