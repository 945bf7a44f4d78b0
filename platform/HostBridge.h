#pragma once

namespace Corvale {

// Tells the host that native start-up has finished (GlimmerhuntII.initAndroidApp).
void initAndroid();

}  // namespace Corvale
