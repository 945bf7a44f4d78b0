#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/effects/ArmatureAnimation.h"
#include "game/play/GameCommonEffect.h"

namespace engine {
class Armature;
}

namespace Corvale {

class LabelTTF16Bit;

// The objective board that drops in with up to three goal names when new
// goals are set. It tells "ObjBoardFlyEffectEnd" once when its movement ends
// and removes itself 0.02 s later.
class ObjBoardFlyEffect : public GameCommonEffect {
 public:
  // The point is not used: the board sits at the screen centre.
  static ObjBoardFlyEffect* create(const engine::Point& point, const std::string& objective, int levelType);
  bool init(const engine::Point& point, const std::string& objective, int levelType);

  // One name goes to the middle label; more go to the first, middle and
  // third label, further names ignored.
  void setObjective(const std::vector<std::string>& names);
  // Drops the board in; a second call does nothing.
  void playAnimation();
  void playBoardSound();
  void update(float dt) override;
  void animationEvent(engine::Armature* armature, engine::MovementEventType kind, const std::string& name);

  engine::Armature* getBoard() const { return m_board; }
  LabelTTF16Bit* getLabel(int index) const { return m_labels[index]; }

 private:
  engine::Armature* m_board = nullptr;
  int m_levelType = 0;
  std::string m_objective;
  LabelTTF16Bit* m_labels[3] = {};  // first, middle, third, on bones "1", "2", "3"
  bool m_played = false;
  bool m_ended = false;
};

}  // namespace Corvale
