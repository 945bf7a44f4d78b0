#pragma once

namespace Corvale {

// The listener of rewarded videos.
class VideoManagerDelegate {
 public:
  virtual ~VideoManagerDelegate() = default;
  virtual void onPlayVideoAdOK() {}
  virtual void onPlayVideoAdFail() {}
  virtual void onNoVideoLeft() {}
};

// The bridge of rewarded videos. Stand-in until the video ads land: the host's
// results reach the one delegate, when one is set; it is not owned.
class VideoImpManager {
 public:
  static VideoImpManager* getInstance();

  void setDelegate(VideoManagerDelegate* delegate) { m_delegate = delegate; }
  VideoManagerDelegate* getDelegate() const { return m_delegate; }

  void onAndroidVideoOK();
  void onAndroidVideoFail();

 private:
  VideoManagerDelegate* m_delegate = nullptr;
};

}  // namespace Corvale
