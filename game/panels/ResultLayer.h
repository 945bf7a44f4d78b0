#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/data/MissionFrame.h"
#include "game/data/PlayerRecord.h"
#include "ui/AlertViewUI.h"
#include "ui/StateEnableModuleUI.h"

namespace engine {
class Armature;
class LabelAtlas;
class LabelTTF;
class Menu;
class MenuItem;
class ProgressTimer;
class Sprite;
class Scene;
class UIWidget;
}  // namespace engine

namespace Corvale {

// The screen after every single-player level: kind 0 story level (and the
// tutorial), 1 endless run, 2 coin level. It pays the experience when it is
// built and counts the coins into the record frame by frame.
class ResultLayer : public StateEnableModuleUI,
                    public AlertViewDelegate,
                    public PlayerRecordDelegate,
                    public MissionFrameDelegate {
 public:
  static constexpr const char* kLayoutFile = "UI/editUI/ResultUI.ExportJson";

  // Stores the five values and builds the screen. The experience is doubled
  // while the double-experience activity runs, but only for a new result: a
  // screen rebuilt from its snapshot keeps the amount already doubled.
  static engine::Scene* scene(int kind, bool win, int experience, int coins, int grade);
  static ResultLayer* create();
  ~ResultLayer() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void keyBackClicked() override;

  void enableLayerTouch() override;
  void disableLayerTouch() override;
  void changeRecord(int code) override;
  void onOKBtnClick(engine::Ref* object, int tag) override;
  void onCancelBtnClick(engine::Ref* object, int tag) override;

  // The count starts and the screen takes touches (after the stars).
  void startUpdate();
  void playWinAnimation(float dt = 0);
  void playStarFirst(float dt = 0);
  void playStarSecond(float dt = 0);
  void playStarThird(float dt = 0);
  void onLevelUp();
  void UnlockLuckSpin(float dt = 0);
  // Shows one finished side mission, if any; the slot machine calls it when it closes.
  void showMissionComplete();
  void showGamblingScene();
  void buttonClick(MissionFrame* frame) override;
  // The revive hearts' countdown and fills, once a second after a lost level.
  void changeTimeStr(float dt = 0);
  // Shows the guide hand bobbing at a point, or stops and hides it.
  void setHand(const engine::Point& at, bool shown);
  // A newly unlockable skill: a banner and a hand on the skills button.
  void notifyUnlockSkill(float dt = 0);

  // Exits. Each settles the count, saves the record and goes to the menu.
  void onNextBtnClick();
  void onReviveBtnClick();
  void onContinueBtnClick();
  void onMenuBtnClick();
  void onShopBtnClick();
  void onSkillBtnClick();
  void onShareBtnClick();

  // The end-of-level snapshot of the shown result, through the level's snapshot calls.
  static void saveSnapshot();
  static bool haveSnapshot();
  static void deleteSnapshot();

  static int m_type;
  static bool m_result;
  static int m_addExp;
  static int m_addCoin;
  static int m_grade;
  // The live result screen, null when none is shown.
  static ResultLayer* s_resultLayer;

  // Read by tests and the runner's screenshot checks.
  int getExpStep() const { return expStep; }
  int getCoinStep() const { return coinStep; }
  bool isCounting() const { return counting; }
  bool isTouchOpen() const { return touchOpen; }
  bool isLevelUpShown() const { return levelUpShown; }
  int getLevelUps() const { return levelUps; }
  float getShownExp() const { return shownExp; }
  float getShownLevel() const { return shownLevel; }
  bool isRatePromptAllowed() const { return ratePromptAllowed; }
  bool isTopUpOfferAllowed() const { return topUpOfferAllowed; }
  engine::LabelAtlas* getCoinLabel() const { return m_coinLabel; }
  engine::UIWidget* getLayoutRoot() const { return m_layoutRoot; }
  engine::MenuItem* getGamblingItem() const { return m_gamblingItem; }
  engine::Menu* getBottomMenu() const { return m_bottomMenu; }
  engine::Sprite* getHand() const { return m_hand; }
  bool isGuideDone() const { return guideDone; }
  int getGuideStep() const { return guideStep; }
  const std::vector<engine::ProgressTimer*>& getHeartFills() const { return m_heartFills; }
  engine::LabelTTF* getCountdownLabel() const { return m_countdownLabel; }
  engine::LabelAtlas* getHeartCountLabel() const { return m_heartCountLabel; }
  engine::LabelTTF* getTipLabel() const { return m_tipLabel; }
  engine::MenuItem* getSkillButton() const { return m_skillButton; }
  engine::LabelAtlas* getReviveCountLabel() const { return m_reviveCountLabel; }
  engine::UIWidget* getBackground() const { return m_background; }
  engine::Sprite* getRecordPicture() const { return m_recordPicture; }
  engine::Sprite* getRecordStar() const { return m_recordStar; }

 private:
  void initNormalUI(bool win);
  void initEndlessUI();
  void initCoinUI();
  void grantExperience(PlayerRecord& record);
  void showStar(int index);
  void endCount();
  // Credits the coins still to count, in whole steps, and announces them.
  void settleCount();
  void leave();
  // Empties the layer behind the common loading layer; the scene change follows.
  void clearAndLoad();
  void goToMenu(float dt);
  std::string randomTip() const;
  void refreshCoinLabel(bool withRest);
  void initHearts();
  void initExpBar();
  void initStoryPanel(engine::Node* panel, bool win);
  void moveCoinLabelInto(engine::Node* panel);
  void initBottomRow();
  engine::Armature* addArmature(engine::Node* parent, const std::string& name, const engine::Point& at,
                                float scale, const std::string& movement = "");
  void addReviveHearts(engine::Node* button);
  void startGuideTour();
  void pointAtGuideButton();
  void showBottomRow();
  void onMenuItem(engine::Ref* sender);
  void onNextItem(engine::Ref* sender);
  void onReviveItem(engine::Ref* sender);
  void onContinueItem(engine::Ref* sender);
  void onShopItem(engine::Ref* sender);
  void onSkillItem(engine::Ref* sender);
  void onShareItem(engine::Ref* sender);
  void initGamblingItem();
  void onGamblingClick(engine::Ref* sender);
  void startUpdateAfterStars(float dt);

  int expStep = 3;
  int coinStep = 5;
  bool counting = false;
  bool backKeyAllowed = true;
  bool levelUpShown = false;
  int levelUps = 0;
  int countedLevelUps = 0;
  bool ratePromptAllowed = true;
  bool topUpOfferAllowed = true;
  float shownExp = 0;
  float shownLevel = 1;
  bool touchOpen = true;
  bool resumed = false;
  bool m_left = false;
  bool heartCountdownOn = false;
  bool guideDone = true;
  int guideStep = 0;

  engine::Layer* m_layoutLayer = nullptr;
  engine::UIWidget* m_layoutRoot = nullptr;
  engine::UIWidget* m_winPanel = nullptr;
  engine::UIWidget* m_failPanel = nullptr;
  engine::LabelAtlas* m_coinLabel = nullptr;
  engine::LabelTTF* m_levelLabel = nullptr;
  engine::LabelTTF* m_titleLabel = nullptr;
  engine::LabelTTF* m_tipLabel = nullptr;
  engine::Armature* m_starArmatures[3] = {};
  float layoutScale = 0.5f;
  engine::ProgressTimer* m_expBar = nullptr;
  engine::MenuItem* m_gamblingItem = nullptr;
  engine::Menu* m_bottomMenu = nullptr;
  engine::Layer* m_guideLayer = nullptr;
  engine::Sprite* m_hand = nullptr;
  std::vector<engine::ProgressTimer*> m_heartFills;
  engine::LabelTTF* m_countdownLabel = nullptr;
  engine::LabelAtlas* m_heartCountLabel = nullptr;
  engine::UIWidget* m_background = nullptr;
  engine::MenuItem* m_skillButton = nullptr;
  engine::LabelAtlas* m_reviveCountLabel = nullptr;
  engine::Sprite* m_recordPicture = nullptr;
  engine::Sprite* m_recordStar = nullptr;
  std::set<std::string> m_armatureNames;
};

}  // namespace Corvale
