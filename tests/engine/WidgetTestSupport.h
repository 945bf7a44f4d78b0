#pragma once

// Shared by the menu, GUI, layout and text-field suites: the null device,
// pictures from a scratch directory and the fixed-metrics rasteriser (an
// advance of 0.5 x the size, a line as high as the size).

#include <memory>

#include "engine/label/FixedMetricsRasterizer.h"
#include "engine/label/TextRasterizer.h"
#include "tests/engine/RenderTestSupport.h"

namespace enginetest {

class WidgetTest : public NullDeviceTest {
 protected:
  void SetUp() override {
    engine::TextRasterizer::setShared(std::make_shared<engine::FixedMetricsRasterizer>());
    NullDeviceTest::SetUp();
  }
  void TearDown() override {
    NullDeviceTest::TearDown();
    engine::TextRasterizer::setShared(nullptr);
  }
};

}  // namespace enginetest
