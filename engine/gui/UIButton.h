#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/gui/UIWidget.h"

namespace engine {

class LabelTTF;
class Sprite;

// A push button: normal, pressed and disabled pictures and a title, all on
// one render node. The hit area and the content size are the normal
// picture's. Without a pressed (or disabled) picture the normal one stays in
// that state. A subclass may move the render node in its press hooks: the
// hooks alternate, so its moves cancel out.
class UIButton : public UIWidget {
 public:
  static UIButton* create() { return createRef<UIButton>(); }
  bool init() override;

  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    TextureResType type = TextureResType::Local);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);

  void setTitleText(const std::string& text);
  const std::string& getTitleText() const;
  void setTitleColor(const Color3B& color);
  const Color3B& getTitleColor() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  void setTitleFontName(const std::string& name);
  const std::string& getTitleFontName() const;
  // Its position and rotation are the title's own (in the button's space).
  LabelTTF* getTitleRenderer() const { return m_title; }

  // Carries the pictures and the title; at (0, 0) in the button, anchor (0, 0).
  Node* getRenderNode() const { return m_renderNode; }
  Sprite* getNormalRenderer() const { return m_normal; }
  Sprite* getPressedRenderer() const { return m_pressed; }
  Sprite* getDisabledRenderer() const { return m_disabled; }
  bool hasPressedPicture() const { return m_hasPressed; }

  void setFlipX(bool flip) override;
  void setFlipY(bool flip) override;

 protected:
  void onPressStateChangedToNormal() override;
  void onPressStateChangedToPressed() override;
  void onPressStateChangedToDisabled() override;
  void onBrightRestored() override;

 private:
  void showPicture(Sprite* shown);
  void showPictureOfState();
  void layOutPictures();

  Node* m_renderNode = nullptr;
  Sprite* m_normal = nullptr;
  Sprite* m_pressed = nullptr;
  Sprite* m_disabled = nullptr;
  LabelTTF* m_title = nullptr;
  bool m_hasPressed = false;
  bool m_hasDisabled = false;
};

}  // namespace engine
