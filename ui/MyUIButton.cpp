/*
 * Builds a button that can treat a finger lifted outside as a release. The create argument reaches
 * init through a static, since init takes no parameters. addReleaseEvent then either leaves the
 * cancel event alone or routes it to onCancel, which calls the stored release handler.
 */
#include "ui/MyUIButton.h"

#include <cstdint>

#include "engine/label/LabelTTF.h"

namespace Corvale {
namespace {

constexpr const char* kTitleFont = "fzmmt";
const engine::Point kPressShift(5, -5);

}  // namespace

bool MyUIButton::m_shouldHaveCancel = false;

MyUIButton* MyUIButton::create(bool haveCancel) {
  // Must be set before the object is made, because init copies it.
  m_shouldHaveCancel = haveCancel;
  return engine::createRef<MyUIButton>();
}

bool MyUIButton::init() {
  if (!UIButton::init()) return false;
  m_haveCancel = m_shouldHaveCancel;
  setTitleFontName(kTitleFont);
  return true;
}

void MyUIButton::addReleaseEvent(engine::Ref* target, engine::WidgetHandler handler) {
  UIButton::addReleaseEvent(target, handler);
  if (m_haveCancel) return;
  m_releaseTarget = target;
  // A second call overwrites this pair, so onCancel calls only the latest handler.
  m_releaseHandler = handler;
  UIButton::addCancelEvent(this, engine::widgetHandler(&MyUIButton::onCancel));
}

void MyUIButton::onCancel(engine::Ref* sender) {
  if (isCancelInterrupted() || m_releaseTarget == nullptr || m_releaseHandler == nullptr) return;
  (m_releaseTarget->*m_releaseHandler)(sender);
}

void MyUIButton::setTextPosition(const engine::Point& position) { getTitleRenderer()->setPosition(position); }

void MyUIButton::setTextRotation(float degrees) { getTitleRenderer()->setRotation(degrees); }

void MyUIButton::setTextColor(int r, int g, int b) {
  setTitleColor(engine::Color3B(uint8_t(r), uint8_t(g), uint8_t(b)));
}

void MyUIButton::onPressStateChangedToNormal() {
  // Subtracts exactly what the pressed callback added, so the two must alternate or the drawing
  // drifts.
  getRenderNode()->setPosition(getRenderNode()->getPosition() - kPressShift);
}

void MyUIButton::onPressStateChangedToPressed() {
  getRenderNode()->setPosition(getRenderNode()->getPosition() + kPressShift);
}

}  // namespace Corvale
