/*
 * Drives the frame loop and owns the managers it steps through. replaceScene only stores a
 * retained pending scene; mainLoop switches to it at the start of the next frame, so the
 * replacement does not happen in the middle of an update or draw. One reference travels with a
 * scene from m_nextScene to m_runningScene. Scenes that have entered are taken down in the order
 * onExit, cleanup, release.
 */
#include "engine/scene/Director.h"

#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FrameSeams.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

constexpr float kMaxDelta = 0.25f;
Director* s_director = nullptr;

// Releases the pending scene. One that runs already (a transition entered it
// and has handed it over) but is not the running scene exits first: no
// switch will take it out any more.
void dropPendingScene(Scene*& pending, const Scene* running) {
  Scene* scene = pending;
  pending = nullptr;
  if (scene->isRunning() && scene != running) {
    scene->onExit();
    scene->cleanup();
  }
  scene->release();
}

}  // namespace

Director* Director::getInstance() {
  // s_director is set only when the constructor returns, so nothing built there may call
  // getInstance: it would start a second director.
  if (s_director == nullptr) s_director = new Director();
  return s_director;
}

void Director::destroyInstance() {
  delete s_director;
  s_director = nullptr;
}

// Members are built in the header's order: m_glView and the dispatchers must stay declared before
// m_inputQueue, and m_glView before m_renderer, which take references to them.
Director::Director()
    : m_scheduler(new Scheduler()),
      m_actionManager(new ActionManager()),
      m_touchDispatcher(new TouchDispatcher()),
      m_keypadDispatcher(new KeypadDispatcher()),
      m_inputQueue(new InputQueue(m_glView, *m_touchDispatcher, *m_keypadDispatcher)),
      m_renderer(new Renderer(m_glView)),
      m_inputStep(m_inputQueue.get()),
      m_drawStep(m_renderer.get()) {}

Director::~Director() {
  // s_director stays set while the scenes go: node destructors still reach
  // the scheduler and the action manager through it.
  exitScenes();
  m_actionManager->removeAllActions();
  m_scheduler->unscheduleAll();
}

void Director::exitScenes() {
  // The pending scene goes first, while m_runningScene can still show whether it is the running
  // one, which exits below.
  if (m_nextScene) dropPendingScene(m_nextScene, m_runningScene);
  if (m_runningScene) {
    Scene* old = m_runningScene;
    m_runningScene = nullptr;
    old->onExit();
    old->cleanup();
    old->release();
  }
  AutoreleasePool::current().clear();
}

void Director::runWithScene(Scene* scene) {
  if (m_runningScene != nullptr) {
    ENGINE_LOG_WARNING("Director::runWithScene: a scene already runs; replacing it");
  }
  replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (scene == nullptr) {
    ENGINE_LOG_ERROR("Director::replaceScene: null scene ignored");
    return;
  }
  if (scene == m_nextScene) return;
  // Retained before the older pending scene is dropped, in case that scene holds the last
  // reference.
  scene->retain();
  if (m_nextScene) dropPendingScene(m_nextScene, m_runningScene);  // last call wins; never switched to
  m_nextScene = scene;
}

void Director::switchScene() {
  Scene* old = m_runningScene;
  Scene* next = m_nextScene;
  m_nextScene = nullptr;
  // The running scene was asked for again: it goes on without exit or enter, and only the extra
  // reference is given back.
  if (old == next) {
    next->release();
    return;
  }
  if (old) {
    old->onExit();
    old->cleanup();
  }
  m_runningScene = next;                    // the reference taken by replaceScene moves here
  if (!next->isRunning()) next->onEnter();  // a transition's new scene entered with it
  if (old) old->release();
}

void Director::startAnimation() {
  m_animating = true;
  m_zeroNextDelta = true;
}

void Director::setAnimationInterval(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    ENGINE_LOG_WARNING("Director::setAnimationInterval: bad interval %f ignored", seconds);
    return;
  }
  m_animationInterval = seconds;
}

float Director::clampDelta(float dt) {
  // The flag is used up whatever dt is, so the time spent stopped does not reach the scheduler or
  // the actions.
  if (m_zeroNextDelta) {
    m_zeroNextDelta = false;
    return 0;
  }
  // Written as a negation so that NaN, which fails every ordered comparison, lands here too.
  if (!(dt >= 0)) {
    ENGINE_LOG_WARNING("Director::mainLoop: bad dt %f, using 0", static_cast<double>(dt));
    return 0;
  }
  return dt > kMaxDelta ? kMaxDelta : dt;
}

void Director::mainLoop(float rawDt) {
  m_queue->setGameThread(std::this_thread::get_id());
  float dt = clampDelta(rawDt);
  ++m_frames;

  if (m_nextScene) switchScene();
  m_queue->drain();

  if (m_animating) {
    // A scene that takes no input has it dropped, not saved up: it could otherwise reach a later
    // scene.
    if (m_inputStep && m_runningScene && !m_runningScene->takesInput()) {
      m_inputStep->dropQueuedInput();
    } else if (m_inputStep) {
      m_inputStep->dispatchQueuedInput();
    }
    m_scheduler->update(dt);
    m_actionManager->update(dt);
    if (m_drawStep) m_drawStep->beginFrame(m_glView.getViewport(), m_glView.getDesignResolutionSize());
    if (m_runningScene) {
      m_renderer->getMatrixStack().reset();
      m_runningScene->visit();
    }
    if (m_drawStep) m_drawStep->endFrame();
  } else if (m_inputStep) {
    m_inputStep->dropQueuedInput();
  }

  AutoreleasePool::current().clear();
}

}  // namespace engine
