#pragma once

// Shared by the engine tests: a director with a running scene, a log capture
// and a small interval action.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace enginetest {

struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    engine::setLogSink([this](engine::LogLevel, const std::string& s) { lines.push_back(s); });
  }
  ~LogCapture() { engine::setLogSink({}); }
  bool contains(const std::string& part) const {
    for (const auto& l : lines) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// create() for test nodes that carry a name.
template <class T>
T* named(const char* name) {
  T* n = engine::createRef<T>();
  n->setDebugName(name);
  return n;
}

// Moves its target's x by `dx` over the duration and counts its steps.
class Nudge : public engine::ActionInterval {
 public:
  static Nudge* create(float duration, float dx) { return engine::createRef<Nudge>(duration, dx); }
  bool init(float duration, float dx) {
    m_dx = dx;
    return initWithDuration(duration);
  }
  void startWithTarget(engine::Node* target) override {
    ActionInterval::startWithTarget(target);
    m_startX = target->getPositionX();
  }
  void step(float dt) override {
    ++steps;
    ActionInterval::step(dt);
  }
  void update(float t) override {
    if (m_target) m_target->setPositionX(m_startX + m_dx * t);
    lastT = t;
  }
  int steps = 0;
  float lastT = -1;

 private:
  float m_dx = 0;
  float m_startX = 0;
};

// A director on a 568 x 320 design in a 1136 x 640 frame, running `scene`.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director* d = director();
    d->getOpenGLView().setDesignResolutionSize(568, 320);
    d->getOpenGLView().setFrameSize(1136, 640);
    scene = engine::Scene::create();
    d->runWithScene(scene);
    d->mainLoop(0);
  }
  void TearDown() override { engine::Director::destroyInstance(); }

  static engine::Director* director() { return engine::Director::getInstance(); }
  static void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) director()->mainLoop(dt);
  }

  engine::Scene* scene = nullptr;
};

}  // namespace enginetest
