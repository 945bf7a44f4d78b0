/*
 * Hands touches to whichever panel ModuleUI reports as current and leaves the cleanup to ModuleUI,
 * keeping no state itself.
 */
#include "ui/StateEnableModuleUI.h"

#include "ui/ModuleUI.h"

namespace Corvale {

bool StateEnableModuleUI::passTouchEvent(engine::Touch* touch) {
  ModuleUI* top = ModuleUI::getCurrentUI();
  if (top == nullptr) return false;
  top->onTouchBegan(touch);
  return true;
}

void StateEnableModuleUI::clearNotUsedModuleUI(float) { ModuleUI::cleanNotUsedUI(); }

}  // namespace Corvale
