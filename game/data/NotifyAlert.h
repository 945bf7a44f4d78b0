#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

namespace Corvale {

// The banner that slides down from the top edge into the HUD's top frame
// band, rests there for two seconds and slides back out. It then stops and
// stays in its parent, above the screen, until the parent goes.
class NotifyAlert : public engine::Layer {
 public:
  static constexpr float kRestTime = 2.0f;
  static constexpr float kSpeed = 600.0f;  // points a second

  // Autoreleased; the caller adds it to its scene.
  static NotifyAlert* create(const std::string& text);

  using engine::Layer::init;
  virtual bool init(const std::string& text);
  void update(float dt) override;

  void setSpriteFrameScale(float scale);
  void setTitleScale(float scale);

  engine::Sprite* getBackground() const { return m_background; }
  engine::Sprite* getIcon() const { return m_icon; }
  engine::LabelTTF* getTitle() const { return m_title; }
  float getRestedTime() const { return m_restedTime; }
  // The layer's y at which the banner rests.
  static float restingY();

 private:
  engine::Sprite* m_background = nullptr;
  engine::Sprite* m_icon = nullptr;
  engine::LabelTTF* m_title = nullptr;
  float m_restedTime = 0;
};

}  // namespace Corvale
