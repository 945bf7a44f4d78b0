/*
 * Two actions that work on a sprite: one steps it through an animation's frames over time, the
 * other sets its x flip in a single update. The stepping action notes the sprite's picture at the
 * start if the animation asks for it, and stop() puts that picture back. Both find the sprite by a
 * dynamic cast, so a node of another class is left as it is.
 */
#include "engine/sprite/SpriteActions.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {
namespace {

Sprite* spriteTarget(Node* target, const char* action) {
  auto* sprite = dynamic_cast<Sprite*>(target);
  if (target != nullptr && sprite == nullptr) ENGINE_LOG_WARNING("%s: the target is not a sprite", action);
  return sprite;
}

}  // namespace

bool Animate::init(Animation* animation) {
  if (animation == nullptr) {
    ENGINE_LOG_ERROR("Animate: no animation");
    return false;
  }
  animation->retain();
  m_animation = animation;
  return initWithDuration(animation->getDuration());
}

Animate::~Animate() {
  if (m_animation) m_animation->release();
  if (m_originalFrame) m_originalFrame->release();
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // A second start without a new object drops the frame kept from the earlier run.
  if (m_originalFrame) m_originalFrame->release();
  m_originalFrame = nullptr;
  // No frame has index -1, so the first update sets a picture even when that is frame 0.
  m_shown = -1;
  Sprite* sprite = spriteTarget(target, "Animate");
  if (sprite && m_animation->getRestoreOriginalFrame()) {
    m_originalFrame = sprite->displayFrame();
    if (m_originalFrame) m_originalFrame->retain();
  }
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(m_target);
  const auto& frames = m_animation->getFrames();
  // An empty list must leave here: count would be 0 and the remainder below undefined.
  if (sprite == nullptr || frames.empty()) return;
  const int count = int(frames.size());
  // With 4 frames and 2 loops there are 8 units: t = 0.6 gives 4.8, and 4 mod 4 is frame 0 of the
  // second loop. At t = 1 the remainder would also give frame 0, so the end is handled apart.
  const float units = float(count) * float(m_animation->getLoops());
  // The small bias keeps a step that lands on a frame's start (0.25 / 0.75 x 3)
  // from falling back to the frame before it through rounding.
  int index = t >= 1 ? count - 1 : int(std::floor(t * units + 1e-4f)) % count;
  // A t below 0 gives a negative remainder, which would index outside the list.
  if (index < 0) index = 0;
  if (index != m_shown) {
    sprite->setDisplayFrame(frames[size_t(index)]);
    m_shown = index;
  }
}

void Animate::stop() {
  auto* sprite = dynamic_cast<Sprite*>(m_target);
  if (sprite && m_originalFrame) sprite->setDisplayFrame(m_originalFrame);
  ActionInterval::stop();
}

void FlipX::update(float) {
  if (Sprite* sprite = spriteTarget(m_target, "FlipX")) sprite->setFlipX(m_flip);
}

}  // namespace engine
