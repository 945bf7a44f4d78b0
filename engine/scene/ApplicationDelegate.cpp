/*
 * Holds two process-wide values: the live delegate, which registers itself on construction, and
 * the current language, an atomic so that several threads may read and set it.
 */
#include "engine/scene/ApplicationDelegate.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {

ApplicationDelegate* s_delegate = nullptr;
std::atomic<LanguageType> s_language{LanguageType::English};

}  // namespace

ApplicationDelegate::ApplicationDelegate() {
  if (s_delegate != nullptr) ENGINE_LOG_WARNING("ApplicationDelegate: a second delegate replaces the first");
  s_delegate = this;
}

ApplicationDelegate::~ApplicationDelegate() {
  // A replaced delegate may die after its successor registered and must not clear that pointer.
  if (s_delegate == this) s_delegate = nullptr;
}

ApplicationDelegate* ApplicationDelegate::getInstance() { return s_delegate; }

LanguageType ApplicationDelegate::getCurrentLanguage() { return s_language; }

void ApplicationDelegate::setCurrentLanguage(LanguageType language) { s_language = language; }

}  // namespace engine
