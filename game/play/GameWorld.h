#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/data/LevelInfoManager.h"
#include "game/data/MissionFrame.h"
#include "game/data/TalkFrameDelegate.h"
#include "game/play/GameEffectDelegate.h"
#include "game/play/GameLoadingDelegate.h"
#include "ui/StateEnableModuleUI.h"
#include "ui/TouchScrollDelegate.h"

namespace engine {
class Layer;
class Node;
class Sprite;
class Texture;
}  // namespace engine

namespace Corvale {

class BoardNeighbourWindow;
class BossEffect;
class GameFrame;
class GameLoadingLayer;
class IBgEffect;
class ObjBoardFlyEffect;
class PicInfo;
class PicObject;
class ShitEffect;
class BombEffect;
class ScrollLayer;
class TalkFrame;
struct LevelTalkInfo;
struct Story;
struct StoryGoal;
struct LevelSnapshot;
struct SnapshotGrid;

// The world's side towards its boss.
class BossDelegate {
 public:
  virtual ~BossDelegate() = default;
  // The picture under a random cell of the visible board, or null.
  virtual PicObject* getPicObjFromRandomPos() = 0;
  // The boss's attack is over.
  virtual void endPlayBossEffect() = 0;
};

// One level: the board of pictures, the goals and stages, the clock, the
// items' bookkeeping, the boss hooks and the end of the level. One world is
// alive at a time (getWorld). It is built in stages: 0 at creation, 1 two
// seconds later while the board is filled under the loading layer, 2 once the
// player has touched the loading layer, 3 while paused, 4 when finished.
class GameWorld : public StateEnableModuleUI,
                  public BossDelegate,
                  public MissionFrameDelegate,
                  public GameLoadingDelegate,
                  public GameEffectDelegate,
                  public TouchScrollDelegate,
                  public TalkFrameDelegate {
 public:
  enum GameStage {
    STAGE_NONE = 0,
    STAGE_LOADING = 1,
    STAGE_PLAYING = 2,
    STAGE_PAUSED = 3,
    STAGE_FINISHED = 4
  };

  // The names of the special goal kinds, by picture kind.
  static const char* const specialGoalPic[7];
  static constexpr float kLoadingDelay = 2.0f;
  static constexpr int kMaxGoals = 3;
  static constexpr int kLoadingLayerZ = 13;

  static GameWorld* create(float width, float height, float cellSize, LevelInfo::LevelType type,
                           int bigLevel);

  // Becomes the live level.
  GameWorld();
  ~GameWorld() override;

  bool init(float width, float height, float cellSize, LevelInfo::LevelType type, int bigLevel);

  // The live level, or null.
  static GameWorld* getWorld() { return s_world; }
  // The chapter of the running level, 1 to 8; -1 before the first level.
  static int getBigLevel() { return m_bigLevelID; }

  // --- the modal panels' host, then the world's own slots
  void enableLayerTouch() override { resumeGame(); }
  void disableLayerTouch() override { pauseGame(); }
  void loadingOver() override;
  void getGiftFromLoadingLayer() override;
  void endPlayEffect(std::string name) override;
  void endPlayBossEffect() override;
  virtual void addWrongPic() {}
  void talkOver() override;
  virtual void showStoryTalk();
  virtual void giveUp() {}
  virtual void setStoryMode();
  PicObject* getPicObjFromRandomPos() override;
  void buttonClick(MissionFrame* card) override;
  virtual void initGameFrame();
  virtual void initGameScreen();
  virtual void updateBossSkill(float dt);
  virtual void addSkillAddtionalTime();
  virtual void addGameLoadingLayer();
  virtual void getRandomObjective(bool start, int count);
  virtual void endGameAnimation(float);
  virtual void computeEndGame(bool win);
  virtual void addPicOk();
  virtual void preGameFinish(bool win);
  virtual void gameFinish(bool win);
  virtual void pauseGameMenu();
  virtual void resumeGameMenu();
  virtual bool eyeSkillItemDown();
  virtual bool checkStoryFinish();
  // Completes a story stage and shows its talk; whether there was one.
  virtual bool showStory();
  virtual void showGuideHelp() {}
  virtual void onFindObj(PicObject*) { ++m_foundCount; }
  void onScrollTouchDown(int x, int y) override;
  virtual bool throwClickDownObj() { return false; }
  virtual bool throwClickUpObj() { return false; }
  void onScrollTouchUp(int x, int y) override;
  void onScrollTouchMove(int x, int y) override;
  float getMoveDelaySpeed() override;
  void onScrollTouchCancel(int x, int y) override;

  // --- lifecycle (GameWorld.cpp)
  float getWorldSizeWidth() const { return m_worldSize.width; }
  float getWorldSizeHeight() const { return m_worldSize.height; }
  LevelInfo::LevelType getLevelType() const { return m_levelType; }
  int getCurrentStage() const { return m_currentStage; }
  int getMaxStage() const { return m_maxStage; }
  int getPicOk() const { return m_correctPicks; }
  GameStage getGameStage() const { return m_stage; }
  bool isDoublePlayOneDevice() const { return m_levelType == 7; }
  bool isMutiPlayGame() const { return m_levelType == 8; }
  void SetDoubleClick(bool on, float scale, int side, int fourth);
  void pauseGame();
  void resumeGame();
  void keyBackClicked() override;
  void pauseGameItemDown() { pauseGameMenu(); }
  void onEnter() override;
  void onExit() override;
  void createScrollView();
  void initScrollView();
  void playGameSound();
  void initGameLoading(float);
  void initGameTime();
  void destroyGame() {}
  void setGameToOldPhoneSize() {}

  // --- talks and story goals (GameWorldStory.cpp)
  bool isShowTalk() const;
  // Nothing for a null talk.
  void changeTalkShow(const LevelTalkInfo* talk);
  // A found picture counted against the current story entry.
  bool isGoalTarget(PicObject* picture, bool consume);
  bool isGoalObj(PicObject* picture, bool consume);
  // The story branch of getRandomObjective.
  void openStoryGoals(Story* entry);
  // Slot 0 holds the talk-only marker ("0", 0).
  bool getLevelMissionFinish() const;
  TalkFrame* getTalkFrame() const { return m_talkFrame; }

  // --- board filling (GameWorldBoard.cpp)
  void randomPlaceMissionAll(int width, int height);
  void randomPlaceAll(int width, int height);
  void randomPlaceGap();
  bool tryPutBox(int cell, int width, int height, PicInfo* kind, StoryGoal* goal);
  // False, logged, for a box outside the grid or an id outside the catalogue.
  bool putBox(int cell, const engine::Size& boxCells, const engine::Point& position, const engine::Size& size,
              float angle, bool mirror, int id);
  int getPicObjIndex(int gridWidth, float factor, int gridHeight);
  bool getPicObjByIndex(StoryGoal* goal, int cell);
  PicInfo* getRandomPicInfo(int cell);
  std::set<const PicInfo*> getPicInfoInAra(int cell, int radius) const;
  PicObject* getPicObjFromPos(int column, int row) const;
  void removeObj(PicObject* picture);
  void loadTextureAsync(PicObject* picture);
  void imageLoaded(engine::Texture*) {}
  // How often this fill reached one of its bounds.
  int getFillBoundCount() const { return m_fillBounds; }

  // Pictures in an animation, which touches ignore.
  void lockPicObj(PicObject* picture);
  void unlockPicObj(PicObject* picture);
  bool isObjLocked(PicObject* picture) const;

  // --- touch (GameWorldTouch.cpp)
  float getMoveDx(float dx);
  PicObject* _getObjFromPos(const engine::Point& point) const;
  // The scan over every picture that _getObjFromPos stands for.
  PicObject* _getObjFromPosByScan(const engine::Point& point) const;
  void addTouchEffect(const engine::Point& point);
  void touchEffect(const engine::Point& point);
  void endTouchEffect();
  void touchShakeEffect(const engine::Point& point);
  void shakeAllObjsOnMove();
  void updateAllShakes(float dt);
  void setMoveSpeedActionByBoss(float factor) { m_bossSpeedFactor = factor; }
  void waveStop() {}
  PicObject* getTouchedPicture() const { return m_touchedPic; }
  int getWrongTaps() const { return m_wrongTaps; }
  bool isMarkerPulsing() const { return m_markerPulseRunning; }
  int getMarkerPulseCount() const { return m_markerPulseCount; }
  engine::Sprite* getTouchMarker() const { return m_touchMarker; }

  // --- goals and stages (GameWorldGoals.cpp)
  int _getStartObjectives(int maxStage);
  int getStageObjNum(int tagCount);
  static int computeLevelStage(int chapter, int node);
  int computeMaxStage();
  void setObjective(int slot, const std::string& tag, int remaining);
  int getEmptyObjectiveId() const;
  int _getObjectiveId(const std::string& tag) const;
  bool hasObjective(const std::string& tag) const { return _getObjectiveId(tag) != -1; }
  bool isValidObj(const std::string& tag) const;
  int _getObjectiveCount() const;
  void updateGoalLabel(bool blank, int slot);
  void makeGoalBoardBoundence(int slot);
  bool _cmpObjWithGoal(PicObject* picture);
  void CompleteStage();
  void playStageAddCoinEffect(float);
  void createStageCompleteAddTimeCoin(float seconds, int coins, const engine::Point& point);
  void flyObjBoard();
  void endObjFlyBoard();
  void showMissionTask(bool show);
  // The display name of a goal for a count, by the record's language.
  static std::string goalDisplayName(const std::string& tag, int count);

  // --- clock and bosses (GameWorldClock.cpp)
  void updateGameEffectTime(float dt);
  void updateGameTime(float dt);
  void playBgEffect(int seconds);
  void addTime(float seconds);
  void subGameTime(int seconds);
  void createAddTimeText(float seconds, const engine::Point& point, bool inEffectsLayer);
  void posToEffectLayer(engine::Point& point) const;
  static const char* _getTimeStr(int seconds);
  void createBossEffectFromFactory(int iconId, bool chapterBoss);
  void createStoryBoss(Story* entry);
  void createRandomAppearBossFromSnapshot();
  // Puts a boss made elsewhere into the world (the factory's, or a test's).
  void setBoss(BossEffect* boss, int z);
  void setBgEffect(IBgEffect* effect);

  // --- items and special pictures, their bookkeeping (GameWorldItems.cpp)
  virtual bool timeSkillItemDown();
  virtual bool cleanSkillItemDown();
  bool bombSkillItemDown() { return true; }
  // Whether the eye would show a hint (a right picture, no hint yet) and the
  // broom find something to sweep; asked before a quick buy charges.
  virtual bool canUseEye() const { return _getRightPicObject() != nullptr && m_eyeHint == nullptr; }
  virtual bool canClean() const { return !m_dirtEffects.empty() || !m_bombEffects.empty(); }
  void onEyeSkill();
  PicObject* _getRightPicObject() const;
  bool _isRightObject(PicObject* picture) const;
  void addPickCoin();
  void addFlyCoinEffect(PicObject* picture, int coins);
  void addFlyTimeEffect(PicObject* picture, int seconds);
  void addFlyBeanEffect(PicObject* picture);
  void addShitEffect(PicObject* picture);
  void addShitForCoin(int coins);
  void addBomb();
  void addBombEffect(PicObject* picture);
  void openBox();
  void openBoxGold() {}
  void openBoxEffect(PicObject* picture, int content);
  // Dirt and bombs: the effect reports itself; a report from an effect no
  // longer in the list is ignored.
  void creatShitEffect(const engine::Point& point, PicObject* picture);
  void createBombEffect(const engine::Point& point, float angle, PicObject* picture, int kind);
  void endOpenBoxEffect(const engine::Point& point, float angle, float scaleX, float scaleY, float height,
                        int content, PicObject* picture);
  void addShit();
  void endShitEffcet(ShitEffect* effect);
  void removeBomb(BombEffect* effect);
  // The broom's sweep: every blot and bomb ends and leaves the board.
  void endAllDirtEffect();
  engine::Node* getBroom() const { return m_broom; }
  void clearBroom() { m_broom = nullptr; }
  // A picture an effect locked and hid leaves the board as at the effect's end.
  void releaseEffectPicture(PicObject* picture);
  // A coin text at a board point; the flag has no effect.
  void createAddCoinText(int coins, const engine::Point& point, bool);
  void createPicOkAddTimeCoin(float seconds, int coins, const engine::Point& point);
  void doubleHitEffect(const engine::Point&, bool) {}
  // The flights to the HUD and the luck, from board points.
  void createFlyCoinWithTailEffect(const engine::Point& point);
  void createTimeFlyEffect(const engine::Point& point, float scale);
  void createCoinFlyEffect(const engine::Point& point, float angle, float scaleX, float scaleY, float height);
  void createLuckEffect(const engine::Point& point, float angle);
  // The coins a text shows: the record doubles them during the double-coin activity.
  static int shownCoins(int coins);
  // The puff where a picture leaves as a coin, time or bean.
  void addVanishBurst(const engine::Point& point);
  void createMissionAlert(int kind, int value) { checkMission(kind, value); }
  void checkMission(int kind, int value);
  engine::Node* getEyeHint() const { return m_eyeHint; }

  // --- end of level (GameWorldEnd.cpp)
  bool endStoryTalk(bool win);
  bool showMissionComplete();
  void logResult(bool win);
  void goToEndFrame(int kind, bool win, int experience, int coins, int grade);

  // --- snapshot (GameWorldSnapshot.cpp): "edlv" for the endless mode, "curlv" for the rest
  int getBigLevelFromSnapshot();
  bool loadSnapshot();
  void saveSnapshot();
  bool hasSnapshot() const { return hasSnapshot(m_levelType); }
  void deleteSnapShot() { deleteSnapShot(m_levelType); }
  // A file that opens and holds at least one byte.
  static bool hasSnapshot(LevelInfo::LevelType type);
  static void deleteSnapShot(LevelInfo::LevelType type);
  // The grid and picture table a stored board is checked against.
  SnapshotGrid snapshotGrid() const;
  // The running level as its snapshot holds it, and a checked kind-0 record
  // rebuilt into this world (the grid empty): false when it holds no picture.
  void captureSnapshot(LevelSnapshot& snapshot) const;
  bool restoreSnapshot(const LevelSnapshot& snapshot);

  // The end-of-level snapshot of the result screen.
  static void saveSnapShotInEndFrame(GameStage stage, int kind, bool win, int experience, int coins,
                                     int grade);
  static bool haveSnapShotInEndFrame(int kind);
  static void deleteSnapShotInEndFrame(int kind);

  // Read-only views for the HUD, the panels and the tests.
  float getTimeLeft() const { return m_timeLeft; }
  float getElapsedTime() const { return m_elapsedTime; }
  float getInitialTime() const { return m_initialTime; }
  int getFoundCount() const { return m_foundCount; }
  int getCoinsPicked() const { return m_coinsPicked; }
  int getBombsTapped() const { return m_bombsTapped; }
  int getChestsOpened() const { return m_chestsOpened; }
  int getDirtCount() const { return m_dirtCount; }
  int getPendingStages() const { return m_pendingStages; }
  int getBossAttackCount() const { return m_bossAttackCount; }
  bool isHoldAttackCount() const { return m_holdAttackCount; }
  void setHoldAttackCount(bool hold) { m_holdAttackCount = hold; }
  float getBossTimer() const { return m_bossTimer; }
  int getRandomBossId() const { return m_randomBossId; }
  int getPauseCount() const { return m_pauseCount; }
  bool getWin() const { return m_win; }
  const std::string& getGoalTag(int slot) const { return m_goals[slot].first; }
  int getGoalRemaining(int slot) const { return m_goals[slot].second; }
  const std::string& getGoalName(int slot) const { return m_goalNames[slot]; }
  const std::string& getGoalCountText(int slot) const { return m_goalCountTexts[slot]; }
  const std::map<std::string, int>& getTagCounts() const { return m_tagCounts; }
  const std::vector<PicObject*>& getCellGrid() const { return m_cells; }
  int getGridWidth() const { return static_cast<int>(m_gridSize.width); }
  int getGridHeight() const { return static_cast<int>(m_gridSize.height); }
  int getCellSize() const { return m_cellSize; }
  std::vector<PicObject*> getPictures() const;
  const std::vector<engine::Node*>& getDirtEffects() const { return m_dirtEffects; }
  const std::vector<engine::Node*>& getBombEffects() const { return m_bombEffects; }
  const std::vector<engine::Node*>& getChestEffects() const { return m_chestEffects; }
  std::size_t getPictureCount() const { return m_pictures.size(); }
  GameFrame* getGameFrame() const { return m_gameFrame; }
  ScrollLayer* getScrollLayer() const { return m_scrollLayer; }
  GameLoadingLayer* getLoadingLayer() const { return m_loadingLayer; }
  engine::Layer* getWorldLayer() const { return m_worldLayer; }
  engine::Layer* getOverlayLayer() const { return m_overlayLayer; }
  engine::Layer* getEffectsLayer() const { return m_effectsLayer; }
  BossEffect* getBoss() const { return m_boss; }
  IBgEffect* getBgEffect() const { return m_bgEffect; }
  std::size_t getQueuedBoards() const { return m_goalBoards.size(); }
  bool isGoalBoardsOn() const { return m_goalBoardsOn; }
  int getEndKind() const { return m_endKind; }
  bool getEndWin() const { return m_endWin; }
  int getEndExperience() const { return m_endExperience; }
  int getEndCoins() const { return m_endCoins; }
  int getEndGrade() const { return m_endGrade; }
  bool isBackKeyOn() const { return isKeypadEnabled(); }
  // The music file the level starts with; "" for none.
  std::string levelMusic();
  // For tests: puts a HUD in.
  void setGameFrame(GameFrame* frame) { m_gameFrame = frame; }

  static GameWorld* s_world;
  static int m_bigLevelID;

 protected:
  // The pictures set, ordered by creation.
  struct PictureOrder {
    bool operator()(const PicObject* a, const PicObject* b) const;
  };
  typedef std::set<PicObject*, PictureOrder> PictureSet;

  void addToTags(const PicInfo* kind);
  void removeFromTags(const PicInfo* kind);
  // One fill pass over every empty cell.
  void fillPass();
  // A kind for an empty cell, drawn until it is none of the window's (the window moved to the cell).
  PicInfo* drawKindFor(int cell, BoardNeighbourWindow& window);
  void releasePictureFromGrid(PicObject* picture);
  void clearNodePointers();
  void takeOutEyeHint();
  void endMarkerPulse();
  void storyCheckAfterRemoval();
  bool isStoryFinished() const;
  bool isTutorial() const;
  PicObject* addPicture(PicInfo* kind, const engine::Point& position, const engine::Size& size, float angle,
                        bool mirror, int cell, int w, int h);

  engine::Layer* m_effectsLayer = nullptr;
  engine::Layer* m_worldLayer = nullptr;
  TalkFrame* m_talkFrame = nullptr;
  std::vector<std::string> m_asyncTextures;
  int m_endKind = 0;
  bool m_endWin = false;
  int m_endExperience = 0;
  int m_endCoins = 0;
  int m_endGrade = 0;
  int m_bossAttackCount = 0;
  bool m_holdAttackCount = false;
  engine::Sprite* m_touchMarker = nullptr;
  GameStage m_stage = STAGE_NONE;
  bool m_splitOn = false;
  float m_splitScale = 1;
  int m_splitSide = 0;
  int m_splitFourth = 0;
  GameLoadingLayer* m_loadingLayer = nullptr;
  std::vector<engine::Node*> m_dirtEffects;
  std::vector<engine::Node*> m_bombEffects;
  std::vector<engine::Node*> m_chestEffects;
  std::vector<ObjBoardFlyEffect*> m_goalBoards;  // retained
  std::set<PicObject*> m_lockedPics;
  int m_chestsOpened = 0;
  std::vector<PicObject*> m_cells;
  PictureSet m_pictures;
  std::map<std::string, int> m_tagCounts;
  int m_cellSize = 20;
  engine::Size m_gridSize;
  engine::Size m_worldSize;
  LevelInfo::LevelType m_levelType = 0;
  int m_foundCount = 0;
  std::string m_goalNames[kMaxGoals];
  std::string m_goalCountTexts[kMaxGoals];
  GameFrame* m_gameFrame = nullptr;
  int m_pendingStages = 0;
  int m_currentStage = 0;
  int m_maxStage = 0;
  bool m_initialPlacement = true;
  std::pair<std::string, int> m_goals[kMaxGoals];
  PicObject* m_touchedPic = nullptr;
  int m_wrongTaps = 0;
  engine::Layer* m_overlayLayer = nullptr;
  float m_timeLeft = 0;
  float m_elapsedTime = 0;
  float m_bgClock = 0;
  float m_lastBgTick = 0;
  bool m_markerPulseRunning = false;
  int m_markerPulseCount = 0;
  engine::Point m_markerPosition;
  bool m_goalBoardsOn = false;
  IBgEffect* m_bgEffect = nullptr;
  engine::Node* m_eyeHint = nullptr;
  int m_dirtCount = 0;
  int m_coinsPicked = 0;
  int m_bombsTapped = 0;
  int m_correctPicks = 0;
  int m_dragDistance = 0;
  bool m_tapTracking = false;
  int m_lastBoardX = 0;
  BossEffect* m_boss = nullptr;
  float m_bossTimer = 0;
  float m_initialTime = 0;
  float m_bossSpeedFactor = 1;
  int m_randomBossId = -1;
  bool m_endTalkShown = false;
  bool m_bossTimerRunning = true;
  int m_pauseCount = 0;
  bool m_win = false;
  ScrollLayer* m_scrollLayer = nullptr;
  engine::Node* m_broom = nullptr;
  // The bounds this fill reached, and whether it logged them.
  int m_fillBounds = 0;
  bool m_fillBoundLogged = false;
};

}  // namespace Corvale
