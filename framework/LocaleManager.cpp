#include "framework/LocaleManager.h"

namespace Corvale {

LocaleManager* LocaleManager::init() {
  if (LocaleManager* existing = getSingletonPtr()) return existing;
  return new LocaleManager();
}

void LocaleManager::destroy() { delete getSingletonPtr(); }

std::map<std::string, std::string>& LocaleManager::texts() {
  static std::map<std::string, std::string> s_texts;
  return s_texts;
}

std::string LocaleManager::getLocalizedString(const std::string& key) {
  const auto found = texts().find(key);
  return found == texts().end() ? key : found->second;
}

void LocaleManager::setText(const std::string& key, const std::string& text) { texts()[key] = text; }

void LocaleManager::clearTexts() { texts().clear(); }

}  // namespace Corvale
