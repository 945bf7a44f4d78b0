#pragma once

#include <string>

#include "engine/sprite/Sprite.h"

namespace Pim {

// A sprite that can draw itself in greyscale (0.299 r + 0.587 g + 0.114 b,
// alpha kept), with its own shader program. The program ignores the vertex
// colour, so neither tint nor opacity shows on this sprite.
class BWSprite : public engine::Sprite {
 public:
  // From a picture file; null on failure.
  static BWSprite* create(const std::string& file);

  ~BWSprite() override;

  bool initWithTexture(engine::Texture* texture, const engine::Rect& rect) override;
  bool initWithSpriteFrame(engine::SpriteFrame* frame) override;
  using engine::Sprite::initWithTexture;

  // Takes effect at the next draw.
  void setIsGray(bool gray) { m_isGray = gray; }
  bool isGray() const { return m_isGray; }

  void draw() override;

 private:
  // The grey-capable program becomes the sprite's; without it (a shader the
  // driver refuses, logged) the sprite draws as a plain one.
  void initShader();

  bool m_isGray = false;
  engine::GLProgram* m_grayProgram = nullptr;  // held as the sprite's program
  int m_grayLocation = -1;
};

}  // namespace Pim
