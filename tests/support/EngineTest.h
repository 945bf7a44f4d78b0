#pragma once

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/FrameDriver.h"

namespace enginetest {

// create() for test nodes that carry a name.
template <class T>
T* named(const char* name) {
  T* n = engine::createRef<T>();
  n->setDebugName(name);
  return n;
}

// A director on a 568 x 320 design in a 1136 x 640 frame on the null device,
// running `scene`.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { scene = driver.start(); }

  static engine::Director* director() { return engine::Director::getInstance(); }
  void frames(int n, float dt = kFrameDt) { driver.frames(n, dt); }

  FrameDriver driver;
  engine::Scene* scene = nullptr;
};

}  // namespace enginetest
