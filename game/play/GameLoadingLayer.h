#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
}

namespace Corvale {

// The level's side of its loading layer.
class GameLoadingDelegate {
 public:
  virtual ~GameLoadingDelegate() = default;
  // The count has ended; play may start.
  virtual void loadingOver() = 0;
  // A rewarded video watched from the loading layer has completed.
  virtual void getGiftFromLoadingLayer() = 0;
};

// The layer over a level while its world is built. Stand-in until the
// loading layers land: the chapter's background; after endLoading the
// "touch to continue" text, and the first touch then tells the delegate at
// the next frame and removes the layer (no count).
class GameLoadingLayer : public engine::Layer {
 public:
  static constexpr int kZOrder = 13;

  static GameLoadingLayer* create(int levelType, int chapter);
  bool initWithType(int levelType, int chapter);

  void setDelegate(GameLoadingDelegate* delegate) { m_delegate = delegate; }
  void setDoubleClick(bool on, int side, float scale, float offset);
  // The first goals' texts, shown under the text.
  void setObjective(const std::vector<std::string>& texts);
  void endLoading(bool);

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  bool isLoadingEnded() const { return m_ended; }
  const std::vector<std::string>& getObjectives() const { return m_objectives; }

 private:
  void tellDelegate(float);

  GameLoadingDelegate* m_delegate = nullptr;
  engine::LabelTTF* m_text = nullptr;
  std::vector<std::string> m_objectives;
  bool m_ended = false;
  bool m_touched = false;
};

}  // namespace Corvale
