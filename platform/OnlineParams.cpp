/*
 * Finds table rows by exact, case-sensitive key and checks the seconds a video pays: -5 gives the
 * built-in 10, while 0 is accepted.
 */
#include "platform/OnlineParams.h"

#include "engine/base/Log.h"
#include "platform/AnalyticsKit.h"

namespace Corvale {

const OnlineParam* findOnlineParam(const std::string& key) {
  for (const OnlineParam& param : kOnlineParamTable) {
    if (key == param.key) return &param;
  }
  return nullptr;
}

int readExtraTimeAfterVideo() {
  const OnlineParam& param = OnlineParams::kExtraTimeAfterVideo;
  const int seconds = AnalyticsKit::getConfigInt(param);
  if (seconds >= 0) return seconds;
  ENGINE_LOG_WARNING("%s %d is below 0; %d is kept", param.key, seconds, param.defaultValue);
  return param.defaultValue;
}

}  // namespace Corvale
