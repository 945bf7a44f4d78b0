/*
 * Shows a profile panel with a title and lines for the running missions. getInstance() builds the
 * one panel on first use and adds a reference for each caller; init() creates the labels empty,
 * setMissionUI() fills them from MissionManager, and a touch closes the panel while it is the
 * current one.
 */
#include "game/panels/PlayerEditUI.h"

#include "engine/label/LabelTTF.h"
#include "framework/ScreenProfile.h"
#include "game/data/MissionManager.h"

namespace Corvale {

PlayerEditUI* PlayerEditUI::s_instance = nullptr;

PlayerEditUI* PlayerEditUI::getInstance() {
  if (s_instance == nullptr) {
    // The static keeps the first reference for the run.
    s_instance = new PlayerEditUI();
    s_instance->init();
  }
  s_instance->retain();
  return s_instance;
}

bool PlayerEditUI::init() {
  if (!engine::Layer::init()) return false;
  engine::LabelTTF* title = engine::LabelTTF::create("PlayerEditUI", "fzmmt", 24);
  title->setPosition(phoneSize.width / 2, phoneSize.height * 0.75f);
  addChild(title);
  for (int i = 0; i < kMissionLines; ++i) {
    m_missionLines[i] = engine::LabelTTF::create("", "fzmmt", 16);
    m_missionLines[i]->setPosition(phoneSize.width / 2, phoneSize.height * 0.55f - 30.0f * i);
    addChild(m_missionLines[i]);
  }
  setTouchMode(engine::TouchMode::OneByOne);
  setKeypadEnabled(true);
  return true;
}

void PlayerEditUI::onTouchEnded(engine::Touch*) {
  if (getCurrentUI() == this) popWindow(true);
}

void PlayerEditUI::setMissionUI() {
  for (engine::LabelTTF* line : m_missionLines) {
    line->setString("");
    line->setScale(1.0f);
  }
  const MissionManager* missions = MissionManager::getSingletonPtr();
  if (missions == nullptr) return;
  const std::map<int, Mission> active = missions->getCurrentMissionSet();
  // With more missions than lines the lines stay blank: five missions show nothing, not the first
  // four.
  if (active.size() > static_cast<std::size_t>(kMissionLines)) return;
  int i = 0;
  for (const auto& entry : active) {
    engine::LabelTTF* line = m_missionLines[i++];
    line->setString(entry.second.toDescriptionString());
    const float width = line->getContentSize().width;
    // Labels only shrink: 500 points get scale 0.5, and 200 points keep the 1 set above.
    if (width > kMissionLineWidth) line->setScale(kMissionLineWidth / width);
  }
}

}  // namespace Corvale
