#include "game/play/GameFrame.h"

#include "engine/label/LabelTTF.h"
#include "framework/ScreenProfile.h"
#include "ui/GameAssistant.h"

namespace Corvale {

GameFrame* GameFrame::create(GameWorld* world) {
  GameFrame* frame = new SingleGameFrame();
  if (!frame->init(world)) {
    delete frame;
    return nullptr;
  }
  frame->autorelease();
  return frame;
}

bool GameFrame::init(GameWorld* world) {
  if (!engine::Layer::init()) return false;
  m_world = world;
  const float top = spDPhoneSize.height - 14;
  m_timeLabel = engine::LabelTTF::create(getCommonTimeStr(static_cast<int>(m_shownTime)), "fzmmt", 20);
  m_timeLabel->setPosition(40, top);
  addChild(m_timeLabel);
  const float slot = (spDPhoneSize.width - 100) / 3;
  for (int i = 0; i < 3; ++i) {
    m_goalLabels[i] = engine::LabelTTF::create("", "fzmmt", 16);
    m_goalLabels[i]->setPosition(100 + slot * (i + 0.5f), top);
    addChild(m_goalLabels[i]);
  }
  return true;
}

void GameFrame::setTime(float t) {
  m_shownTime = t;
  changeTime();
  updateStage();
}

void GameFrame::changeTime() {
  if (m_timeLabel != nullptr) m_timeLabel->setString(getCommonTimeStr(static_cast<int>(m_shownTime)));
}

void GameFrame::setGoal(const std::vector<std::string>& counts, const std::vector<std::string>& names) {
  if (counts.size() != names.size()) return;
  m_goalCounts = counts;
  m_goalNames = names;
  changeGoalBoard();
}

void GameFrame::updateGoalLabel() {
  for (int i = 0; i < 3 && i < static_cast<int>(m_goalNames.size()); ++i) {
    const bool open = !m_goalNames[i].empty() && !m_goalCounts[i].empty();
    if (m_goalLabels[i] != nullptr)
      m_goalLabels[i]->setString(open ? m_goalNames[i] + " " + m_goalCounts[i] : std::string());
  }
}

}  // namespace Corvale
