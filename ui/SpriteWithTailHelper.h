#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine

// A head sprite with N - 1 fading tail sprites, all children of `parent`,
// that its owner keeps in line by calling update each frame while it moves
// the head. Owned by the code that makes it; it takes its sprites off the
// parent when destroyed.
class SpriteWithTailHelper {
 public:
  // A count below 1 still makes the head.
  SpriteWithTailHelper(engine::Node* parent, const std::string& picture, int count,
                       const engine::Point& position, const engine::Point& direction, float spacing);
  SpriteWithTailHelper(engine::Node* parent, engine::SpriteFrame* frame, int count,
                       const engine::Point& position, const engine::Point& direction, float spacing);
  virtual ~SpriteWithTailHelper();
  SpriteWithTailHelper(const SpriteWithTailHelper&) = delete;
  SpriteWithTailHelper& operator=(const SpriteWithTailHelper&) = delete;

  void start() { m_running = true; }
  void resume() { m_running = true; }
  void pause() { m_running = false; }
  bool isRunning() const { return m_running; }

  void setSpriteArrayPosition(const engine::Point& position);
  engine::Point getPosition() const;
  void setDir(const engine::Point& direction) { m_direction = direction; }
  // Every sprite at the base scale times k.
  void setScale(float k);
  void setVisible(bool visible);
  // Lines the tail up behind the head.
  virtual void update(float dt);
  // (b - a) / |b.x - a.x|.
  static engine::Point computeDir(const engine::Point& a, const engine::Point& b);

  const std::vector<engine::Sprite*>& getSprites() const { return m_sprites; }
  float getBaseScale() const { return m_baseScale; }

 private:
  template <class MakeSprite>
  void build(int count, const engine::Point& position, MakeSprite make);

  engine::Node* m_parent;
  int m_count = 0;
  std::vector<engine::Sprite*> m_sprites;  // retained; the head first
  float m_baseScale = 1;
  float m_spacing;
  bool m_running = false;
  engine::Point m_direction;
};
