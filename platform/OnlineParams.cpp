#include "platform/OnlineParams.h"

namespace Corvale {

const OnlineParam* findOnlineParam(const std::string& key) {
  for (const OnlineParam& param : kOnlineParamTable) {
    if (key == param.key) return &param;
  }
  return nullptr;
}

}  // namespace Corvale
