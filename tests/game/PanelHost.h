#pragma once

// A host scene layer for the modal panels that rewards and cards open.

#include "ui/StateEnableModuleUI.h"

namespace gametest {

class PanelHost : public Corvale::StateEnableModuleUI {
 public:
  static PanelHost* create() { return engine::createRef<PanelHost>(); }
  void enableLayerTouch() override {}
  void disableLayerTouch() override {}
};

}  // namespace gametest
