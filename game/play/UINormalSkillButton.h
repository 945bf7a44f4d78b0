#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "ui/CVUIMenuItemSingleImage.h"

class CoolDownProgreesTimer;

namespace engine {
class LabelAtlas;
class Sprite;
class Touch;
}  // namespace engine

namespace Corvale {

class GameFrame;
class GameWorld;
class UINormalSkillButton;

// 0 eye, 1 clock, 2 broom, 3 bomb.
enum ItemType { ITEM_EYE = 0, ITEM_TIME = 1, ITEM_CLEAN = 2, ITEM_BOMB = 3 };

// The board that pops up above an item button whose count is 0 and buys the
// item in place: a quick buy that uses it at once (a HUD listener, a world and
// "FastBuy" 1), a purchase on a shared two-player device (a listener, "FastBuy"
// 0), else a shop purchase of one item.
class UIBuyBoardItem : public engine::Node, public engine::TouchDelegate {
 public:
  using Handler = void (GameFrame::*)(int);

  static UIBuyBoardItem* create(int type, UINormalSkillButton* button, GameWorld* world);
  bool init(int type, UINormalSkillButton* button, GameWorld* world);
  void setListener(GameFrame* listener, Handler handler) {
    m_listener = listener;
    m_handler = handler;
  }
  GameFrame* getListener() const { return m_listener; }
  // trunc(FAST_BUY_COIN_K x the base price); 0 for an unknown type.
  static int priceOf(int type);

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void endBoard(float dt);
  engine::Sprite* getBoard() const { return m_board; }

 private:
  void close();

  UINormalSkillButton* m_button = nullptr;
  GameFrame* m_listener = nullptr;
  Handler m_handler = nullptr;
  engine::Sprite* m_board = nullptr;
  int m_type = 0;
  GameWorld* m_world = nullptr;
};

// An item button with its count, its cool-down cover and its buy board.
class UINormalSkillButton : public CVUIMenuItemSingleImage {
 public:
  // The item kinds by the button's own name for them.
  using ItemType = Corvale::ItemType;

  template <class T, class A>
  static UINormalSkillButton* create(int type, T* target, void (T::*handler)(A*), GameFrame* listener,
                                     int count, float coolDown, GameWorld* world) {
    UINormalSkillButton* button = new UINormalSkillButton();
    if (!button->initButton(type, listener, count, coolDown, world)) {
      button->release();
      return nullptr;
    }
    button->setTarget(target, handler);
    button->autorelease();
    return button;
  }
  ~UINormalSkillButton() override;

  void setSkillNumber(int n);
  int getSkillNumber() const { return m_count; }
  void setMaxTime(float seconds) { m_coolDownLength = seconds; }
  float getMaxTime() const { return m_coolDownLength; }
  float getCoolDownLeft() const { return m_coolDownLeft; }
  int getItemType() const { return m_itemType; }
  UIBuyBoardItem* getBuyBoard() const { return m_buyBoard; }
  CoolDownProgreesTimer* getCoolDown() const { return m_coolDown; }
  engine::LabelAtlas* getCountLabel() const { return m_countLabel; }

  virtual void onClick();
  void update(float dt) override;
  void activate() override;
  void selected() override;
  void unselected() override;

 private:
  bool initButton(int type, GameFrame* listener, int count, float coolDown, GameWorld* world);

  UIBuyBoardItem* m_buyBoard = nullptr;
  int m_itemType = 0;
  int m_count = 0;
  float m_coolDownLength = 0;
  float m_coolDownLeft = 0;
  engine::LabelAtlas* m_countLabel = nullptr;
  CoolDownProgreesTimer* m_coolDown = nullptr;
};

}  // namespace Corvale
