#pragma once

#include <cstdint>

#include "desktop/RunnerApp.h"

namespace desktop {

// The stand-in for the game until the director is wired in: it clears each
// frame to one colour and logs the lifecycle.
class ClearFrameApp : public RunnerApp {
 public:
  // The clear colour, RGBA bytes.
  static constexpr uint8_t kColor[4] = {24, 32, 56, 255};

  void launch(const LaunchInfo& info) override;
  void resize(const FrameSize& size) override { m_size = size; }
  FrameSize designSize() const override { return {568, 320}; }
  void frame(double dt) override;
  void touchBegan(int id, float x, float y) override;
  void touchMoved(int, float, float) override {}
  void touchEnded(int id, float x, float y) override;
  void touchCancelled(int id, float x, float y) override;
  void backKey() override;
  void enterBackground() override;
  void enterForeground() override;
  void quit() override;

 private:
  FrameSize m_size;
  bool m_hasGl = false;
  long long m_frames = 0;
};

}  // namespace desktop
