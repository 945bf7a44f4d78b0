#include "game/data/SocialLogicHelper.h"

#include "engine/base/Log.h"

namespace Corvale {

socialLogicHelper* socialLogicHelper::getInstance() {
  static socialLogicHelper instance;
  return &instance;
}

void socialLogicHelper::updateSocialFriendList() { ENGINE_LOG_INFO("social: getFriendList"); }

void socialLogicHelper::saveSocialGameData() { ENGINE_LOG_INFO("social: saveSocialGameData"); }

}  // namespace Corvale
