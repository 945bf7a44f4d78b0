#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Signal.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/scene/Node.h"

namespace engine {
class Armature;
class LabelBMFont;
}  // namespace engine

namespace Corvale {

// A floating number: an armature whose movement, played once, carries
// bitmap-font texts on its bones; the effect leaves 0.02 s after the movement
// completes. Each text stays hidden until the first frame in which the
// armature plays the class's movement.
class BaseTextEffect : public engine::Node, public engine::SignalReceiver {
 public:
  static constexpr const char* kFont = "UI/labelatlas_2.fnt";

  // "+5C" for coins (also +0C); "+20S" for a time gain; a loss or 0 as one
  // letter of "abcdefghij" per decimal digit: -3 "-ds", 0 "-as", -12 "-bcs".
  static std::string getBMFontStringFormNumber(int n, bool coin);
  static engine::LabelBMFont* createText(const std::string& text);

  // While the armature plays `movement`, the bone's transform in the
  // armature's space carries the node; a bone the armature lacks pins nothing.
  void BindingTextToBone(const std::string& movement, engine::Node* node, const std::string& bone);
  void animationBgEvent(engine::Armature* armature, engine::MovementEventType kind, const std::string& name);
  void endEffect(float dt);

  engine::Armature* getArmature() const { return m_armature; }

 protected:
  // Makes the armature, plays the movement once and listens to it.
  void makeArmature(const char* armature, const char* movement, const engine::Point& point);
  // A hidden number text, a child of the armature.
  engine::LabelBMFont* addText(int n, bool coin);

  engine::Armature* m_armature = nullptr;
};

// The clock item's gain, on bone "1".
class AddTimeTextEffect : public BaseTextEffect {
 public:
  static AddTimeTextEffect* create(const engine::Point& point, int seconds);
  bool init(const engine::Point& point, int seconds);
  void update(float dt) override;

  engine::LabelBMFont* m_text = nullptr;
};

// A change of time (or coins) at a point of the board, on bone "1"; it plays
// the time movement for coins too.
class CoinOrTimeTextEffect : public BaseTextEffect {
 public:
  static CoinOrTimeTextEffect* create(const engine::Point& point, int n, bool coin);
  bool init(const engine::Point& point, int n, bool coin);
  void update(float dt) override;

  engine::LabelBMFont* m_text = nullptr;
};

// A correct pick's bonus: time on bone "1", coins on bone "2".
class CoinAndTimeTextEffect : public BaseTextEffect {
 public:
  static CoinAndTimeTextEffect* create(const engine::Point& point, int seconds, int coins);
  bool init(const engine::Point& point, int seconds, int coins);
  void update(float dt) override;

  engine::LabelBMFont* m_coinText = nullptr;
  engine::LabelBMFont* m_timeText = nullptr;
};

// A completed stage's bonus: time on bone "1", coins on bone "2".
class StageCompleteTimeCoinEffect : public BaseTextEffect {
 public:
  static StageCompleteTimeCoinEffect* create(const engine::Point& point, int seconds, int coins);
  bool init(const engine::Point& point, int seconds, int coins);
  void update(float dt) override;

  engine::LabelBMFont* m_coinText = nullptr;
  engine::LabelBMFont* m_timeText = nullptr;
};

}  // namespace Corvale
