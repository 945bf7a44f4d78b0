#pragma once

namespace Corvale {

// The listener of a level's loading layer (the world).
class GameLoadingDelegate {
 public:
  virtual ~GameLoadingDelegate() = default;
  // The count has ended; play may start.
  virtual void loadingOver() = 0;
  // A rewarded video watched from the loading layer has completed.
  virtual void getGiftFromLoadingLayer() = 0;
};

}  // namespace Corvale
