// Widget layouts (JSON): the tree a layout file gives, then a walk over it.
#include "engine/gui/LayoutReader.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/gui/UIWidget.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

int countNodes(const engine::Node* node, int depth) {
  fuzzsupport::check(depth < 10000);
  int count = 1;
  for (const engine::Node* child : node->getChildren()) count += countNodes(child, depth + 1);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::startEngine();
  engine::AutoreleasePool pool;
  engine::UIWidget* root =
      engine::LayoutReader::widgetFromJsonText(fuzzsupport::text(data, size), "fuzz.json");
  fuzzsupport::check(root != nullptr);
  countNodes(root, 0);
  return 0;
}
