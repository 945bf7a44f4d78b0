#pragma once

#include <string>

#include "engine/menu/MenuItem.h"

namespace engine {

class SpriteFrame;

// A menu item drawn by up to three image nodes (normal, selected, disabled),
// children at (0, 0) with anchor (0, 0); its content size is the normal
// image's ((0, 0) without one: a picture-less item hits nothing). Selection swaps the normal and selected
// images; the disabled image is shown only by setEnabled(false), and selection never touches it, so a
// subclass may show it by hand as an overlay. Colour and opacity set on the
// item go to every image.
class MenuItemSprite : public MenuItem {
 public:
  // Any image may be null.
  static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr);
  template <class T, class A>
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, T* target,
                                void (T::*handler)(A*)) {
    MenuItemSprite* item = create(normal, selected, disabled);
    if (item) item->setTarget(target, handler);
    return item;
  }
  template <class T, class A>
  static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (T::*handler)(A*)) {
    return create(normal, selected, nullptr, target, handler);
  }

  // Pictures from files; empty names give no image.
  static MenuItemSprite* createWithFiles(const std::string& normal, const std::string& selected = "",
                                         const std::string& disabled = "");
  // Pictures from sprite frames (null gives no image).
  static MenuItemSprite* createWithFrames(SpriteFrame* normal, SpriteFrame* selected = nullptr,
                                          SpriteFrame* disabled = nullptr);

  bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Handler handler = nullptr);
  template <class T, class A>
  bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, T* target, void (T::*handler)(A*)) {
    if (!initWithNormalSprite(normal, selected, disabled)) return false;
    setTarget(target, handler);
    return true;
  }

  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return m_normal; }
  Node* getSelectedImage() const { return m_selectedImage; }
  Node* getDisabledImage() const { return m_disabled; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

  void setColor(const Color3B& color) override;
  void setOpacity(uint8_t opacity) override;

 private:
  // Replaces one image slot: the old child goes, the new one comes in at (0, 0).
  void replaceImage(Node*& slot, Node* image);
  void updateImagesVisibility();

  Node* m_normal = nullptr;
  Node* m_selectedImage = nullptr;
  Node* m_disabled = nullptr;
};

}  // namespace engine
