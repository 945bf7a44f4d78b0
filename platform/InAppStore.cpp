/*
 * Keeps a single store: create returns the existing one if there is any, in which case the
 * delegate passed in is destroyed.
 */
#include "platform/InAppStore.h"

#include "engine/base/Log.h"

namespace Corvale {

InAppStore* InAppStore::create(std::unique_ptr<IInAppStoreDelegate> delegate) {
  if (InAppStore* existing = getSingletonPtr()) return existing;
  return new InAppStore(std::move(delegate));
}

void InAppStore::destroy() { delete getSingletonPtr(); }

void InAppStore::buy(const std::string& item) { ENGINE_LOG_INFO("Buy item:%s\n", item.c_str()); }

}  // namespace Corvale
