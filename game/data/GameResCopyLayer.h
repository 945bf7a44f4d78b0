#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class ProgressTimer;
class Scene;
class ZipArchiveReader;
}  // namespace engine

// The daily reward of this run: 3 due, 4 claimed in the current day window.
extern int dailyRewardState;

namespace Corvale {

// The first scene: the front page with its status text and progress bar. It
// copies the resources archive out of the package one chunk a frame unless a
// ready copy exists, then runs the data init one stage a frame, tells the
// host and hands over to the main menu.
class GameResCopyLayer : public engine::Layer {
 public:
  // Bytes copied a frame.
  static constexpr int kCopyChunk = 0x80000;
  // The entry whose presence marks a complete copy.
  static constexpr const char* kReadyEntry = "ParEffect/wrong.png";
  // The status texts: their locale keys, also their English texts.
  static constexpr const char* kCopyText = "First decompress resource,please wait";
  static constexpr const char* kInitText = "Init Game,please wait";

  static engine::Scene* scene();
  static GameResCopyLayer* create();
  // A developer's start: the hand-over opens this result screen in place of
  // the menu, once.
  static void setStartResult(int kind, bool win, int experience, int coins, int grade);

  bool init() override;
  void update(float dt) override;

  // 0 claimed in the current day window, 1 the next day (the streak goes
  // on), 2 the streak is broken; `claimTime` is "%4d:%2d:%2d:%2d:%2d:%2d".
  static int rewardTimeOut(const std::string& claimTime);

  // Stores the int part as the percent and shows the value on the bar.
  void setPercentage(float percent);
  // Runs one initialisation stage.
  void initGameData();
  void releaseTexture() {}

  // Test seams.
  int getState() const { return m_state; }
  int getStage() const { return m_stage; }
  int getPercent() const { return m_percent; }
  std::uint64_t getTotalSize() const { return m_totalSize; }
  bool isCopying() const { return m_copying; }
  engine::ProgressTimer* getProgressBar() const { return m_progressBar; }
  engine::LabelTTF* getLabel() const { return m_label; }

 protected:
  // The archive copy through the package reader; a test fakes the entry here.
  virtual std::uint64_t startArchiveCopy(const std::string& entry);
  // Bytes copied by this step; 0 at the end of the entry (or on a failure).
  virtual int copyArchiveChunk();
  virtual void endArchiveCopy();

 private:
  void buildFrontPage();
  void startCopyUnlessReady();
  void decideDailyReward();
  void copyStep();
  void showInitText();
  void handOver();

  int m_stage = 0;
  // Counted in bytes: a float cannot count past 16 MiB exactly.
  std::uint64_t m_totalSize = 0;
  std::uint64_t m_copied = 0;
  bool m_copying = false;
  engine::LabelTTF* m_label = nullptr;
  engine::ProgressTimer* m_progressBar = nullptr;
  int m_percent = 0;
  int m_state = 0;
  // The package, opened by the file utilities for the whole process.
  engine::ZipArchiveReader* m_packageArchive = nullptr;
  bool m_handedOver = false;
  int m_frames = 0;  // updates so far, for the log
};

}  // namespace Corvale
