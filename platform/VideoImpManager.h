#pragma once

#include "platform/VideoAdListener.h"

namespace Corvale {

// The listener of rewarded videos; each report does nothing unless overridden.
class VideoManagerDelegate {
 public:
  virtual ~VideoManagerDelegate() = default;
  virtual void onPlayVideoAdOK() {}
  virtual void onPlayVideoAdFail() {}
  virtual void onNoVideoLeft() {}
};

// The bridge of rewarded videos: asks the host for one and hands the host's
// answer to the one delegate, which it does not own (a newer one replaces
// it). Without a delegate the answer is dropped. Made on first use, never
// destroyed.
class VideoImpManager : public VideoAdListener {
 public:
  static VideoImpManager* getInstance();

  void setDelegate(VideoManagerDelegate* delegate) { m_delegate = delegate; }
  VideoManagerDelegate* getDelegate() const { return m_delegate; }

  // The host plays a video worth "extraTimeAfterVideo" seconds (never below 0).
  void playVideo();
  // The host's answers.
  void onAndroidVideoOK();
  void onAndroidVideoFail();

  void onPlayVideoAdOK() override;
  void onPlayVideoAdFail() override;
  void onGotIsHaveVideo(bool have) override;

 private:
  VideoImpManager() = default;
  VideoManagerDelegate* m_delegate = nullptr;
};

}  // namespace Corvale
