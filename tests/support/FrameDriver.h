#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/InputQueue.h"
#include "engine/render/NullRenderDevice.h"

namespace engine {
class Director;
class Scene;
}  // namespace engine

namespace enginetest {

constexpr float kFrameDt = 1.0f / 60;

// Drives the director as a headless host would: a design size shown in a
// frame of pixels, the null render device, frames of a fixed dt, and input
// queued through the host's door (frame pixels, origin top-left) and
// dispatched by the next frame. Points are design points unless the name says
// pixels. The director is torn down with the driver.
class FrameDriver {
 public:
  explicit FrameDriver(const engine::Size& design = engine::Size(568, 320),
                       const engine::Size& frame = engine::Size(1136, 640));
  ~FrameDriver();
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  // Runs the scene (a plain one when null) and one frame, so it is running.
  engine::Scene* start(engine::Scene* scene = nullptr);
  void frames(int n = 1, float dt = kFrameDt);

  engine::Director* director() const;
  engine::NullRenderDevice& device() { return m_device; }
  const engine::RecordedFrame& lastFrame() const { return m_device.lastFrame(); }
  engine::InputQueue& input() const;
  engine::Point toPixels(const engine::Point& design) const;

  // Queued only; the next frame delivers them.
  void touchBegan(int id, const engine::Point& p) { queueTouch(&engine::InputQueue::touchBegan, id, p); }
  void touchMoved(int id, const engine::Point& p) { queueTouch(&engine::InputQueue::touchMoved, id, p); }
  void touchEnded(int id, const engine::Point& p) { queueTouch(&engine::InputQueue::touchEnded, id, p); }
  void touchCancelled(int id, const engine::Point& p) {
    queueTouch(&engine::InputQueue::touchCancelled, id, p);
  }

  // Down, a frame, up, a frame.
  void tap(const engine::Point& p, int id = 0) { drag({p}, id); }
  void tapPixels(const engine::Point& pixels, int id = 0) { dragPixels({pixels}, id); }
  // Down at the first point, a move to each further point, up at the last; a
  // frame after each.
  void drag(const std::vector<engine::Point>& path, int id = 0);
  void dragPixels(const std::vector<engine::Point>& pixelPath, int id = 0);
  // One touch as letters, b(egan) m(oved) e(nded) c(ancelled), each at its
  // point; a frame after each.
  void touchScript(const std::string& phases, const std::vector<engine::Point>& points, int id = 0);
  // Queued and delivered by one frame.
  void backKey();
  void menuKey();

 private:
  void queueTouch(void (engine::InputQueue::*phase)(int, float, float), int id, const engine::Point& p);

  engine::NullRenderDevice m_device;
};

}  // namespace enginetest
