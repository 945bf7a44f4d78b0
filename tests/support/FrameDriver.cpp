/*
 * Runs the director without a window: the constructor sets up view and device, start() gives it a
 * scene, and frames() moves time on. Touches and keys are put in the input queue and take effect
 * in the next mainLoop, so the gesture helpers run a frame after each step.
 */
#include "tests/support/FrameDriver.h"

#include "engine/input/InputQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace enginetest {

FrameDriver::FrameDriver(const engine::Size& design, const engine::Size& frame) {
  engine::Director* d = director();
  d->getOpenGLView().setDesignResolutionSize(design.width, design.height);
  d->getOpenGLView().setFrameSize(frame.width, frame.height);
  d->getRenderer()->setDevice(&m_device);
}

// The renderer points to m_device, so the director goes here, before the members are destroyed.
FrameDriver::~FrameDriver() { engine::Director::destroyInstance(); }

engine::Director* FrameDriver::director() const { return engine::Director::getInstance(); }

engine::InputQueue& FrameDriver::input() const { return *director()->getInputQueue(); }

engine::Scene* FrameDriver::start(engine::Scene* scene) {
  if (scene == nullptr) scene = engine::Scene::create();
  director()->runWithScene(scene);
  // A dt of 0 brings the scene up without moving its time on.
  frames(1, 0);
  return scene;
}

void FrameDriver::frames(int n, float dt) {
  for (int i = 0; i < n; ++i) director()->mainLoop(dt);
}

engine::Point FrameDriver::toPixels(const engine::Point& design) const {
  return director()->getOpenGLView().designToPixel(design);
}

void FrameDriver::queueTouch(void (engine::InputQueue::*phase)(int, float, float), int id,
                             const engine::Point& p) {
  // With the default sizes the scale is 2, so the design centre (284, 160) becomes pixel (568,
  // 320).
  engine::Point px = toPixels(p);
  (input().*phase)(id, px.x, px.y);
}

void FrameDriver::drag(const std::vector<engine::Point>& path, int id) {
  std::vector<engine::Point> pixels;
  for (const engine::Point& p : path) pixels.push_back(toPixels(p));
  dragPixels(pixels, id);
}

// A path of n points takes n + 1 frames, because the touch is lifted at the last point in a step
// of its own. A tap, with one point, takes two; an empty path does nothing.
void FrameDriver::dragPixels(const std::vector<engine::Point>& path, int id) {
  if (path.empty()) return;
  input().touchBegan(id, path.front().x, path.front().y);
  frames(1);
  for (size_t i = 1; i < path.size(); ++i) {
    input().touchMoved(id, path[i].x, path[i].y);
    frames(1);
  }
  input().touchEnded(id, path.back().x, path.back().y);
  frames(1);
}

// Stops at the end of the shorter list. Any letter other than b, m or e cancels the touch.
void FrameDriver::touchScript(const std::string& phases, const std::vector<engine::Point>& points, int id) {
  for (size_t i = 0; i < phases.size() && i < points.size(); ++i) {
    switch (phases[i]) {
      case 'b': touchBegan(id, points[i]); break;
      case 'm': touchMoved(id, points[i]); break;
      case 'e': touchEnded(id, points[i]); break;
      default: touchCancelled(id, points[i]); break;
    }
    frames(1);
  }
}

void FrameDriver::backKey() {
  input().backKey();
  frames(1);
}

void FrameDriver::menuKey() {
  input().menuKey();
  frames(1);
}

}  // namespace enginetest
