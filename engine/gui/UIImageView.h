#pragma once

#include <string>

#include "engine/gui/UIWidget.h"

namespace engine {

class Sprite;

// A picture as a widget; its content size is the picture's.
class UIImageView : public UIWidget {
 public:
  static UIImageView* create() { return createRef<UIImageView>(); }
  bool init() override;

  // Swaps the picture (a file or a cached frame).
  void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
  const std::string& getTextureName() const { return m_textureName; }

  void setFlipX(bool flip) override;
  void setFlipY(bool flip) override;

  Sprite* getImageRenderer() const { return m_renderer; }

 private:
  Sprite* m_renderer = nullptr;
  std::string m_textureName;
};

}  // namespace engine
