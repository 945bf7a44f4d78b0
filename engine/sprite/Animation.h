#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

// Frames shown one after the other, `delayPerUnit` seconds each, `loops`
// times; with the restore flag the sprite shows its first picture again at
// the end. Retains its frames.
class Animation : public Ref {
 public:
  static constexpr float kDefaultDelay = 1.0f / 24;

  static Animation* create() { return createRef<Animation>(); }
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                           float delayPerUnit = kDefaultDelay, unsigned loops = 1);

  bool init() { return true; }
  bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);
  ~Animation() override;

  // A null frame is logged and skipped.
  void addSpriteFrame(SpriteFrame* frame);
  // A rectangle-less frame of the whole picture through the texture cache.
  void addSpriteFrameWithFileName(const std::string& file);
  const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }

  void setDelayPerUnit(float delay) { m_delay = delay; }
  float getDelayPerUnit() const { return m_delay; }
  void setLoops(unsigned loops) { m_loops = loops; }
  unsigned getLoops() const { return m_loops; }
  void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
  bool getRestoreOriginalFrame() const { return m_restore; }
  // frames x delay x loops.
  float getDuration() const { return float(m_frames.size()) * m_delay * float(m_loops); }

 private:
  std::vector<SpriteFrame*> m_frames;
  float m_delay = kDefaultDelay;
  unsigned m_loops = 1;
  bool m_restore = false;
};

}  // namespace engine
