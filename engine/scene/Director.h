#pragma once

#include <functional>
#include <memory>

#include "engine/scene/GLView.h"
#include "engine/scene/GameThreadQueue.h"

namespace engine {

class ActionManager;
class DrawStep;
class InputQueue;
class InputStep;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// Runs one scene and replaces it; the host calls mainLoop(dt) once a frame.
//
// A frame, in order:
//   1. the pending scene switch;
//   2. the work posted from other threads;
//   3. queued input (InputStep);
//   4. the scheduler: update selectors, then timed selectors;
//   5. the action manager;
//   6. visit and draw (DrawStep around the running scene's visit);
//   7. the autorelease pool drain.
// With the animation stopped only steps 1, 2 and 7 run and queued input is dropped.
class Director {
 public:
  static Director* getInstance();
  // Tears the director down: the scenes exit and are released, the pool drained.
  static void destroyInstance();
  // The running and pending scenes exit and are released and the pool is
  // drained, while the director and its managers stay; a teardown calls it
  // before the game's singletons go.
  void exitScenes();

  // The first scene; it enters at the start of the next frame.
  void runWithScene(Scene* scene);
  // Keeps `scene` (retained) and switches at the start of the next frame: the
  // old scene's onExit and cleanup, the new scene's onEnter (unless it runs
  // already: a transition entered it), the old scene's release. A second call
  // before the switch releases the first scene unentered (or, when a
  // transition has entered it, after its onExit and cleanup).
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return m_runningScene; }
  Scene* getNextScene() const { return m_nextScene; }
  // After end() the host stops its loop and calls destroyInstance().
  void end() { m_ended = true; }
  bool isEnded() const { return m_ended; }

  // dt is clamped to [0, 0.25]; NaN and negative values give 0 (logged); the
  // first frame after startAnimation gets 0.
  void mainLoop(float dt);
  void stopAnimation() { m_animating = false; }
  void startAnimation();
  bool isAnimating() const { return m_animating; }
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return m_animationInterval; }
  void setDisplayStats(bool) {}
  unsigned getTotalFrames() const { return m_frames; }

  GLView& getOpenGLView() { return m_glView; }
  Size getWinSize() const { return m_glView.getDesignResolutionSize(); }
  Size getVisibleSize() const { return m_glView.getDesignResolutionSize(); }
  Point getVisibleOrigin() const { return Point(); }
  Size getFrameSize() const { return m_glView.getFrameSize(); }

  Scheduler* getScheduler() const { return m_scheduler.get(); }
  ActionManager* getActionManager() const { return m_actionManager.get(); }
  TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher.get(); }
  KeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher.get(); }
  // The host's door for touches and keys (frame pixels); see InputQueue.
  InputQueue* getInputQueue() const { return m_inputQueue.get(); }
  // Owns the model-view stack; give it a render device to draw.
  Renderer* getRenderer() const { return m_renderer.get(); }

  // The seams of steps 3 and 6 (not owned; null: the step does nothing). They
  // start as the input queue and the renderer.
  void setInputStep(InputStep* step) { m_inputStep = step; }
  void setDrawStep(DrawStep* step) { m_drawStep = step; }

  // Thread-safe; runs at step 2 of the next frame, also with the animation stopped.
  void postToGameThread(std::function<void()> fn) { m_queue->post(std::move(fn)); }
  // See GameThreadQueue::runAndWait.
  bool runOnGameThreadAndWait(std::function<void()> fn, float timeoutSeconds) {
    return m_queue->runAndWait(std::move(fn), timeoutSeconds);
  }
  GameThreadQueue& getGameThreadQueue() { return *m_queue; }
  // For a worker that may post after the director is gone: the queue lives
  // while a handle does, and what is posted after the director went is
  // dropped with the last handle, never run.
  std::shared_ptr<GameThreadQueue> getGameThreadQueueHandle() const { return m_queue; }

 private:
  Director();
  ~Director();
  void switchScene();
  float clampDelta(float dt);

  std::unique_ptr<Scheduler> m_scheduler;
  std::unique_ptr<ActionManager> m_actionManager;
  GLView m_glView;
  std::unique_ptr<TouchDispatcher> m_touchDispatcher;
  std::unique_ptr<KeypadDispatcher> m_keypadDispatcher;
  std::unique_ptr<InputQueue> m_inputQueue;
  std::unique_ptr<Renderer> m_renderer;
  std::shared_ptr<GameThreadQueue> m_queue = std::make_shared<GameThreadQueue>();
  InputStep* m_inputStep = nullptr;
  DrawStep* m_drawStep = nullptr;

  Scene* m_runningScene = nullptr;
  Scene* m_nextScene = nullptr;
  bool m_animating = true;
  bool m_zeroNextDelta = false;
  bool m_ended = false;
  double m_animationInterval = 1.0 / 60;
  unsigned m_frames = 0;
};

}  // namespace engine
