#pragma once

#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgram;
class Sprite;

// Shows part of a sprite: a radial sweep or a bar, by percentage (0-100).
// Alpha points are in the sprite's unit square, (0, 0) lower left; vertex
// data carries positions in the timer's space (its content size is the
// sprite's) with the sprite's texture coordinates and colour. Anchor
// (0.5, 0.5), program "ShaderPositionTextureColor".
//
// Bar: with a = percentage / 100 and per axis e = (1 - rate) + rate * a, the
// sprite shows from m * (1 - e) to m * (1 - e) + e on that axis (m: the
// midpoint's coordinate); one strip of 4. Reversed: the rest of the sprite
// along x, two strips (vertices 0-3 and 4-7).
// Radial: the shown sector starts at the top-middle point (midpoint x, 1) and
// turns clockwise by 2 pi a about the midpoint (counter-clockwise reversed);
// one fan of the midpoint, the top-middle point, the square's corners passed
// and the point where the sector's edge leaves the square.
class ProgressTimer : public Node {
 public:
  enum class Type { Radial, Bar };

  // Null (logged) for a null sprite.
  static ProgressTimer* create(Sprite* sprite);
  ProgressTimer();
  ~ProgressTimer() override;
  bool initWithSprite(Sprite* sprite);

  // Clamped to 0-100; the same value changes nothing.
  void setPercentage(float percentage);
  float getPercentage() const { return m_percentage; }
  void setType(Type type);
  Type getType() const { return m_type; }
  // Clamped to the unit square.
  void setMidpoint(const Point& midpoint);
  const Point& getMidpoint() const { return m_midpoint; }
  // Per axis 0 (the axis does not change) to 1 (it follows the percentage).
  void setBarChangeRate(const Point& rate);
  const Point& getBarChangeRate() const { return m_barChangeRate; }
  void setReverseProgress(bool reverse);
  bool isReverseDirection() const { return m_reverse; }
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return m_sprite; }

  const std::vector<Vertex>& getVertexData() const { return m_vertexData; }
  int getVertexDataCount() const { return static_cast<int>(m_vertexData.size()); }

  void updateDisplayedColor(const Color3B& parentColor) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;
  void draw() override;

 protected:
  // The texture coordinate and the position (timer space) of an alpha point,
  // through the sprite's rectangle and flips.
  Point textureCoordFromAlphaPoint(const Point& alpha) const;
  Point vertexFromAlphaPoint(const Point& alpha) const;
  // A vertex of an alpha point in the sprite's colour.
  Vertex vertexAt(const Point& alpha) const;
  // The sprite's colour and opacity (with the timer's) on every vertex.
  void updateColor();
  virtual void updateProgress();
  void updateRadial();
  void updateBar();

  // A subclass with its own geometry (the game's cool-down timer) works on
  // these directly.
  std::vector<Vertex> m_vertexData;
  Type m_type = Type::Radial;
  float m_percentage = 0;
  Point m_midpoint{0.5f, 0.5f};
  Point m_barChangeRate{1, 1};
  bool m_reverse = false;
  Sprite* m_sprite = nullptr;

 private:
  GLProgram* m_program = nullptr;
};

}  // namespace engine
