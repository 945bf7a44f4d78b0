// setString on a TrueType label with a new 5-character text whose glyphs are
// cached (the HUD's clock text), on the null device: layout, coverage, the
// picture in the label's colour and the texture upload it records.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/label/FontTable.h"
#include "engine/label/FreeTypeRasterizer.h"
#include "engine/label/LabelTTF.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace {

// The game's table on a Debian system.
const char* const kFonts =
    "fzmmt /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf\n"
    "Arial /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n"
    "* /usr/share/fonts/truetype/wqy/wqy-microhei.ttc /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\n";

void BM_LabelSetString(benchmark::State& state) {
  engine::NullRenderDevice device;
  engine::Director::getInstance()->getRenderer()->setDevice(&device);
  auto fonts = std::make_shared<engine::FontTable>();
  fonts->loadFromString(kFonts, "fonts.txt");
  engine::TextRasterizer::setShared(std::make_shared<engine::FreeTypeRasterizer>(fonts));

  std::vector<std::string> texts;
  for (int i = 0; i < 60; ++i) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", 1 + i / 30, i % 60);
    texts.push_back(text);
  }
  engine::LabelTTF* label = engine::LabelTTF::create("00:00", "fzmmt", 22);
  label->retain();
  for (const std::string& t : texts) label->setString(t);  // every glyph cached
  engine::AutoreleasePool::current().clear();

  size_t i = 0;
  for (auto _ : state) {
    label->setString(texts[i++ % texts.size()]);
    engine::AutoreleasePool::current().clear();  // the old texture goes, as at a frame's end
  }
  state.counters["textures"] = double(device.getTextureCount());
  state.counters["width"] = label->getContentSize().width;
  state.counters["height"] = label->getContentSize().height;
  label->release();
  engine::TextRasterizer::setShared(nullptr);
  engine::Director::getInstance()->getRenderer()->setDevice(nullptr);
  engine::Director::destroyInstance();
}
BENCHMARK(BM_LabelSetString)->Unit(benchmark::kMicrosecond);

}  // namespace
