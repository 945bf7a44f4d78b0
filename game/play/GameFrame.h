#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "game/data/PlayerRecord.h"

namespace engine {
class LabelTTF;
class Ref;
class Sprite;
}  // namespace engine

namespace Corvale {

class GameWorld;

// The HUD over a level's board. Stand-in until the HUD lands: the time and
// the three goals (name and count) as labels in the top band.
class GameFrame : public engine::Layer, public PlayerRecordDelegate {
 public:
  // A SingleGameFrame for every level type.
  static GameFrame* create(GameWorld* world);

  virtual bool init(GameWorld* world);
  virtual void createButtonItem() {}
  virtual void updateEyeSkillItemNumber() {}
  virtual void updateTimeSkillItemNumber() {}
  virtual void updateCleanSkillItemNumber() {}
  virtual void pauseGame() { m_paused = true; }
  virtual void resumeGame() { m_paused = false; }
  virtual void onOKBtnClick(engine::Ref*, int) {}
  virtual void onCancelBtnClick(engine::Ref*, int) {}
  void changeRecord(int) override {}
  virtual void changeTime();
  virtual void updateStage() {}
  virtual void createStage() {}
  virtual void updateGoalLabel();
  virtual void onAddTimeSkillBtnClick(engine::Ref*) {}
  virtual void onEyeSkillBtnClick(engine::Ref*) {}
  virtual void onClearDirtSkillBtnClick(engine::Ref*) {}
  virtual void onBombBtnClick(engine::Ref*) {}
  virtual void onBossBtnClick(engine::Ref*) {}
  virtual void createGoalLabel() {}
  virtual void changeGoalBoard() { updateGoalLabel(); }
  virtual engine::Sprite* createFrame(bool) { return nullptr; }
  virtual void createTime() {}
  virtual void createCoinNumber() {}
  virtual void createSkillMenuItem(int, engine::Node*, const engine::Size&, const engine::Point&, void*) {}
  virtual void createBossMenuItem(int, engine::Node*, const engine::Size&, const engine::Point&) {}
  virtual void createCoin() {}
  virtual void createPauseMenuItem() {}
  virtual void createStageBoard() {}

  void setInitTime(float t) { m_levelStartTime = t; }
  float getInitTime() const { return m_levelStartTime; }
  void setTime(float t);
  float getShownTime() const { return m_shownTime; }
  void updateCoolDown(float) {}
  // Two lists of three texts; lists of different lengths change nothing.
  void setGoal(const std::vector<std::string>& counts, const std::vector<std::string>& names);
  void makeGoalBoardBoundence(int) {}
  bool isPaused() const { return m_paused; }

  const std::vector<std::string>& getGoalCounts() const { return m_goalCounts; }
  const std::vector<std::string>& getGoalNames() const { return m_goalNames; }
  engine::LabelTTF* getTimeLabel() const { return m_timeLabel; }
  engine::LabelTTF* getGoalLabel(int slot) const {
    return slot >= 0 && slot < 3 ? m_goalLabels[slot] : nullptr;
  }

 protected:
  GameWorld* m_world = nullptr;
  float m_levelStartTime = 0;
  float m_shownTime = 60;
  bool m_paused = false;
  std::vector<std::string> m_goalCounts{"", "", ""};
  std::vector<std::string> m_goalNames{"", "", ""};
  engine::LabelTTF* m_timeLabel = nullptr;
  engine::LabelTTF* m_goalLabels[3] = {nullptr, nullptr, nullptr};
};

// The single-player HUD, which counts the stars. Stand-in: star index 0.
class SingleGameFrame : public GameFrame {
 public:
  virtual int getStarIndex() { return 0; }
};

}  // namespace Corvale
