#pragma once

#include <string>

#include "engine/base/Color.h"
#include "game/data/LevelInfoManager.h"
#include "game/play/GameEffectDelegate.h"
#include "ui/TouchLayer.h"

namespace engine {
class Ref;
}

namespace Corvale {

class GameLoadingDelegate;
class GameReadyCountEffect;
class LabelTTF16Bit;

// The layer over a level while its world is built: the background and an
// intro, then "Touch any where to be continued", then the 3-2-1 count, after
// which it tells its delegate once that play may start and removes itself.
// Every touch is claimed, none swallowed; a touch anywhere counts.
class GameLoadingLayer : public TouchLayer, public GameEffectDelegate {
 public:
  // Tags of its children.
  static constexpr int kBackgroundTag = 0;
  static constexpr int kBossLoadingSignTag = 1;

  static GameLoadingLayer* create(LevelInfo::LevelType levelType, int bigLevel);
  virtual bool init(LevelInfo::LevelType levelType, int bigLevel);

  // The theme colour of the tip and the touch text; black outside 1 to 8.
  static engine::Color3B getTextColour(int bigLevel);
  // The boss of the boss-level intro by the record's chapter (chapter 1's
  // outside 1 to 8), 100 + the chapter in a side map.
  static int getBossIdOfChapter(int chapter, bool sideMap);

  void setDelegate(GameLoadingDelegate* delegate) { m_delegate = delegate; }
  // Stored only: the layer ignores the split screen.
  void setDoubleClick(bool on, int side, float scale, float offset);
  // Three goal texts for the count's board.
  void setObjective(std::string* texts);
  // The world is built: the intro goes and the layer waits for a touch
  // (online VS counts at once). true does nothing.
  void endLoading(bool skip);
  bool throwPoint(const engine::Point&) { return false; }
  void onStartEnterBtnClick(engine::Ref* sender);
  void endPlayEffect(std::string name) override;

  void onPlayVideoAdOK();
  void onVideoAdRequsetFailed();
  void onVideoAdViewClosed();

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch*) override {}
  void onTouchEnded(engine::Touch*) override {}

  bool isReady() const { return m_ready; }
  GameReadyCountEffect* getCountEffect() const { return m_countEffect; }
  engine::Node* getLoadingEffect() const { return m_loadingEffect; }
  LabelTTF16Bit* getTouchText() const { return m_touchText; }

 private:
  void createLoadingEffect(LevelInfo::LevelType levelType);
  void createLoadingBg();
  void createReadyCount(LevelInfo::LevelType levelType);
  void cacheAnimation();
  void playCountSound();

  LevelInfo::LevelType m_levelType = 0;
  engine::Color3B m_textColour;
  LabelTTF16Bit* m_touchText = nullptr;
  int m_touchCount = 0;
  bool m_ready = false;
  GameLoadingDelegate* m_delegate = nullptr;
  bool m_doubleClick = false;
  int m_doubleSide = 0;
  float m_doubleScale = 1;
  float m_doubleOffset = 0;
  int m_bigLevel = 0;
  GameReadyCountEffect* m_countEffect = nullptr;
  engine::Node* m_loadingEffect = nullptr;
  bool m_counting = false;
  bool m_over = false;
};

}  // namespace Corvale
