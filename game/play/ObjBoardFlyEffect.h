#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/play/GameCommonEffect.h"

namespace Corvale {

// A new goal's board flying over the level. Stand-in until the staged
// overlays land: a label with the text; it reports kObjBoardFlyEffectEnd once,
// 1 s after playAnimation, and removes itself 0.02 s later.
class ObjBoardFlyEffect : public GameCommonEffect {
 public:
  static constexpr float kShowSeconds = 1.0f;

  static ObjBoardFlyEffect* create(const engine::Point& point, const std::string& text, int levelType);
  bool initWithText(const engine::Point& point, const std::string& text);

  void setObjective(const std::vector<std::string>& texts) { m_objectives = texts; }
  const std::vector<std::string>& getObjectives() const { return m_objectives; }
  void playAnimation();

 private:
  void endShow(float);

  std::vector<std::string> m_objectives;
  bool m_reported = false;
};

}  // namespace Corvale
