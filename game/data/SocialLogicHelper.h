#pragma once

namespace Corvale {

// The social requests over the cloud functions. Stand-in until the social
// logic lands: the two requests only log.
class socialLogicHelper {
 public:
  static socialLogicHelper* getInstance();

  void updateSocialFriendList();
  void saveSocialGameData();
};

}  // namespace Corvale
