/*
 * Runs an item button that cools down after a use and, once its count is 0, pops up a small board
 * to buy from. onClick decides: it refuses during the cool-down, fires the menu handler while
 * items are left, and otherwise shows the board. The board takes touches while it is in the scene;
 * its onTouchBegan picks the way of buying, and a short delayed close detaches it. The button
 * keeps its own reference, so the same board can be shown again. The cool-down runs down only
 * through update.
 */
#include "game/play/UINormalSkillButton.h"

#include <cstdio>

#include "engine/actions/ScaleActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "framework/AudioEngine.h"
#include "framework/ScreenProfile.h"
#include "game/data/PlayerRecord.h"
#include "game/modes/DoubleGameFrame.h"
#include "game/play/GameFrame.h"
#include "game/play/GameWorld.h"
#include "platform/AnalyticsKit.h"
#include "ui/CoolDownProgreesTimer.h"
#include "ui/GameAssistant.h"
#include "ui/ScaleLabelTTFHelper.h"

namespace Corvale {

namespace {

constexpr int kSoundRefused = 508;
constexpr int kSoundReady = 528;
constexpr int kSoundBoard = 700;
constexpr const char* kDigits = "UI/labelatlas_1.png";
constexpr float kBoardCloseDelay = 0.02f;

struct ItemArt {
  const char* button;
  const char* boardIcon;
  int basePrice;
};
// Indexed by item type, so the order must follow ItemType, and the bound of 4 in validType must
// match the number of rows.
constexpr ItemArt kItems[] = {
    {"UI/p8/eye.png", "UI/p8/Pic_Casino_Icon17.png", 200},
    {"UI/p8/clock.png", "UI/p8/Pic_Casino_Icon15.png", 300},
    {"UI/p8/clean.png", "UI/p8/Pic_Casino_Icon13.png", 100},
    {"UI/p8/bomb.png", "UI/p8/Pic_Casino_Icon19.png", 80},
};
bool validType(int type) { return type >= 0 && type < 4; }

// The parameter is read as a leading number, so "1" turns this on, while "2", "abc" and an unset
// value leave it off.
bool fastBuyOn() { return AnalyticsKit::getConfigInt("FastBuy", 0) == 1; }

// The atlas is cut into cells of 75 by 94 starting at the character 0, so a character's distance
// from '0' picks its cell: '3' takes cell 3 and ';' cell 11.
engine::LabelAtlas* digits(const std::string& text) {
  return engine::LabelAtlas::create(text, kDigits, 75, 94, U'0');
}

}  // namespace

// --- the buy board

UIBuyBoardItem* UIBuyBoardItem::create(int type, UINormalSkillButton* button, GameWorld* world) {
  return engine::createRef<UIBuyBoardItem>(type, button, world);
}

int UIBuyBoardItem::priceOf(int type) {
  // The range check comes first because the type is used directly as an index into the table.
  return validType(type) ? static_cast<int>(FAST_BUY_COIN_K * kItems[type].basePrice) : 0;
}

bool UIBuyBoardItem::init(int type, UINormalSkillButton* button, GameWorld* world) {
  if (!engine::Node::init()) return false;
  if (!validType(type)) {
    ENGINE_LOG_WARNING("UIBuyBoardItem: no board for item type %d", type);
    return false;
  }
  m_type = type;
  m_button = button;
  m_world = world;
  m_board = engine::Sprite::create("UI/p32/buyBoard.png");
  if (m_board == nullptr) return false;
  addChild(m_board);
  // The layout works in fractions of the board's scaled size. A board of 200 by 160 puts this node
  // at (100, 160), the icon at (50, 120) and the price at (100, 50).
  const engine::Size board = m_board->getContentSize();
  const float w = board.width * m_board->getScaleX();
  const float h = board.height * m_board->getScaleY();
  setPosition(w / 2, h);

  engine::Sprite* icon = engine::Sprite::create(kItems[type].boardIcon);
  const engine::Point iconPos(w / 4, h * 3 / 4);
  if (icon != nullptr) {
    icon->setScale(artScale);
    icon->setPosition(iconPos);
    m_board->addChild(icon);
  }
  if (engine::LabelAtlas* quantity = digits(";1")) {
    quantity->setScale(0.7f * artScale);
    // The quantity starts at the icon's right edge. If the icon failed to load, the half width is
    // 0 and the quantity starts where the icon's centre would be.
    const float iconHalf = icon != nullptr ? icon->getContentSize().width * icon->getScaleX() / 2 : 0;
    const float labelHalf = quantity->getContentSize().height * quantity->getScaleY() / 2;
    quantity->setPosition(iconPos.x + iconHalf, iconPos.y - labelHalf);
    m_board->addChild(quantity);
  }
  char price[16];
  std::snprintf(price, sizeof price, "%d", priceOf(type));
  if (engine::LabelTTF* label = ScaleLabelTTFHelper::create(price, "fzmmt", 18)) {
    label->setColor(engine::Color3B(0, 0, 0));
    label->setPosition(w / 2, h * 5 / 16);
    m_board->addChild(label);
  }
  return true;
}

void UIBuyBoardItem::onEnter() {
  engine::Node::onEnter();
  // Registered only while the board is in the scene; onExit must undo this, or the dispatcher
  // would keep a pointer to a board that has gone.
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, -1, true);
}

void UIBuyBoardItem::onExit() {
  // The dispatcher does not retain its listeners.
  if (engine::Director* director = engine::Director::getInstance())
    if (engine::TouchDispatcher* touches = director->getTouchDispatcher()) touches->removeDelegate(this);
  engine::Node::onExit();
}

// The delay moves the removal out of onTouchBegan: endBoard takes the board off its parent, which
// leads to onExit and removes the very listener that is being called.
void UIBuyBoardItem::close() {
  // Pending already, the close is renewed rather than doubled.
  scheduleOnce(&UIBuyBoardItem::endBoard, kBoardCloseDelay);
}

bool UIBuyBoardItem::onTouchBegan(engine::Touch* touch) {
  if (!isVisible() || getParent() == nullptr) return false;
  // A press outside the board only dismisses it; returning false leaves the touch unclaimed.
  if (!isPointInSprite(touch->getLocation(), m_board)) {
    close();
    return false;
  }
  AudioEngine::playSound(kSoundBoard);
  // Relies on the record types running on from RECORD_EYE in the same order as the item types.
  const RecordType kind = static_cast<RecordType>(RECORD_EYE + m_type);
  const bool fastBuy = fastBuyOn();
  // The handler is called without a check of its own, so a listener must be set together with a
  // handler, as initButton does. When the item can be used but not bought, nothing is called and
  // the board just closes.
  if (m_listener != nullptr && m_world != nullptr && fastBuy) {
    // Asked first: a use the world would refuse must not cost coins.
    if (m_listener->canUseSkillItem(m_type)) {
      if (PlayerRecord::isAvalible() && PlayerRecord::getInstance().canBuyItem(kind, 1))
        (m_listener->*m_handler)(m_type);
    } else {
      m_listener->refuseSkillItem(m_type);
    }
  } else if (m_listener != nullptr && m_world != nullptr) {
    (m_listener->*m_handler)(m_type);
  } else if (PlayerRecord::isAvalible()) {
    PlayerRecord::getInstance().buyItem(kind, 1);
  }
  close();
  return true;
}

// Without cleanup, and with the button's reference still held, the node stays usable for the next
// onClick, which adds it again and makes it visible.
void UIBuyBoardItem::endBoard(float) {
  setVisible(false);
  removeFromParentAndCleanup(false);
}

// --- the item button

UINormalSkillButton::~UINormalSkillButton() {
  if (m_buyBoard != nullptr) m_buyBoard->release();
}

bool UINormalSkillButton::initButton(int type, GameFrame* listener, int count, float coolDown,
                                     GameWorld* world) {
  if (!validType(type)) {
    ENGINE_LOG_WARNING("UINormalSkillButton: no button for item type %d", type);
    return false;
  }
  m_itemType = type;
  engine::Sprite* picture = engine::Sprite::create(kItems[type].button);
  if (picture == nullptr) return false;

  CoolDownProgreesTimer* cover = CoolDownProgreesTimer::create(engine::Sprite::create("UI/p32/cd.png"));
  if (cover != nullptr) {
    cover->setType(engine::ProgressTimer::Type::Bar);
    cover->setMidpoint(engine::Point(1, 1));
    cover->setBarChangeRate(engine::Point(0, 1));
    // 100 stands for ready and 0 for just used, the same scale that onClick and update write.
    cover->setPercentage(100);
    const engine::Size size = cover->getContentSize();
    cover->setPosition(size.width * cover->getScaleX() / 2 + 2, size.height * cover->getScaleY() / 2);
    picture->addChild(cover, 3);
  }
  // Not retained: the cover, like the count label below, lives as a child of the picture.
  m_coolDown = cover;

  m_count = count;
  m_coolDownLength = coolDown;
  // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes suffice.
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  m_countLabel = digits(text);
  if (m_countLabel != nullptr) {
    m_countLabel->setAnchorPoint(engine::Point(0, 0.5f));
    m_countLabel->setScale(artScale);
    m_countLabel->setPosition(picture->getContentSize().width * picture->getScaleX(),
                              m_countLabel->getContentSize().height * m_countLabel->getScaleY() / 2);
    picture->addChild(m_countLabel);
  }
  m_coolDownLeft = 0;

  m_buyBoard = UIBuyBoardItem::create(type, this, world);
  if (m_buyBoard != nullptr) {
    if (world != nullptr && listener != nullptr) {
      // Quick buy takes precedence over the shared-device purchase. If neither applies, the board
      // keeps no listener and buys through the player record.
      if (fastBuyOn()) {
        m_buyBoard->setListener(listener, &GameFrame::onSkillItemClick);
      } else if (world->isDoublePlayOneDevice()) {
        // The member pointer is cast from the derived class to the base one, which is valid only
        // when called on an object that really is a DoubleGameFrame; the dynamic_cast proves that
        // first.
        if (auto* shared = dynamic_cast<DoubleGameFrame*>(listener))
          m_buyBoard->setListener(shared, static_cast<UIBuyBoardItem::Handler>(&DoubleGameFrame::buyItem));
        else
          ENGINE_LOG_WARNING("UINormalSkillButton: a shared device's board needs the two-player HUD");
      }
    }
    // This reference keeps the board alive while it is off the scene. The destructor releases it,
    // also when the initialisation below fails and create drops the button.
    m_buyBoard->retain();
    m_buyBoard->setVisible(false);
  }
  return initWithPicture(picture, "", false, "fzmmt", 20, engine::Point(2, -2));
}

// The count is stored even without a label, since onClick goes by the number and not by the text.
void UINormalSkillButton::setSkillNumber(int n) {
  m_count = n;
  if (m_countLabel == nullptr) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  m_countLabel->setString(text);
}

void UINormalSkillButton::activate() { onClick(); }

void UINormalSkillButton::onClick() {
  if (!getCanTouch()) return;
  // The cool-down is tested before the count, so the board does not open during it either, even if
  // the last item has just been used.
  if (m_coolDownLeft > 0) {
    AudioEngine::playSound(kSoundRefused);
    return;
  }
  if (m_count > 0) {
    // The handler may drop the last outside reference to this button, and members are still
    // written after it returns.
    engine::RefGuard keep(this);
    // The base version must be named: this class's own activate leads back to onClick and would
    // recurse. The count is not lowered here; that is left to setSkillNumber.
    engine::MenuItemSprite::activate();
    // The handler may change the length; a refused use still cools down.
    m_coolDownLeft = m_coolDownLength;
    if (m_coolDown != nullptr && m_coolDownLeft > 0) m_coolDown->setPercentage(0);
    return;
  }
  if (m_buyBoard == nullptr) return;
  // A board that is already up is not added a second time; it only replays its pop-up.
  if (m_buyBoard->getParent() == nullptr) {
    addChild(m_buyBoard, 5);
    m_buyBoard->setVisible(true);
  }
  // Ends a pop-up still in progress, so that two scalings do not run on the board at once.
  m_buyBoard->stopAllActions();
  m_buyBoard->setScale(0.1f);
  m_buyBoard->runAction(engine::ScaleTo::create(0.25f, 1));
}

void UINormalSkillButton::update(float dt) {
  if (m_coolDownLeft <= 0) return;
  m_coolDownLeft -= dt;
  // The step that reaches zero ends the cool-down exactly once: the time is set to 0, so the ready
  // sound is not repeated in later frames.
  if (m_coolDownLeft <= 0) {
    m_coolDownLeft = 0;
    if (m_coolDown != nullptr) m_coolDown->setPercentage(100);
    AudioEngine::playSound(kSoundReady);
    return;
  }
  // With a length of 10 and 2.5 seconds left the cover shows 75. The length is tested because
  // setMaxTime may set it to 0 during a cool-down, which would divide by zero.
  if (m_coolDown != nullptr && m_coolDownLength > 0)
    m_coolDown->setPercentage(100 - m_coolDownLeft / m_coolDownLength * 100);
}

// The picture is moved relative to where it stands, and unselected takes the same offset off
// again, so the two calls must alternate or the picture drifts.
void UINormalSkillButton::selected() {
  if (!getCanTouch()) return;
  engine::MenuItemSprite::selected();
  if (engine::Node* picture = getNormalImage())
    picture->setPosition(picture->getPosition() + getPressOffset());
}

void UINormalSkillButton::unselected() {
  if (!getCanTouch()) return;
  engine::MenuItemSprite::unselected();
  if (engine::Node* picture = getNormalImage())
    picture->setPosition(picture->getPosition() - getPressOffset());
}

}  // namespace Corvale
