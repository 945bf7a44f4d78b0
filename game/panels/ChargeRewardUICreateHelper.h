#pragma once

namespace Corvale {

class RewardHelpUI;

// Stand-in for the top-up gift until the reward panels land: a pop-up with
// the text "Top-up gift" and no reward string, so it grants nothing.
class ChargeRewardUICreateHelper {
 public:
  // Built, not opened; one reference of its own.
  static RewardHelpUI* createRewardHelpUI(bool oneButton);
};

}  // namespace Corvale
