/*
 * Keeps a row of sprites in which the first is the head and the rest trail it. Both constructors
 * pass build a way to make one sprite, and build creates, scales, fades and attaches them all at
 * the same point. Moving the head leaves the tail where it is until update places it again from
 * the head, direction and spacing. start, pause and resume only set a flag, which update does not
 * read.
 */
#include "ui/SpriteWithTailHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"

namespace {

// The tail's opacity falls from this towards 0 along its sprites.
constexpr int kTailOpacity = 80;

}  // namespace

SpriteWithTailHelper::SpriteWithTailHelper(engine::Node* parent, const std::string& picture, int count,
                                           const engine::Point& position, const engine::Point& direction,
                                           float spacing)
    : m_parent(parent), m_spacing(spacing), m_direction(direction) {
  build(count, position, [&] { return engine::Sprite::create(picture); });
}

SpriteWithTailHelper::SpriteWithTailHelper(engine::Node* parent, engine::SpriteFrame* frame, int count,
                                           const engine::Point& position, const engine::Point& direction,
                                           float spacing)
    : m_parent(parent), m_spacing(spacing), m_direction(direction) {
  build(count, position, [&] { return engine::Sprite::createWithSpriteFrame(frame); });
}

template <class MakeSprite>
void SpriteWithTailHelper::build(int count, const engine::Point& position, MakeSprite make) {
  m_count = std::max(count, 1);
  // Against the 1024 x 682 screen the art was drawn for.
  const engine::Size screen = engine::Director::getInstance()->getWinSize();
  // The smaller ratio keeps the art's proportions: a 512 x 682 window gives 0.5 and 1, so 0.5 is
  // used.
  m_baseScale = std::min(screen.width / 1024, screen.height / 682);
  for (int i = 0; i < m_count; ++i) {
    engine::Sprite* sprite = make();
    // An empty sprite stands in for a failed one, so the list has no null entries and index i
    // still matches the place in the tail.
    if (sprite == nullptr) sprite = engine::Sprite::create();
    sprite->setScale(m_baseScale);
    // (1 - i / N) x 80, in whole numbers so that 5 sprites give 64, 48, 32, 16.
    sprite->setOpacity(i == 0 ? 255 : static_cast<uint8_t>((m_count - i) * kTailOpacity / m_count));
    sprite->setPosition(position);
    sprite->setTag(i);
    // This reference keeps the pointers in m_sprites valid even if the parent drops its children
    // first; the destructor gives it back.
    sprite->retain();
    // Earlier sprites get the higher order, so the head is drawn over its tail.
    if (m_parent) m_parent->addChild(sprite, m_count - i);
    m_sprites.push_back(sprite);
  }
}

SpriteWithTailHelper::~SpriteWithTailHelper() {
  for (engine::Sprite* sprite : m_sprites) {
    sprite->removeFromParentAndCleanup(true);
    sprite->release();
  }
}

void SpriteWithTailHelper::setSpriteArrayPosition(const engine::Point& position) {
  m_sprites.front()->setPosition(position);
}

engine::Point SpriteWithTailHelper::getPosition() const { return m_sprites.front()->getPosition(); }

void SpriteWithTailHelper::setScale(float k) {
  for (engine::Sprite* sprite : m_sprites) sprite->setScale(m_baseScale * k);
}

void SpriteWithTailHelper::setVisible(bool visible) {
  for (engine::Sprite* sprite : m_sprites) sprite->setVisible(visible);
}

void SpriteWithTailHelper::update(float) {
  const engine::Point head = getPosition();
  for (size_t i = 1; i < m_sprites.size(); ++i) {
    // With the head at (100, 100), direction (1, 0.5) and spacing 10, sprite 2 lands at (80, 90).
    m_sprites[i]->setPosition(head - m_direction * (static_cast<float>(i) * m_spacing));
  }
}

engine::Point SpriteWithTailHelper::computeDir(const engine::Point& a, const engine::Point& b) {
  // For points that differ in x, the x part becomes 1 or -1, so spacing counts horizontal
  // distance: (0, 0) to (4, -8) gives (1, -2).
  return (b - a) / std::fabs(b.x - a.x);
}
