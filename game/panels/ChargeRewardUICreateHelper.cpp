/*
 * Builds a pop-up from localized texts; the receive and quit captions are passed in either case,
 * and oneButton only sets the constructor's second argument to 1 or 0.
 */
#include "game/panels/ChargeRewardUICreateHelper.h"

#include "framework/LocaleManager.h"
#include "game/panels/RewardHelpUI.h"

namespace Corvale {

RewardHelpUI* ChargeRewardUICreateHelper::createRewardHelpUI(bool oneButton) {
  const std::string receive = LocaleManager::getLocalizedString("getReward");
  const std::string quit = LocaleManager::getLocalizedString("Quit");
  return new RewardHelpUI(0, oneButton ? 1 : 0, 0, nullptr, LocaleManager::getLocalizedString("Top-up gift"),
                          LocaleManager::getLocalizedString("recharge"), receive, quit);
}

}  // namespace Corvale
