#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace Corvale {

// Stand-in for the result screen until the results land: it shows the five
// values of the level's end; a tap or the back key goes to the main menu.
class ResultLayer : public engine::Layer {
 public:
  // Kind 0 story, 1 endless, 2 coin level. The experience is doubled while
  // the double-experience activity runs.
  static engine::Scene* scene(int kind, bool win, int experience, int coins, int grade);
  static ResultLayer* create();

  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void keyBackClicked() override;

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

 private:
  void leave();
  bool m_left = false;
};

}  // namespace Corvale
