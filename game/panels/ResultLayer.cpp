/*
 * Builds the screen shown after a level and counts its rewards. scene() stores the result in
 * statics, create() runs init(), and init() picks the story, endless or coin layout, adds the
 * bottom row and grants the experience. A won story level plays its stars first, and startUpdate()
 * then opens the row and the count; update() counts frame by frame until endCount(). touchOpen,
 * guideDone and counting gate touches, buttons and the count. The exit buttons and the back key
 * end in leave(), which settles the coins still owed, saves, clears the widgets and schedules the
 * menu.
 */
#include "game/panels/ResultLayer.h"

#include <algorithm>

#include "engine/actions/FadeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/ProgressTimer.h"
#include "engine/gui/LayoutReader.h"
#include "engine/gui/UIImageView.h"
#include "engine/gui/UILayer.h"
#include "engine/gui/UIWidget.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "framework/AudioEngine.h"
#include "framework/ConfigKeys.h"
#include "framework/ConfigStore.h"
#include "framework/DeviceServices.h"
#include "framework/LocaleManager.h"
#include "framework/ScreenProfile.h"
#include "framework/StringFormat.h"
#include "framework/TextureGlobals.h"
#include "game/data/AdHelper.h"
#include "game/data/DataInit.h"
#include "game/data/GameAcitivityManager.h"
#include "game/data/GameRecord.h"
#include "game/data/GlobalSchedule.h"
#include "game/data/GuideManager.h"
#include "game/data/HostCallbacks.h"
#include "game/data/MissionManager.h"
#include "game/data/NotifyAlert.h"
#include "game/data/SkillInfoManager.h"
#include "game/data/TipsManager.h"
#include "game/frontend/MainMenuState.h"
#include "game/panels/ChargeRewardUICreateHelper.h"
#include "game/panels/GamBingLayer.h"
#include "game/panels/LevelupUI.h"
#include "game/panels/PlayerEditUI.h"
#include "game/panels/RewardHelpUI.h"
#include "game/panels/ShopUI.h"
#include "game/play/GameCommonLoadingLayer.h"
#include "game/play/GameWorld.h"
#include "platform/AnalyticsKit.h"
#include "platform/OnlineParams.h"
#include "platform/SocialGameEngine.h"
#include "ui/CVUIMenuItemSingleImage.h"
#include "ui/EllipseOrbitBy.h"
#include "ui/GameAssistant.h"
#include "ui/ModuleUI.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace Corvale {

// The result travels in statics because create() and init() take no arguments; scene() fills them
// before it makes the layer. m_addExp and m_addCoin then hold what is still to be counted and
// shrink as update() runs.
int ResultLayer::m_type = 0;
bool ResultLayer::m_result = false;
int ResultLayer::m_addExp = 0;
int ResultLayer::m_addCoin = 0;
int ResultLayer::m_grade = 0;
ResultLayer* ResultLayer::s_resultLayer = nullptr;

namespace {

// Both the length of one star's landing and the wait before the next step, so the stars follow
// each other without overlap.
constexpr float kStarTime = 0.3f;
constexpr int kLoadingZ = 12;
constexpr const char* kWideButton = "UI/p32/btn_endless_continue.png";

bool resumedResult() { return PlayerRecord::isAvalible() && PlayerRecord::getInstance().fromSnapshot; }

// A count in the screen's digit atlas (":" draws as "×").
engine::LabelAtlas* digitLabel(const std::string& text) {
  // Cells are 75 x 94 and start at '0', so in ASCII order ':' and ';' take the two cells after
  // '9'. refreshCoinLabel() puts ';' between the coins and the rest.
  return engine::LabelAtlas::create(text, "UI/labelatlas_1.png", 75, 94, '0');
}

// Reports an achievement once, under its own config-store marker.
void reportOnce(const char* marker, const char* achievement) {
  if (getConfigString(marker) == "1") return;
  if (GameRecord* game = GameRecord::getSingletonPtr()) game->unlockAchievement(achievement);
  saveConfigString(marker, "1");
}

void unlock(const char* achievement) {
  if (GameRecord* game = GameRecord::getSingletonPtr()) game->unlockAchievement(achievement);
}

void setHighScore(int score, const char* board) {
  if (SocialGameEngine* social = SocialGameEngine::getSingletonPtr()) social->setHighScore(score, board);
}

}  // namespace

engine::Scene* ResultLayer::scene(int kind, bool win, int experience, int coins, int grade) {
  m_type = kind;
  m_result = win;
  // A resumed result is not doubled again, because saveSnapshot() stores m_addExp after the
  // doubling. With double experience on, 100 becomes 200 in a new result, and a resumed 200 stays
  // 200.
  m_addExp = (s_doubleExp && !resumedResult()) ? experience * 2 : experience;
  m_addCoin = coins;
  m_grade = grade;
  engine::Scene* scene = engine::Scene::create();
  if (scene == nullptr) return nullptr;
  if (ResultLayer* layer = create()) scene->addChild(layer);
  return scene;
}

ResultLayer* ResultLayer::create() { return engine::createRef<ResultLayer>(); }

ResultLayer::~ResultLayer() {
  // Another result screen may have entered and taken the pointer, so it is cleared only while it
  // still names this layer.
  if (s_resultLayer == this) s_resultLayer = nullptr;
  // The screen's pictures and frames go with it.
  releaseCaches();
}

bool ResultLayer::init() {
  if (!StateEnableModuleUI::init()) return false;
  ENGINE_LOG_INFO("result kind %d win %d exp %d coins %d grade %d", m_type, m_result ? 1 : 0, m_addExp,
                  m_addCoin, m_grade);
  // Kept in a member because onExit() clears fromSnapshot while this layer may still live.
  resumed = resumedResult();
  // Turns the units of the 960 x 640 layouts into screen points: 480 x 320 gives 0.5. The smaller
  // ratio makes the layout fit in both directions.
  layoutScale = std::min(phoneSize.width / 960.0f, phoneSize.height / 640.0f);
  // The ad cadence and the activity count each result once; a screen rebuilt
  // from its snapshot was counted when it was first shown.
  if (!resumed) AdHelper::checkEndShowAds();
  ModuleUI::setParentLayer(nullptr);
  ModuleUI::setParentLayer(this);
  ModuleUI::setEnableKeyBack(true);

  engine::UILayer* layout = engine::UILayer::create();
  m_layoutRoot = engine::LayoutReader::widgetFromJsonFile(kLayoutFile);
  layout->addWidget(m_layoutRoot);
  layout->setTouchEnabled(true);
  addChild(layout);
  m_layoutLayer = layout;
  m_winPanel = m_layoutRoot->getChildByName("WinPanel");
  m_failPanel = m_layoutRoot->getChildByName("FailPanel");
  m_background = m_layoutRoot->getChildByName("ResultBg");
  if (auto* picture = dynamic_cast<engine::UIImageView*>(m_background))
    picture->loadTexture("Background/common.jpg");
  // The layout is made for 480 x 320: a pad's taller screen and a wide
  // phone's wider one get a larger background and a shifted panel.
  float backgroundScale = 1;
  engine::Point shift;
  if (!isPhone()) {
    backgroundScale = 1.125f;
    shift = engine::Point(0, 20);
  } else if (isWideScreen()) {
    backgroundScale = 1.3f;
    shift = engine::Point(45, 0);
  }
  if (m_background != nullptr) m_background->setScale(m_background->getScale() * backgroundScale);
  m_layoutRoot->setPosition(m_layoutRoot->getPosition() + shift);

  const uint32_t coins = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().coins : 0;
  m_coinLabel = digitLabel(engine::formatString("%u", coins));
  m_coinLabel->setScale(0.4f);
  m_coinLabel->setPosition(phoneSize.width - 90, phoneSize.height - 30);
  addChild(m_coinLabel, 6);

  // The amount counted per update, fixed here while the full amounts are known. 3000 experience
  // counts 6 at a time, in 500 updates; 1000 counts 3 at a time, in 334. Coins go 5 at a time
  // below 30000, since 25000 / 5000 and 29999 / 5000 both give 5.
  expStep = m_addExp < 1500 ? 3 : m_addExp / 500;
  coinStep = m_addCoin < 25000 ? 5 : m_addCoin / 5000;

  switch (m_type) {
    // initNormalUI() sets counting itself, because a won story level has to wait for its stars;
    // the other two kinds start counting at once.
    case 0: initNormalUI(m_result); break;
    case 1:
      initEndlessUI();
      counting = true;
      break;
    case 2:
      initCoinUI();
      counting = true;
      break;
    default: ENGINE_LOG_WARNING("result kind %d has no screen", m_type); break;
  }
  initBottomRow();
  // A won story level shows its bottom row once the stars are shown.
  if (touchOpen) showBottomRow();
  scheduleUpdate();
  if (SkillInfoManager* skills = SkillInfoManager::getSingletonPtr())
    if (skills->updateLockState()) scheduleOnce(&ResultLayer::notifyUnlockSkill, 1.0f);

  // Has to run before the stars end: guideDone must already be false when startUpdate() shows the
  // row, or its buttons would take taps before the tour's talk is over.
  if (m_type == 0 && m_result) startGuideTour();
  // Comes after the layout for two reasons. initExpBar() has drawn the level and share from before
  // the grant, where the count begins, and initNormalUI() has zeroed the amount of a grade out of
  // range, so nothing is paid for it.
  if (PlayerRecord::isAvalible()) grantExperience(PlayerRecord::getInstance());

  if (GameAcitivityManager* activity = GameAcitivityManager::getSingletonPtr()) {
    activity->isCheckActivityLast();
    if (m_result && !resumed && activity->isFinishActivity(12, 1))
      showAndroidToast(LocaleManager::getLocalizedString("Please get the reward when completing the task!"));
  }
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchEnabled(true);
  setKeypadEnabled(true);
  return true;
}

// A new result is paid here in full; the count only shows it. A resumed one
// was paid by the first screen (the record was saved with its snapshot), so
// the bar rewinds by the kept amount to where that screen stood.
void ResultLayer::grantExperience(PlayerRecord& record) {
  // Both are read before addExp(), so a new result's bar starts from the old level and experience
  // and update() can walk it up to the paid state.
  shownExp = static_cast<float>(record.exp);
  shownLevel = static_cast<float>(record.level);
  if (!resumed) {
    levelUps = record.addExp(m_addExp);
    return;
  }
  if (m_addExp <= 0) {
    m_addExp = 0;
    return;
  }
  // Undoes the kept amount. With expK 1, level 5, 20 experience and 50 kept, 20 - 50 gives -30; if
  // level 4 needs 100, the loop steps back to level 4 with 70 and one level-up, and counting the
  // 50 again ends at level 5 with 20.
  shownExp -= static_cast<float>(m_addExp) * record.expK;
  while (shownExp < 0 && shownLevel > 1) {
    shownLevel -= 1;
    shownExp += static_cast<float>(PlayerRecord::getNeedExp(static_cast<int>(shownLevel)));
    ++levelUps;
  }
  // The loop stops at level 1 with shownExp possibly still negative; the bar then starts empty.
  shownExp = std::max(shownExp, 0.0f);
}

// An armature of "animation/<name>.ExportJson" playing `movement` (its own
// name when empty, looping as its data says). Each name's files are read once
// per screen, so a missing one is reported once.
engine::Armature* ResultLayer::addArmature(engine::Node* parent, const std::string& name,
                                           const engine::Point& at, float scale,
                                           const std::string& movement) {
  if (m_armatureNames.insert(name).second) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "animation/" + name + ".png", "animation/" + name + ".plist", "animation/" + name + ".ExportJson");
  }
  engine::Armature* armature = engine::Armature::create(name);
  if (armature == nullptr) return nullptr;
  armature->getAnimation()->play(movement.empty() ? name : movement);
  armature->setPosition(at);
  armature->setScale(scale);
  parent->addChild(armature, 2);
  return armature;
}

namespace {

void addParticles(engine::Node* parent, const char* plist, const engine::Point& at) {
  if (engine::ParticleSystem* particles = engine::ParticleSystem::create(plist)) {
    particles->setPosition(at);
    parent->addChild(particles, 3);
  }
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& file, const engine::Point& at, int z = 1) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite;
}

engine::LabelTTF* addLabel(engine::Node* parent, const std::string& text, const char* font, float size,
                           const engine::Point& at, float maxWidth = 0) {
  engine::LabelTTF* label = engine::LabelTTF::create(text, font, size);
  label->setPosition(at);
  const float width = label->getContentSize().width;
  // Only shrinks: a 160 point text with maxWidth 80 gets scale 0.5, a 60 point one keeps 1, and
  // the default 0 means no limit.
  if (maxWidth > 0 && width > maxWidth) label->setScale(maxWidth / width);
  parent->addChild(label, 4);
  return label;
}

}  // namespace

void ResultLayer::moveCoinLabelInto(engine::Node* panel) {
  if (m_coinLabel == nullptr || panel == nullptr || m_coinLabel->getParent() == nullptr) return;
  const engine::Point onScreen = m_coinLabel->getParent()->convertToWorldSpace(m_coinLabel->getPosition());
  // Panel units per screen point, so the count keeps its size.
  const float k =
      panel->convertToNodeSpace(engine::Point(1, 0)).x - panel->convertToNodeSpace(engine::Point()).x;
  // The parent may hold the last reference, so this one keeps the label alive while it changes
  // parents; passing false keeps its actions.
  m_coinLabel->retain();
  m_coinLabel->removeFromParentAndCleanup(false);
  panel->addChild(m_coinLabel, 6);
  m_coinLabel->release();
  m_coinLabel->setPosition(panel->convertToNodeSpace(onScreen));
  // In a panel drawn at half size one screen point is 2 panel units, so k is 2 and the scale goes
  // from 0.4 to 0.8, which looks the same size on screen.
  m_coinLabel->setScale(m_coinLabel->getScale() * k);
}

// The character, the title, the name and the tip of a story panel; the
// texts stand in a column right of the character.
void ResultLayer::initStoryPanel(engine::Node* panel, bool win) {
  if (panel == nullptr || !PlayerRecord::isAvalible()) return;
  // The count goes with the panel shown, where it stood on the screen.
  moveCoinLabelInto(panel);
  const PlayerRecord& record = PlayerRecord::getInstance();
  const engine::Point centre(150, 110);
  engine::Sprite* head = addSprite(panel, engine::formatString("UI/p8/small%d.png", record.iconId),
                                   centre + engine::Point(-90, 20), 2);
  head->setScale(0.8f);
  if (!win) head->setPosition(head->getPosition() + engine::Point(-18, -115) * layoutScale);
  m_titleLabel =
      addLabel(panel, LocaleManager::getLocalizedString(PlayerRecord::getLevelString(record.level)), "fzmmt",
               18, centre + engine::Point(70, 60), 80);
  addLabel(panel, record.name, "fzmmt", win ? 15 : 20, centre + engine::Point(70, 35), 120);
  // A due share tip takes the random tip's place.
  std::string tip;
  if (win && AdHelper::shouldShowWinShare()) {
    tip = LocaleManager::getLocalizedString("You are too much to win,share to friends immediately!");
  } else if (!win && AdHelper::shouldShowFailShare()) {
    tip = formatFromData(
        LocaleManager::getLocalizedString("so sad that you are end at the %d,call friend to help you!"),
        {record.smallLevel}, "fail tip");
  } else {
    tip = randomTip();
  }
  // The font and the box are in the 960 x 640 units of the story panels; the
  // font shrinks until the text fits the box. The box's top stands below the name.
  const engine::Size box = (win ? engine::Size(200, 150) : engine::Size(200, 300)) * layoutScale;
  m_tipLabel = CVAutoScaleLabelHelper::create(tip, "Arial", (win ? 40 : 32) * layoutScale, box,
                                              engine::TextHAlignment::Center);
  // Half the box's height is subtracted so that its top stays at the same y for both sizes: at
  // layoutScale 0.5 the won box is 75 high and centred at 92.5, the lost one is 150 high and
  // centred at 55, and both reach up to 130.
  m_tipLabel->setPosition(centre + engine::Point(70, 20 - box.height / 2));
  panel->addChild(m_tipLabel, 4);
}

std::string ResultLayer::randomTip() const {
  const TipsManager* tips = TipsManager::getSingletonPtr();
  // The 5 has no effect, since getRandomTip() ignores its argument; without a TipsManager or
  // without tips the text is empty.
  return tips != nullptr ? tips->getRandomTip(5) : std::string();
}

// Builds the story result. The won branch holds the count and the touch back and lets the star
// chain release them; the lost branch counts at once and adds the hearts. Both end with the
// slot-machine button and the experience bar, which stand on the layer itself and not in a panel.
void ResultLayer::initNormalUI(bool win) {
  if (win) {
    reportOnce(ConfigKeys::kResultFirstHint1, "grp.fristWin");
    if (m_grade == 2) {
      reportOnce(ConfigKeys::kResultFirstHint2, "grp.fristTherrStar");
      if (!resumed) {
        if (engine::Node* banner = createMissionNotify(12, 0)) addChild(banner, 50);
      }
    }
    // startUpdate() sets both again once the last star has landed; until then onTouchBegan()
    // refuses touches and update() counts nothing.
    touchOpen = false;
    counting = false;
    // m_grade is the index of the last star, 0 to 2. A value outside that range falls back to one
    // star and loses its rewards, before init() grants the experience.
    if (m_grade < 0 || m_grade > 2) {
      m_grade = 0;
      m_addExp = 0;
      m_addCoin = 0;
    }
    if (m_winPanel != nullptr) {
      m_winPanel->setVisible(true);
      const engine::Point centre(150, 110);
      // The band under the experience bar.
      addSprite(m_winPanel, "background/blue.png", centre + engine::Point(0, -90));
      addSprite(m_winPanel, "UI/p32/winLightBg.png", centre + engine::Point(-90, 20), 0);
      engine::Sprite* ring =
          addSprite(m_winPanel, "UI/p32/lightRing.png", centre + engine::Point(-90, 20), 0);
      ring->setBlendFunc(engine::BlendMode::Additive);
      ring->setScale(2 * layoutScale);
      ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(10, 360)));
      for (const char* name : {"Ani_winning_Ear", "Ani_winning_Heart", "Ani_winning_Tail", "ShenLiJieMian"})
        addArmature(m_winPanel, name, centre + engine::Point(-90, 20), layoutScale);
      for (int i = 0; i < 3; ++i) {
        if (engine::UIWidget* star = m_winPanel->getChildByName(engine::formatString("Star%d", i + 1))) {
          addParticles(star, "ParEffect/par_winframe_startBomb.plist", engine::Point(24, 24));
          m_starArmatures[i] = addArmature(star, "Ani_winning_Star", engine::Point(24, 24), 1, "Animation1");
        }
      }
      initStoryPanel(m_winPanel, true);
    }
    AudioEngine::playSound(104);
    // Starts the star chain, which ends in startUpdate(). For grade 2 the stars come at 0.5, 0.8
    // and 1.1 seconds and the count at 1.4; for grade 0 the count starts at 0.8.
    scheduleOnce(&ResultLayer::playWinAnimation, 0.5f);
  } else {
    reportOnce(ConfigKeys::kResultFirstFail, "grp.fristFail");
    counting = true;
    AudioEngine::playSound(105);
    if (m_failPanel != nullptr) {
      m_failPanel->setVisible(true);
      const engine::Point centre(150, 110);
      addArmature(m_failPanel, "Ani_Miss_Rolegirl", centre, layoutScale);
      addArmature(m_failPanel, "Ani_winning_Ear", centre, layoutScale);
      addArmature(m_failPanel, "Ani_Miss_RoleMan", centre, layoutScale);
      addArmature(m_failPanel, "Ani_Miss_Writing", centre, layoutScale);
      if (PlayerRecord::isAvalible()) {
        engine::Sprite* paper =
            addSprite(m_failPanel, PlayerRecord::getInstance().getLocaleResPng32File("Pic_Miss_Paper.png"),
                      centre + engine::Point(-60, -20), 1);
        // Moves the paper 2 points left and back in 0.2 seconds; the two steps cancel out, so it
        // doesn't drift however long it repeats.
        paper->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.1f, engine::Point(-2, 0)),
                                     engine::MoveBy::create(0.1f, engine::Point(2, 0)))));
      }
      initStoryPanel(m_failPanel, false);
    }
    initHearts();
  }
  initGamblingItem();
  initExpBar();
}

void ResultLayer::initExpBar() {
  const int level = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().level : 1;
  const engine::Point at(phoneSize.width / 2, phoneSize.height / 2 - 60);
  engine::Sprite* frame = engine::Sprite::create("UI/p32/exp2.png");
  frame->setPosition(at);
  addChild(frame, 6);
  m_expBar = engine::ProgressTimer::create(engine::Sprite::create("UI/p32/exp1.png"));
  m_expBar->setType(engine::ProgressTimer::Type::Bar);
  // Midpoint x 0 with change rate (1, 0) makes the bar grow from its left edge along x only, at
  // full height.
  m_expBar->setMidpoint(engine::Point(0, 0));
  m_expBar->setBarChangeRate(engine::Point(1, 0));
  m_expBar->setPercentage(
      PlayerRecord::isAvalible() ? PlayerRecord::getInstance().getLevelExpPercentage() * 100 : 0);
  m_expBar->setPosition(at);
  addChild(m_expBar, 7);
  m_levelLabel = engine::LabelTTF::create(engine::formatString("Lv:%d", level), "fzmmt", 18);
  m_levelLabel->setPosition(at.x - 140, at.y);
  addChild(m_levelLabel, 6);
}

// Builds the endless result, with m_grade as the score. The old best is drawn first and replaced
// last, so the screen shows the record that was beaten.
void ResultLayer::initEndlessUI() {
  if (!resumed) {
    // Only a new result counts as a game played; a rebuilt screen would count it twice. The tests
    // for equality ask for each achievement on one game: the 1st, the 50th and the 100th.
    const int count = getConfigInt(ConfigKeys::kEndlessCount) + 1;
    saveConfigInt(ConfigKeys::kEndlessCount, count);
    if (count == 1) unlock("grp.playEndless1");
    if (count == 50) unlock("grp.playEndless50");
    if (count == 100) unlock("grp.playEndless100");
  }
  if (m_grade > 69) unlock("grp.get70Endless");
  setHighScore(m_grade, "grp.endlessrank");
  AudioEngine::playSound(104);
  const engine::Point centre(phoneSize.width / 2, phoneSize.height / 2);
  engine::Sprite* background = addSprite(this, "Background/spEndframe.jpg", centre, 0);
  // The larger ratio covers the screen with a 568 x 320 picture: at 480 x 320 it is max(0.85, 1) =
  // 1, and the width that doesn't fit is cut off.
  background->setScale(std::max(phoneSize.width / 568, phoneSize.height / 320));
  addSprite(this, "UI/p32/frame_bubble_accounts.png", centre + engine::Point(0, 20));
  addParticles(this, "ParEffect/update_par.plist", centre);
  addSprite(this, "UI/p32/frame_goldResult.png", engine::Point(phoneSize.width - 110, phoneSize.height - 30));
  addSprite(this, "UI/p8/gold.png", engine::Point(phoneSize.width - 190, phoneSize.height - 30), 2);
  if (PlayerRecord::isAvalible()) {
    const PlayerRecord& record = PlayerRecord::getInstance();
    addLabel(this, LocaleManager::getLocalizedString("High record:"), "fzmmt", 20,
             centre + engine::Point(-60, 100));
    addLabel(this, engine::formatString("%d", record.endlessBestScore), "fzmmt", 25,
             centre + engine::Point(30, 100))
        ->setColor(engine::Color3B(255, 165, 0));
    const int id = record.iconId;
    if (id == 4) {
      addArmature(this, "MoFaJiNengBoss", centre + engine::Point(-150, 0), 0.15f, "Ani_magic_boss");
    } else if (id == 6) {
      addArmature(this, "Ani_space_laser", centre + engine::Point(-150, 0), 0.2f, "Ani_space_bossLaser");
    } else {
      addSprite(this, engine::formatString("UI/p8/big%d.png", id), centre + engine::Point(-150, 0), 2);
    }
  }
  m_tipLabel = ScaleLabelTTFHelper::create("", "fzmmt", 30 * layoutScale);
  ScaleLabelTTFHelper::setShrinkString(m_tipLabel, randomTip(), 450 * layoutScale);
  m_tipLabel->setPosition(centre + engine::Point(0, -40));
  addChild(m_tipLabel, 4);
  initExpBar();
  engine::LabelAtlas* grade = digitLabel(engine::formatString("%d", m_grade));
  grade->setPosition(phoneSize.width / 2 - 40, phoneSize.height / 2 + 20);
  grade->setScale(0.6f);
  addChild(grade, 6);
  if (!PlayerRecord::isAvalible()) return;
  PlayerRecord& record = PlayerRecord::getInstance();
  // A score of 0 makes no record. Once the best is raised to m_grade the same score fails this
  // test, so a screen rebuilt for it doesn't celebrate or save again.
  if (m_grade >= 1 && m_grade > record.endlessBestScore) {
    ScaleLabelTTFHelper::setShrinkString(
        m_tipLabel,
        LocaleManager::getLocalizedString(
            "Congratulation,you have break the record!share to your friends now!"),
        450 * layoutScale);
    m_recordPicture = addSprite(this, record.getLocaleResPng32File("Pic_EndlessMode_Achievement.png"),
                                centre + engine::Point(0, 60), 5);
    m_recordPicture->setScale(3);
    m_recordPicture->runAction(engine::ScaleTo::create(0.3f, 1));
    // The star circles the ellipse while it turns, one turn of each per 1.5 s.
    EllipseOrbitConfig orbit;
    orbit.centre = engine::Point(65, 70);
    orbit.a = 60;
    orbit.c = 20;
    m_recordStar = addSprite(this, "UI/p32/Pic_EndlessMode_Star.png", engine::Point(5, 70), 5);
    m_recordStar->runAction(engine::RepeatForever::create(EllipseOrbitBy::actionWithDuration(1.5f, orbit)));
    m_recordStar->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.5f, 360)));
    addParticles(this, "ParEffect/update_paper.plist", engine::Point(centre.x, phoneSize.height));
    record.endlessBestScore = m_grade;
    record.save();
    record.notifyRecordChange(13);
  }
}

// Builds the coin level's result, with m_grade as the number shown. It makes no experience bar or
// level label, so update() and changeRecord() must test those pointers.
void ResultLayer::initCoinUI() {
  if (m_grade > 199) unlock("grp.gei200Coin");
  setHighScore(m_grade, "grp.lvlCoin");
  AudioEngine::playSound(104);
  AudioEngine::playSound(115);
  const engine::Point centre(phoneSize.width / 2, phoneSize.height / 2);
  engine::Sprite* background = addSprite(this, "Background/spEndframe.jpg", centre, 0);
  background->setScale(std::max(phoneSize.width / 568, phoneSize.height / 320));
  addSprite(this, "UI/p32/frame_goldResult_2.png", centre + engine::Point(0, 20));
  addSprite(this, "UI/p32/coinBox.png", centre + engine::Point(-100, 20), 2);
  addParticles(this, "ParEffect/coin_par.plist", centre + engine::Point(-100, 40));
  if (PlayerRecord::isAvalible())
    addSprite(this, PlayerRecord::getInstance().getLocaleResPng32File("frame_goldResult_title.png"),
              centre + engine::Point(0, 120), 2);
  addArmature(this, "Ani_GoldOff_Starlight", centre + engine::Point(-100, 20), 1);
  addArmature(this, "Ani_GoldPoints_GoldLight", centre + engine::Point(40, 0), 1);
  engine::LabelAtlas* grade = digitLabel(engine::formatString("%d", m_grade));
  grade->setPosition(phoneSize.width / 2 - 40, phoneSize.height / 2);
  grade->setScale(0.6f);
  addChild(grade, 6);
}

// Shows the star of index 0 to 2. The widget becomes visible at double size and transparent, then
// shrinks to 1 and fades in over kStarTime; cascading opacity makes its children fade with it.
void ResultLayer::showStar(int index) {
  if (m_winPanel == nullptr) return;
  if (engine::UIWidget* star = m_winPanel->getChildByName(engine::formatString("Star%d", index + 1))) {
    star->setVisible(true);
    star->setCascadeOpacityEnabled(true);
    star->setOpacity(0);
    star->setScale(2);
    star->runAction(
        engine::Spawn::create(engine::ScaleTo::create(kStarTime, 1), engine::FadeIn::create(kStarTime)));
  }
  if (m_starArmatures[index] != nullptr) m_starArmatures[index]->getAnimation()->play("Animation1");
}

// First link of the chain. Each link shows its star and schedules the next, so one is pending at a
// time: grade 0 shows star 0 alone, grade 1 goes on to playStarFirst(), and grade 2 to
// playStarSecond() and playStarThird().
void ResultLayer::playWinAnimation(float) {
  AudioEngine::playSound(112);
  showStar(0);
  if (m_grade == 1) {
    scheduleOnce(&ResultLayer::playStarFirst, kStarTime);
  } else if (m_grade == 2) {
    scheduleOnce(&ResultLayer::playStarSecond, kStarTime);
  } else {
    scheduleOnce(&ResultLayer::startUpdateAfterStars, kStarTime);
  }
}

void ResultLayer::playStarFirst(float) {
  showStar(1);
  scheduleOnce(&ResultLayer::startUpdateAfterStars, kStarTime);
}

void ResultLayer::playStarSecond(float) {
  AudioEngine::playSound(113);
  showStar(1);
  scheduleOnce(&ResultLayer::playStarThird, kStarTime);
}

void ResultLayer::playStarThird(float) {
  AudioEngine::playSound(114);
  showStar(2);
  scheduleOnce(&ResultLayer::startUpdateAfterStars, kStarTime);
}

void ResultLayer::startUpdateAfterStars(float) { startUpdate(); }

// Opens what a won story level held back. The row comes after the mission check and takes taps
// only if no tour is waiting; touchOpen then lets onTouchBegan() and enableLayerTouch() through.
void ResultLayer::startUpdate() {
  counting = true;
  showMissionComplete();
  showBottomRow();
  touchOpen = true;
}

// Runs after the stars and again when the slot machine closes. When a card comes up the touch is
// switched off, and buttonClick() brings it back.
void ResultLayer::showMissionComplete() {
  if (MissionManager* missions = MissionManager::getSingletonPtr()) {
    if (missions->showMissionComplete(this, 12, this)) disableLayerTouch();
  }
}

void ResultLayer::buttonClick(MissionFrame* frame) {
  MissionFrameDelegate::buttonClick(frame);
  enableLayerTouch();
}

// In the bottom layer's 960 x 640 units, scaled to the design: the story row
// menu, skills, shop, share, next or revive; the endless and coin rows centred.
void ResultLayer::initBottomRow() {
  const float scale = std::min(phoneSize.width / 960.0f, phoneSize.height / 640.0f);
  struct Button {
    const char* picture;
    std::string text;
    void (ResultLayer::*handler)(engine::Ref*);
  };
  const std::string next = LocaleManager::getLocalizedString("continue");
  std::vector<Button> row;
  if (m_type == 0) {
    // The order of this row is also an index: pointAtGuideButton() picks the shop as item 2 and
    // the skills as item 1.
    row = {{"UI/p32/btnMenu.png", "", &ResultLayer::onMenuItem},
           {"UI/p32/btnSkillUp.png", "", &ResultLayer::onSkillItem},
           {"UI/p32/btnStore.png", "", &ResultLayer::onShopItem},
           {"UI/p32/btnShare.png", "", &ResultLayer::onShareItem},
           {kWideButton, m_result ? next : "",
            m_result ? &ResultLayer::onNextItem : &ResultLayer::onReviveItem}};
  } else {
    row = {{"UI/p32/btnMultyBack.png", "", &ResultLayer::onMenuItem},
           {"UI/p32/btnStore.png", "", &ResultLayer::onShopItem},
           {kWideButton, next, m_type == 2 ? &ResultLayer::onNextItem : &ResultLayer::onContinueItem},
           {"UI/p32/btnShare.png", "", &ResultLayer::onShareItem},
           {"UI/p32/btnSkillUp.png", "", &ResultLayer::onSkillItem}};
  }
  const float storyX[] = {80, 260, 440, 620, 820};
  m_bottomMenu = engine::Menu::create();
  // Starts 100 points below its place and disabled; showBottomRow() moves it up by the same 100.
  m_bottomMenu->setPosition(0, -100);
  m_bottomMenu->setEnabled(false);
  const float captionSize = m_type == 0 ? 35 : 40;
  for (size_t i = 0; i < row.size(); ++i) {
    // The wide next, revive or continue button's picture is in the 960 x 640
    // units; the round buttons' pictures are in design points already.
    const bool wide = std::string(row[i].picture) == kWideButton;
    CVUIMenuItemSingleImage* item =
        CVUIMenuItemSingleImage::create(row[i].picture, row[i].text, this, row[i].handler, true, "fzmmt",
                                        captionSize, false, engine::Point(2, -2));
    if (wide) item->setScale(scale);
    // At 480 x 320 the story buttons stand at x 40, 130, 220, 310 and 410; the other rows stand
    // 100 points apart around the centre, from 40 to 440.
    const float x = m_type == 0 ? storyX[i] * scale : phoneSize.width / 2 + (static_cast<float>(i) - 2) * 100;
    item->setPosition(x, 80 * scale);
    m_bottomMenu->addChild(item);
    if (row[i].handler == &ResultLayer::onSkillItem) m_skillButton = item;
    if (row[i].handler == &ResultLayer::onReviveItem) addReviveHearts(item);
  }
  addChild(m_bottomMenu, 8);
}

// The revive button carries the heart icon and "×hearts".
void ResultLayer::addReviveHearts(engine::Node* button) {
  const engine::Size size = button->getContentSize();
  addSprite(button, "UI/p8/Icon_heart.png", engine::Point(size.width * 0.3f, size.height / 2), 2);
  const uint32_t hearts = PlayerRecord::isAvalible() ? PlayerRecord::getInstance().rebornNum : 0;
  // Kept in a member for changeRecord(), which rewrites it on code 9.
  m_reviveCountLabel = digitLabel(engine::formatString(":%u", hearts));
  m_reviveCountLabel->setScale(0.6f);
  m_reviveCountLabel->setPosition(size.width * 0.6f, size.height / 2);
  button->addChild(m_reviveCountLabel, 2);
}

// The tours of a won story level by the level in the chapter and the
// tutorial step: the shop, then the skills twice.
void ResultLayer::startGuideTour() {
  if (!PlayerRecord::isAvalible()) return;
  const PlayerRecord& record = PlayerRecord::getInstance();
  struct Tour {
    int level, step, guide, talk;
  };
  // Each row pairs a level with the step the player must have reached: level 3 with step 1 starts
  // guide 1 and talk 3, while level 3 with step 0 matches nothing and the screen stays as it is.
  // The levels differ, so one row matches at most.
  for (const Tour& t : {Tour{2, 0, 0, 1}, Tour{3, 1, 1, 3}, Tour{10, 2, 2, 5}}) {
    if (record.smallLevel != t.level || record.guideStep != t.step) continue;
    // A tour holds the back key until onExit() and rules out the rate prompt and the top-up offer
    // that endCount() might open.
    ModuleUI::setEnableKeyBack(false);
    guideDone = false;
    ratePromptAllowed = false;
    topUpOfferAllowed = false;
    guideStep = t.guide;
    disableLayerTouch();
    m_hand = engine::Sprite::create("UI/p32/XingShou.png");
    m_hand->setScale(artScale);
    m_hand->setVisible(false);
    addChild(m_hand, 15);
    // The talk gets a layer of its own, so pointAtGuideButton() can remove it in one step; the
    // pointer also tells onTouchBegan() that a tour is waiting.
    m_guideLayer = engine::Layer::create();
    addChild(m_guideLayer, 5);
    if (GuideManager* guide = GuideManager::getSingletonPtr()) {
      guide->addGuideTalk(1, 100, t.talk, m_guideLayer);
      guide->checkStoryFinish();
    }
    return;
  }
}

// The first touch of a tour ends its talk and points the hand at its button,
// the one button that then takes taps.
void ResultLayer::pointAtGuideButton() {
  // Lets enableLayerTouch() enable the row from now on; the items switched off below stay off even
  // when the menu is on.
  guideDone = true;
  m_guideLayer->removeFromParent();
  m_guideLayer = nullptr;
  if (m_bottomMenu == nullptr) return;
  const std::vector<engine::Node*>& items = m_bottomMenu->getChildren();
  // Story row: menu, skills, shop, share, next.
  engine::Node* target = items.size() > 2 ? items[guideStep == 0 ? 2 : 1] : nullptr;
  for (engine::Node* n : items)
    if (auto* item = dynamic_cast<engine::MenuItem*>(n)) item->setEnabled(n == target);
  m_bottomMenu->setEnabled(true);
  if (target != nullptr) {
    // Done after the loop, because reorderChild() may change the child list that items refers to.
    m_bottomMenu->reorderChild(target, 11);
    const engine::Point at = target->getPosition();
    setHand(engine::Point(at.x / 2 + 30, at.y / 2 + 30), true);
  }
}

namespace {

// The pointing hand's bob: by (-8, -8) and back in 0.3 s steps, for ever.
void bobForever(engine::Node* hand) {
  hand->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::MoveBy::create(0.3f, engine::Point(-8, -8)),
                               engine::MoveBy::create(0.3f, engine::Point(8, 8)))));
}

}  // namespace

void ResultLayer::setHand(const engine::Point& at, bool shown) {
  if (m_hand == nullptr) return;
  // Without this a second call would add another bob on top of the running one.
  m_hand->stopAllActions();
  m_hand->setVisible(shown);
  if (!shown) return;
  m_hand->setPosition(at);
  bobForever(m_hand);
}

void ResultLayer::notifyUnlockSkill(float) {
  ENGINE_LOG_INFO("there is a new skill enable to update");
  if (NotifyAlert* notice = NotifyAlert::create(LocaleManager::getLocalizedString("new skill enable!"))) {
    notice->setTitleScale(s_enableRetinaText ? 0.3f : 0.57f);
    addChild(notice, 5);
  }
  if (m_skillButton == nullptr) return;
  // A child of the button, so it rides along when the row slides in.
  engine::Sprite* hand = addSprite(m_skillButton, "UI/p32/XingShou.png", engine::Point(50, 50), 3);
  bobForever(hand);
}

void ResultLayer::showBottomRow() {
  // An enabled row is already up; a second move would push it 100 points too high.
  if (m_bottomMenu == nullptr || m_bottomMenu->isEnabled()) return;
  // During a tour the row slides in but stays disabled until pointAtGuideButton().
  m_bottomMenu->setEnabled(guideDone);
  m_bottomMenu->runAction(engine::MoveBy::create(0.2f, engine::Point(0, 100)));
}

// The menu items need handlers that take the sender; these pass on to the methods without one.
void ResultLayer::onMenuItem(engine::Ref*) { onMenuBtnClick(); }
void ResultLayer::onNextItem(engine::Ref*) { onNextBtnClick(); }
void ResultLayer::onReviveItem(engine::Ref*) { onReviveBtnClick(); }
void ResultLayer::onContinueItem(engine::Ref*) { onContinueBtnClick(); }
void ResultLayer::onShopItem(engine::Ref*) { onShopBtnClick(); }
void ResultLayer::onSkillItem(engine::Ref*) { onSkillBtnClick(); }
void ResultLayer::onShareItem(engine::Ref*) { onShareBtnClick(); }

void ResultLayer::onShopBtnClick() { ModuleUI::addModuleUI(ShopUI::getInstance(), true); }

void ResultLayer::onSkillBtnClick() { ModuleUI::addModuleUI(PlayerEditUI::getInstance(), true); }

void ResultLayer::onShareBtnClick() { ENGINE_LOG_INFO("share"); }

// Bottom-layer units: 960 x 640 scaled to the design.
void ResultLayer::initGamblingItem() {
  const float scale = std::min(phoneSize.width / 960.0f, phoneSize.height / 640.0f);
  m_gamblingItem =
      CVUIMenuItemSingleImage::create("UI/p32/btn_gambling.png", "", this, &ResultLayer::onGamblingClick,
                                      true, "fzmmt", 40, false, engine::Point(2, -2));
  m_gamblingItem->setPosition(800 * scale, 300 * scale);
  engine::Menu* menu = engine::Menu::createWithItem(m_gamblingItem);
  menu->setPosition(0, 0);
  addChild(menu, 5);
  // The button shows only when the player has spins left, the online parameter is 1 and the lock
  // is off. This is decided once here, so an unlock by UnlockLuckSpin() doesn't show it on this
  // screen.
  const bool spins = PlayerRecord::isAvalible() && PlayerRecord::getInstance().spinNum > 0;
  m_gamblingItem->setVisible(spins && AnalyticsKit::getConfigInt(OnlineParams::kGamblingNew) == 1 &&
                             !s_isLockGambling);
}

void ResultLayer::onGamblingClick(engine::Ref*) { showGamblingScene(); }

void ResultLayer::showGamblingScene() {
  // Lasts until GamBingLayer::onClose() calls enableLayerTouch(), so the buttons behind the slot
  // machine take no taps.
  disableLayerTouch();
  addChild(GamBingLayer::create(), 4);
}

// Builds the hearts of a lost level in one of two forms: below rebornAutoNum a row of fillable
// hearts with a countdown, otherwise one heart with the count.
void ResultLayer::initHearts() {
  if (!PlayerRecord::isAvalible()) return;
  const PlayerRecord& record = PlayerRecord::getInstance();
  engine::Sprite* plate = engine::Sprite::create("UI2/RebornAuto/UILoseHeartBg.png");
  plate->setScale(0.5f);
  plate->setPosition(50, phoneSize.height - 20);
  addChild(plate, 5);
  if (record.rebornNum < rebornAutoNum) {
    for (uint32_t i = 0; i < rebornAutoNum; ++i) {
      engine::Sprite* heart = engine::Sprite::create("UI2/RebornAuto/LoseHeart.png");
      heart->setPosition(45 + 50.0f * i, 42);
      plate->addChild(heart);
      engine::ProgressTimer* fill =
          engine::ProgressTimer::create(engine::Sprite::create("UI2/RebornAuto/HeartFill.png"));
      fill->setType(engine::ProgressTimer::Type::Bar);
      // Midpoint y 0 with change rate (0, 1) fills a heart from the bottom upwards.
      fill->setMidpoint(engine::Point(1, 0));
      fill->setBarChangeRate(engine::Point(0, 1));
      fill->setPercentage(i < record.rebornNum ? 100.0f : 0.0f);
      fill->setPosition(heart->getContentSize().width / 2, heart->getContentSize().height / 2);
      heart->addChild(fill);
      m_heartFills.push_back(fill);
    }
    m_countdownLabel = engine::LabelTTF::create(getCommonTimeStr(record.rebornCountdown), "Arial", 15);
    m_countdownLabel->setPosition(50, phoneSize.height - 40);
    addChild(m_countdownLabel, 6);
    // Must be set before the call below, which returns early without it. That call shows the right
    // fill at once and not only after the first second.
    heartCountdownOn = true;
    changeTimeStr();
    schedule(&ResultLayer::changeTimeStr, 1.0f);
  } else {
    heartCountdownOn = false;
    engine::Sprite* heart = engine::Sprite::create("UI2/RebornAuto/HeartFill.png");
    heart->setPosition(45, 42);
    plate->addChild(heart);
    m_heartCountLabel = digitLabel(engine::formatString(":%u", record.rebornNum));
    m_heartCountLabel->setScale(artScale);
    m_heartCountLabel->setPosition(90, 30);
    plate->addChild(m_heartCountLabel);
  }
}

// Runs once a second in the row form. The first rebornNum hearts are full, the next one shows the
// progress, and those after it keep the 0 they were built with.
void ResultLayer::changeTimeStr(float) {
  if (!PlayerRecord::isAvalible() || m_countdownLabel == nullptr) return;
  const PlayerRecord& record = PlayerRecord::getInstance();
  if (record.rebornNum >= rebornAutoNum) {
    heartCountdownOn = false;
    m_countdownLabel->setString(LocaleManager::getLocalizedString("Full"));
  }
  if (!heartCountdownOn) return;
  m_countdownLabel->setString(getCommonTimeStr(record.rebornCountdown));
  // With rebornCDTime 300 and 90 left, 100 - 90 / 300 * 100 gives 70 percent. The cast keeps the
  // division from dropping its fraction.
  const float share =
      rebornCDTime > 0 ? 100.0f - static_cast<float>(record.rebornCountdown) / rebornCDTime * 100.0f : 0.0f;
  for (size_t i = 0; i < m_heartFills.size(); ++i) {
    if (i < record.rebornNum) {
      m_heartFills[i]->setPercentage(100.0f);
    } else if (i == record.rebornNum) {
      m_heartFills[i]->setPercentage(share);
    }
  }
}

// One step of the count per frame. The experience is already in the record and only the bar moves
// here, while the coins are added to the record step by step, so leave() has to settle the ones
// not reached.
void ResultLayer::update(float) {
  if (!counting || !PlayerRecord::isAvalible()) return;
  PlayerRecord& record = PlayerRecord::getInstance();
  if (m_addExp > 0) {
    // May end below 0: 10 in steps of 3 takes 4 steps and counts 12, so the bar can run slightly
    // past the grant.
    m_addExp -= expStep;
    shownExp += static_cast<float>(expStep) * record.expK;
    bool leveledUp = false;
    // A loop, because one step can cross more than one level. With 95 shown, expK 1, a step of 6
    // and 100 needed, it leaves 1 on the next level.
    while (shownExp >= static_cast<float>(PlayerRecord::getNeedExp(static_cast<int>(shownLevel)))) {
      shownExp -= static_cast<float>(PlayerRecord::getNeedExp(static_cast<int>(shownLevel)));
      shownLevel += 1;
      // The bar may round past a level the grant did not reach.
      if (++countedLevelUps <= levelUps) leveledUp = true;
    }
    if (m_expBar != nullptr) {
      const float need = static_cast<float>(PlayerRecord::getNeedExp(static_cast<int>(shownLevel)));
      m_expBar->setPercentage(need > 0 ? shownExp / need * 100 : 0);
    }
    // One panel per screen, however many levels the count passes. It also rules out the prompts of
    // endCount(), so they don't open on top of it.
    if (leveledUp && !levelUpShown) {
      ratePromptAllowed = false;
      topUpOfferAllowed = false;
      levelUpShown = true;
      onLevelUp();
    }
  }
  // A coin level has nothing to count and never ends its count.
  if (m_type == 2) return;
  if (m_addCoin > 0) {
    m_addCoin -= coinStep;
    // The last step is paid in full even when less was left: 12 coins in steps of 5 pay 15.
    // settleCount() rounds the same way.
    PlayerRecord::changeCounter(record.coins, coinStep, "coins");
    refreshCoinLabel(true);
    return;
  }
  refreshCoinLabel(false);
  // The count ends when both amounts are used up; the experience may take longer than the coins.
  if (m_addExp > 0) return;
  endCount();
}

void ResultLayer::refreshCoinLabel(bool withRest) {
  if (m_coinLabel == nullptr || !PlayerRecord::isAvalible()) return;
  const uint32_t coins = PlayerRecord::getInstance().coins;
  m_coinLabel->setString(withRest ? engine::formatString("%u;%d", coins, std::max(m_addCoin, 0))
                                  : engine::formatString("%u", coins));
}

void ResultLayer::endCount() {
  // Cleared before the notifications, because changeRecord() ignores code 3 while the count runs.
  // Code 2 refreshes the level label and the title.
  counting = false;
  PlayerRecord& record = PlayerRecord::getInstance();
  record.notifyRecordChange(2);
  record.notifyRecordChange(4);
  record.notifyRecordChange(3);
  // A tour or a level-up has cleared ratePromptAllowed by now. Number 17 is the tag that
  // onOKBtnClick() tests; opening this prompt also rules out the top-up offer below.
  if (!resumed && ratePromptAllowed && record.level >= AnalyticsKit::getConfigInt(OnlineParams::kRateLevel) &&
      AdHelper::shouldShowRate()) {
    topUpOfferAllowed = false;
    ENGINE_LOG_INFO("result: rate prompt");
    ModuleUI::addModuleUI(
        new AlertViewUI(this, nullptr, 17, engine::Point(phoneSize.width / 2, phoneSize.height / 2), 2,
                        LocaleManager::getLocalizedString("Support"),
                        formatFromData(LocaleManager::getLocalizedString(
                                           "%s,so glad to play with you,whould you take a moment to give "
                                           "us good reputation"),
                                       {record.name}, "rate prompt"),
                        20, "Rate", "Nope"),
        false);
  }
  // Only for a new result that was not won, and only when neither a tour, a level-up nor the rate
  // prompt took its place.
  if (!m_result && !resumed && topUpOfferAllowed && AdHelper::shouldShowFailShare()) {
    ENGINE_LOG_INFO("result: top-up offer");
    ModuleUI::addModuleUI(ChargeRewardUICreateHelper::createRewardHelpUI(false), true);
  }
}

// Pays the coins the count hasn't reached when the player leaves. The experience needs no such
// step, as grantExperience() dealt with it.
void ResultLayer::settleCount() {
  if (m_addCoin > 0 && PlayerRecord::isAvalible()) {
    // Rounds up to whole steps, so leaving early pays the same as waiting: 12 left in steps of 5
    // gives 3 steps and 15 coins.
    const int steps = (m_addCoin + coinStep - 1) / coinStep;
    PlayerRecord& record = PlayerRecord::getInstance();
    PlayerRecord::changeCounter(record.coins, static_cast<int64_t>(steps) * coinStep, "coins");
    m_addCoin = 0;
    record.notifyRecordChange(3);
  }
  m_addCoin = std::max(m_addCoin, 0);
}

// The panel reads the level from the record, which already holds the whole grant: on a rise from 4
// to 6 it opens as the bar passes 4 and shows 6.
void ResultLayer::onLevelUp() {
  ENGINE_LOG_INFO("Level up!");
  scheduleOnce(&ResultLayer::UnlockLuckSpin, 1.0f);
  ModuleUI::addModuleUI(new LevelupUI(), false);
  if (PlayerRecord::isAvalible()) PlayerRecord::getInstance().save();
}

void ResultLayer::UnlockLuckSpin(float) {
  if (!PlayerRecord::isAvalible()) return;
  const int luckLevel = AnalyticsKit::getConfigInt(OnlineParams::kConfigParamLuckLevel);
  // The player's level must be above the parameter: with 5, level 5 stays locked and level 6
  // unlocks. The lock flag cleared below keeps the notice from coming twice.
  if (luckLevel >= PlayerRecord::getInstance().level || !s_isLockGambling) return;
  s_isLockGambling = false;
  saveConfigInt(ConfigKeys::kSlotMachineUnlock, 10);
  ModuleUI::addModuleUI(
      new AlertViewUI(this, nullptr, 24, engine::Point(phoneSize.width / 2, phoneSize.height / 2), 1,
                      LocaleManager::getLocalizedString("Notice"),
                      formatFromData(LocaleManager::getLocalizedString(
                                         "Congratulations,level up to %d ,now you can use luck spin"),
                                     {luckLevel}, "luck spin alert"),
                      30, "Confirm", "Cancel"),
      true);
}

void ResultLayer::onOKBtnClick(engine::Ref*, int tag) {
  if (tag != 17) return;
  if (SocialGameEngine* social = SocialGameEngine::getSingletonPtr()) social->customRate();
}

void ResultLayer::onCancelBtnClick(engine::Ref*, int) {}

void ResultLayer::onEnter() {
  // From here on record changes reach changeRecord(); onExit() must take the delegate off again,
  // or the record could call a layer that is gone.
  if (PlayerRecord::isAvalible()) PlayerRecord::getInstance().addDelegate(this);
  StateEnableModuleUI::onEnter();
  s_resultLayer = this;
}

void ResultLayer::onExit() {
  ModuleUI::setEnableKeyBack(true);
  if (PlayerRecord::isAvalible()) {
    PlayerRecord& record = PlayerRecord::getInstance();
    record.removeDelegate(this);
    // This result has been shown, so the next screen must not take itself for a resumed one;
    // scene() and init() read the flag.
    record.fromSnapshot = false;
  }
  if (s_resultLayer == this) s_resultLayer = nullptr;
  StateEnableModuleUI::onExit();
}

bool ResultLayer::onTouchBegan(engine::Touch* touch) {
  // Refused until the stars have landed, so a tour's talk can't be closed before the row is shown.
  if (!touchOpen) return false;
  passTouchEvent(touch);
  // The call resets m_guideLayer, so only the first touch of a tour gets here.
  if (m_guideLayer != nullptr) pointAtGuideButton();
  return true;
}

// The slot-machine item is blocked through its enabled state: a cleared
// touch flag would leave its handler live.
void ResultLayer::enableLayerTouch() {
  if (m_layoutLayer != nullptr) m_layoutLayer->setTouchEnabled(true);
  // Both flags are needed: a card closed during a tour must not enable the row before
  // pointAtGuideButton() has limited it to one button.
  if (m_bottomMenu != nullptr && touchOpen && guideDone) m_bottomMenu->setEnabled(true);
  if (m_gamblingItem != nullptr) m_gamblingItem->setEnabled(true);
}

void ResultLayer::disableLayerTouch() {
  if (m_layoutLayer != nullptr) m_layoutLayer->setTouchEnabled(false);
  if (m_bottomMenu != nullptr && m_bottomMenu->isEnabled()) m_bottomMenu->setEnabled(false);
  if (m_gamblingItem != nullptr) m_gamblingItem->setEnabled(false);
}

void ResultLayer::changeRecord(int code) {
  if (!PlayerRecord::isAvalible()) return;
  const PlayerRecord& record = PlayerRecord::getInstance();
  // While the count runs, update() writes this label itself, with the rest behind the coins.
  if (code == 3 && !counting) {
    refreshCoinLabel(false);
  } else if (code == 2 && m_levelLabel != nullptr) {
    m_levelLabel->setString(engine::formatString("Lv:%d", record.level));
    if (m_titleLabel != nullptr)
      m_titleLabel->setString(LocaleManager::getLocalizedString(PlayerRecord::getLevelString(record.level)));
  } else if (code == 9) {
    const std::string hearts = engine::formatString(":%u", record.rebornNum);
    if (m_heartCountLabel != nullptr) m_heartCountLabel->setString(hearts);
    if (m_reviveCountLabel != nullptr) m_reviveCountLabel->setString(hearts);
  }
}

// The exits below are the least ones: each settles the count, saves and
// goes to the menu; the full routes come with the result screen's exits.
void ResultLayer::onNextBtnClick() { leave(); }
void ResultLayer::onReviveBtnClick() { leave(); }
void ResultLayer::onContinueBtnClick() { leave(); }
void ResultLayer::onMenuBtnClick() { leave(); }
void ResultLayer::keyBackClicked() {
  if (backKeyAllowed) leave();
}

// Runs once: a second tap within the 0.1 seconds is stopped by m_left and can't pay or schedule
// again. Coins are settled before save(), so the saved record has them.
void ResultLayer::leave() {
  if (m_left) return;
  m_left = true;
  settleCount();
  counting = false;
  heartCountdownOn = false;
  if (PlayerRecord::isAvalible()) PlayerRecord::getInstance().save();
  clearAndLoad();
  // Must follow clearAndLoad(), which unschedules the layer's timers and would drop this one too.
  scheduleOnce(&ResultLayer::goToMenu, 0.1f);
}

// The count, the heart countdown and the star and unlock timers stop with the
// widgets they drive.
void ResultLayer::clearAndLoad() {
  unscheduleUpdate();
  unscheduleAllSelectors();
  removeAllChildren();
  // The removed children may be destroyed, and these are plain pointers. Once null, they make the
  // checks in changeRecord(), enableLayerTouch() and the like skip them until the scene is
  // replaced.
  m_layoutLayer = nullptr;
  m_layoutRoot = m_winPanel = m_failPanel = m_background = nullptr;
  m_coinLabel = m_heartCountLabel = m_reviveCountLabel = nullptr;
  m_levelLabel = m_titleLabel = m_tipLabel = m_countdownLabel = nullptr;
  for (engine::Armature*& star : m_starArmatures) star = nullptr;
  m_expBar = nullptr;
  m_gamblingItem = m_skillButton = nullptr;
  m_bottomMenu = nullptr;
  m_guideLayer = nullptr;
  m_hand = m_recordPicture = m_recordStar = nullptr;
  m_heartFills.clear();
  addChild(GameCommonLoadingLayer::createCommonLoading(-1), kLoadingZ);
  addChild(GameCommonLoadingLayer::createCommonLoadingAnimation(-1, engine::Color3B(36, 72, 97)), kLoadingZ);
}

void ResultLayer::goToMenu(float) { engine::Director::getInstance()->replaceScene(MainMenuState::scene()); }

// Stores what is still uncounted. On return the experience left is rewound on the bar only, as the
// record has it already, while the coins left are still to be paid.
void ResultLayer::saveSnapshot() {
  GameWorld::saveSnapShotInEndFrame(GameWorld::STAGE_FINISHED, m_type, m_result, m_addExp, m_addCoin,
                                    m_grade);
}

// Asks for the kind in m_type, which is 0 until scene() sets it.
bool ResultLayer::haveSnapshot() { return GameWorld::haveSnapShotInEndFrame(m_type); }

void ResultLayer::deleteSnapshot() { GameWorld::deleteSnapShotInEndFrame(m_type); }

}  // namespace Corvale
