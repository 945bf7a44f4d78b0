#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class SpriteFrame;

// Shows the animation's frames on a sprite target: at fraction t, frame
// floor(t x frames x loops) mod frames. It ends on the last frame, or with the
// restore flag on the picture the sprite showed at the start. A target that is
// not a sprite is logged and left alone.
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation) { return createRef<Animate>(animation); }
  bool init(Animation* animation);
  ~Animate() override;

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Action* copyWithZone() override { return create(m_animation); }

  Animation* getAnimation() const { return m_animation; }

 private:
  Animation* m_animation = nullptr;
  SpriteFrame* m_originalFrame = nullptr;
  int m_shown = -1;
};

// Instant: sets the sprite target's x flip.
class FlipX : public ActionInstant {
 public:
  static FlipX* create(bool flip) { return createRef<FlipX>(flip); }
  bool init(bool flip) {
    m_flip = flip;
    return true;
  }
  void update(float t) override;
  Action* copyWithZone() override { return create(m_flip); }

 private:
  bool m_flip = false;
};

}  // namespace engine
