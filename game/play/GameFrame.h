#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Signal.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/scene/Layer.h"
#include "game/data/PlayerRecord.h"
#include "ui/AlertViewUI.h"

namespace engine {
class Armature;
class LabelTTF;
class Menu;
class MenuItem;
class Ref;
class Sprite;
}  // namespace engine

class CoolDownProgreesTimer;

namespace Corvale {

class GameWorld;
class UIBossSkillButton;
class UINormalSkillButton;

// The size of one frame band, where the coin icon and where the time stand;
// set by createFrame, createCoin and createTime (bosses and effects read them).
extern engine::Size frameSize;
extern engine::Point coinPos;
extern engine::Point timePos;

// The HUD over a level's board: the theme bands, the time and its low-time
// warning, the stage and coin read-outs, three goal slots, the pause button
// and the coin flash. The base of every HUD; the variants override its
// virtual operations slot by slot, so their order is part of the interface.
class GameFrame : public engine::Layer,
                  public PlayerRecordDelegate,
                  public AlertViewDelegate,
                  public engine::SignalReceiver {
 public:
  // A SingleGameFrame for every level type but 7 and 8 (their HUDs are not
  // here yet: null, logged).
  static GameFrame* create(GameWorld* world);

  virtual bool init(GameWorld* world);                  // 1
  virtual void createButtonItem();                      // 2
  virtual void updateEyeSkillItemNumber();              // 3
  virtual void updateTimeSkillItemNumber();             // 4
  virtual void updateCleanSkillItemNumber();            // 5
  virtual void pauseGame();                             // 6
  virtual void resumeGame();                            // 7
  void onOKBtnClick(engine::Ref*, int) override {}      // 8
  void onCancelBtnClick(engine::Ref*, int) override {}  // 9
  void changeRecord(int code) override;                 // 10
  virtual void changeTime();                            // 11
  virtual void updateStage();                           // 12
  virtual void createStage();                           // 13
  virtual void updateGoalLabel();                       // 14
  virtual void onAddTimeSkillBtnClick(engine::Ref*);    // 15
  virtual void onEyeSkillBtnClick(engine::Ref*);        // 16
  virtual void onClearDirtSkillBtnClick(engine::Ref*);  // 17
  virtual void onBombBtnClick(engine::Ref*) {}          // 18
  virtual void onBossBtnClick(engine::Ref*) {}          // 19
  virtual void createGoalLabel();                       // 20
  virtual void changeGoalBoard();                       // 21
  virtual engine::Sprite* createFrame(bool top);        // 22
  virtual void createTime();                            // 23
  virtual void createCoinNumber();                      // 24
  virtual void createSkillMenuItem(int type, engine::Node* target, const engine::Size& size,
                                   const engine::Point& point, GameFrame* listener);                 // 25
  virtual void createBossMenuItem(int iconId, engine::Node* target, const engine::Size& size,
                                  const engine::Point& point);  // 26
  virtual void createCoin();                                    // 27
  virtual void createPauseMenuItem();                           // 28
  virtual void createStageBoard();                              // 29

  void update(float dt) override;
  void onExit() override;

  void setInitTime(float t) { m_levelStartTime = t; }
  float getInitTime() const { return m_levelStartTime; }
  void setTime(float t);
  float getShownTime() const { return m_shownTime; }
  void updateCoolDown(float dt);
  // Two lists of three texts; lists of different lengths change nothing.
  void setGoal(const std::vector<std::string>& counts, const std::vector<std::string>& names);
  void makeGoalBoardBoundence(int slot);
  void playGoldLight();
  void updateCoinNumber();
  // "mm:ss" within the hour; a negative time reads "00:00".
  static std::string getTimeStr(float seconds);
  float getStageY() const;
  float getGoalBoardY() const;
  void getGoalLabelPos(float& y, float& x) const;
  // The quick-buy listener: uses the item of the type at once.
  void onSkillItemClick(int type);
  // Whether the world would take the item now (the eye a hint to show, the
  // broom something to sweep); a quick buy charges only on yes.
  bool canUseSkillItem(int type) const;
  // The feedback of a use the world would refuse: sound 508, or the notice.
  void refuseSkillItem(int type);
  // eye, clock, broom, bomb; null when not created.
  UINormalSkillButton* getSkillButton(int type) const {
    return type >= 0 && type < 4 ? m_skillButtons[type] : nullptr;
  }
  // Made only by the HUDs that call createBossMenuItem.
  UIBossSkillButton* getBossButton() const { return m_bossButton; }
  void NoDirtToCleanAlert();
  void pauseGameMenu(engine::Ref* sender);

  bool isPaused() const { return m_paused; }
  bool isTimeWarningOn() const { return m_timeWarningOn; }
  const std::vector<std::string>& getGoalCounts() const { return m_goalCounts; }
  const std::vector<std::string>& getGoalNames() const { return m_goalNames; }
  engine::LabelTTF* getTimeLabel() const { return m_timeLabel; }
  engine::LabelTTF* getCoinLabel() const { return m_coinLabel; }
  engine::LabelTTF* getStageLabel() const { return m_stageLabel; }
  engine::Sprite* getStageBoard() const { return m_stageBoard; }
  engine::Sprite* getTopFrame() const { return m_topFrame; }
  engine::Sprite* getBottomFrame() const { return m_bottomFrame; }
  engine::LabelTTF* getGoalLabel(int slot) const {
    return validSlot(slot) ? m_goalCountLabels[slot] : nullptr;
  }
  engine::LabelTTF* getGoalNameLabel(int slot) const {
    return validSlot(slot) ? m_goalNameLabels[slot] : nullptr;
  }

 protected:
  static bool validSlot(int slot) { return slot >= 0 && slot < 3; }
  void animationBgEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& name);
  void createGoldLight();
  void stopTimeWarning();
  void setFramesColor(const engine::Color3B& color);

  // The button scaled by the art scale at the point, alone in a menu at z 2.
  engine::Menu* addButtonMenu(engine::MenuItem* button, const engine::Point& point);
  float itemCoolDownLength() const;
  void setButtonsCanTouch(bool canTouch);

  engine::Menu* m_pauseMenu = nullptr;
  UINormalSkillButton* m_skillButtons[4] = {nullptr, nullptr, nullptr, nullptr};
  UIBossSkillButton* m_bossButton = nullptr;
  engine::Menu* m_skillMenus[3] = {nullptr, nullptr, nullptr};
  bool m_skillLocked[3] = {false, false, false};
  engine::Armature* m_goldLight = nullptr;
  engine::Sprite* m_stageBoard = nullptr;
  float m_levelStartTime = 0;
  bool m_timeWarningOn = false;
  int m_firstStage[2] = {0, 0};
  engine::LabelTTF* m_coinLabel = nullptr;
  engine::LabelTTF* m_stageLabel = nullptr;
  float m_blinkTimer = 0;
  engine::Color3B m_savedFrameColor;
  std::string m_themeResource;
  std::string m_themeUI;  // the theme's UI folder name
  GameWorld* m_world = nullptr;
  engine::LabelTTF* m_timeLabel = nullptr;
  int m_bigLevel = 0;
  std::vector<std::string> m_goalCounts{"", "", ""};
  std::vector<std::string> m_goalNames{"", "", ""};
  engine::LabelTTF* m_goalCountLabels[3] = {nullptr, nullptr, nullptr};
  engine::LabelTTF* m_goalNameLabels[3] = {nullptr, nullptr, nullptr};
  engine::Sprite* m_topFrame = nullptr;
  engine::Sprite* m_bottomFrame = nullptr;
  float m_shownTime = 60;
  bool m_paused = false;
};

// The single-player HUD: three stars that run down as the level's time is used.
class SingleGameFrame : public GameFrame {
 public:
  bool init(GameWorld* world) override;
  void onAddTimeSkillBtnClick(engine::Ref* sender) override;

  void createStar();
  // The share of the start time that a star covers, by story level.
  static float computeStarPercentTime(int storyLevel, int star);
  void updateEffect(float dt);
  void changeStar();
  void changeStarProcess(int star, float percentage);
  void setStarShow(int star, bool whole);
  virtual int getStarIndex() { return m_starCount; }
  CoolDownProgreesTimer* getStar(int star) const {
    return star >= 0 && star < static_cast<int>(m_stars.size()) ? m_stars[star] : nullptr;
  }

 private:
  std::vector<CoolDownProgreesTimer*> m_stars;
  int m_starCount = 0;
  int m_usedSeconds = 0;
};

}  // namespace Corvale
