/*
 * Builds the three stateful services over one document directory, then registers their methods and
 * the stateless analytics and store handlers. The returned struct shares ownership with the
 * handlers, so the caller may drop it without ending the services.
 */
#include "desktop/DesktopHostServices.h"

#include "desktop/DesktopAnalytics.h"
#include "desktop/DesktopConfigStore.h"
#include "desktop/DesktopDeviceServices.h"
#include "desktop/DesktopOnlineParams.h"
#include "desktop/DesktopStoreServices.h"

namespace desktop {

DesktopHostServices DesktopHostServices::install(engine::NativeHostBackend& backend,
                                                 const std::string& docDir) {
  DesktopHostServices services;
  // Construction already reads config-store.json and may move a damaged one aside.
  services.configStore = std::make_shared<DesktopConfigStore>(docDir);
  services.deviceServices = std::make_shared<DesktopDeviceServices>(docDir);
  services.onlineParams = std::make_shared<DesktopOnlineParams>(docDir);
  DesktopConfigStore::registerMethods(backend, services.configStore);
  DesktopDeviceServices::registerMethods(backend, services.deviceServices);
  DesktopOnlineParams::registerMethods(backend, services.onlineParams);
  registerDesktopAnalytics(backend);
  registerDesktopStoreServices(backend);
  return services;
}

}  // namespace desktop
