#pragma once

#include <set>
#include <string>

#include "engine/effects/ArmatureAnimation.h"
#include "game/play/GameCommonEffect.h"

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

namespace Corvale {

class LabelTTF16Bit;

// The loading layer's board: it shows the first goals, then, on play, the
// 3-2-1 count. It tells "GameReadyCountEffectBoundence" (each name at most
// once) when play may start; the loading layer removes it with itself.
class GameReadyCountEffect : public GameCommonEffect {
 public:
  // The three looks of the board by level type.
  enum BoardKind { kOrdinary, kStories, kGold };
  // Coin levels the gold board; story nodes, two players and online VS the
  // stories board; every other type the ordinary board.
  static BoardKind boardKindOf(int levelType);

  static GameReadyCountEffect* create(int levelType);
  virtual bool init(int levelType);

  // Three goal names (empty when absent); null does nothing. A lone first
  // name goes to the middle label.
  void setObjective(const std::string* texts);
  // Starts the count.
  void play();
  void playBoardSound();
  void update(float dt) override;
  void animationEvent(engine::Armature* armature, engine::MovementEventType kind, const std::string& name);

  BoardKind getBoardKind() const { return m_kind; }
  engine::Armature* getBoard() const { return m_board; }
  engine::Armature* getCount() const { return m_count; }
  engine::Sprite* getLight() const { return m_light; }
  LabelTTF16Bit* getLabel(int index) const { return m_labels[index]; }

 private:
  enum Stage { kBegin, kContinued, kEnd, kBoundence };
  void tell(const char* name);
  // The board's movement of the stage.
  std::string movement(Stage stage) const;

  int m_levelType = 0;
  BoardKind m_kind = kOrdinary;
  engine::Armature* m_count = nullptr;
  engine::Armature* m_board = nullptr;
  LabelTTF16Bit* m_labels[3] = {};  // first, middle, third, on bones "1", "2", "3"
  engine::Sprite* m_light = nullptr;
  std::set<std::string> m_told;
};

}  // namespace Corvale
