/*
 * Plays the change between two scenes as a scene of its own, holding references to both while it
 * draws them. It enters the new scene along with itself, counts time in update(), and finally
 * passes the new scene to the Director. From then on m_handedOver stops onExit() and cleanup()
 * from shutting down the scene that is now running.
 */
#include "engine/scene/TransitionProgress.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

template <class T>
T* createTransition(float duration, Scene* scene) {
  T* transition = createRef<T>();
  if (transition && !transition->initWithDuration(duration, scene)) return nullptr;  // the pool frees it
  return transition;
}

}  // namespace

TransitionProgressOutIn* TransitionProgressOutIn::create(float duration, Scene* scene) {
  return createTransition<TransitionProgressOutIn>(duration, scene);
}

TransitionProgressInOut* TransitionProgressInOut::create(float duration, Scene* scene) {
  return createTransition<TransitionProgressInOut>(duration, scene);
}

// Both pointers stay null when initWithDuration refuses a null scene, so there is nothing to
// release then.
TransitionProgress::~TransitionProgress() {
  if (m_inScene) m_inScene->release();
  if (m_outScene) m_outScene->release();
}

bool TransitionProgress::initWithDuration(float duration, Scene* scene) {
  if (scene == nullptr) {
    ENGINE_LOG_ERROR("TransitionProgress: no scene to show");
    return false;
  }
  m_duration = std::max(0.0f, duration);
  m_inScene = scene;
  m_inScene->retain();
  m_outScene = Director::getInstance()->getRunningScene();
  // Replacing a scene by itself leaves no old scene to draw.
  if (m_outScene == m_inScene) m_outScene = nullptr;
  if (m_outScene) m_outScene->retain();
  return true;
}

void TransitionProgress::onEnter() {
  Scene::onEnter();
  m_inScene->onEnter();
  scheduleUpdate();
}

void TransitionProgress::onExit() {
  if (!m_handedOver && m_inScene->isRunning()) m_inScene->onExit();
  Scene::onExit();
}

void TransitionProgress::cleanup() {
  if (!m_handedOver) m_inScene->cleanup();
  Scene::cleanup();
}

void TransitionProgress::update(float dt) {
  if (m_handedOver) return;
  m_elapsed += dt;
  if (m_elapsed < m_duration) return;
  // Set before replaceScene, so that the exit and cleanup of this transition leave the new scene
  // alone.
  m_handedOver = true;
  unscheduleUpdate();
  Director::getInstance()->replaceScene(m_inScene);
}

void TransitionProgress::visit() {
  if (!isVisible()) return;
  // A zero duration counts as complete, which also avoids dividing by zero.
  float t = m_duration > 0 ? std::min(1.0f, m_elapsed / m_duration) : 1.0f;
  if (Scene* whole = wholeScene()) whole->visit();
  Scene* clipped = clippedScene();
  float f = clipFraction(t);
  if (clipped == nullptr || f <= 0) return;
  Size screen = Director::getInstance()->getWinSize();
  // On an 800 x 600 screen with f = 0.75 the rectangle is 600 x 450, with its origin at (100, 75).
  Size size(screen.width * f, screen.height * f);
  Renderer& r = renderer();
  r.pushScissorInPoints(
      Rect((screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width, size.height));
  clipped->visit();
  r.popScissor();
}

}  // namespace engine
