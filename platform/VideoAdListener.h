#pragma once

namespace Corvale {

// A rewarded-video service of the device. No class of this system provides
// one; the kit only holds the pointer.
class VideoAdImp {
 public:
  virtual ~VideoAdImp() = default;
  virtual void requestVideoAd() = 0;
  virtual void playVideoAd() = 0;
};

// The one holder of the video service; made on first use, never destroyed.
class VideoAdKit {
 public:
  static VideoAdKit* getInstance();
  void setImp(VideoAdImp* imp) { m_imp = imp; }
  VideoAdImp* getImp() const { return m_imp; }

 private:
  VideoAdKit() = default;
  VideoAdImp* m_imp = nullptr;
};

// What a video service reports; each does nothing unless overridden.
// Making one makes sure the video kit exists.
class VideoAdListener {
 public:
  VideoAdListener();
  virtual ~VideoAdListener() = default;

  virtual void onRequsetVideoAd(int state);
  virtual void onPlayVideoAdOK();
  virtual void onPlayVideoAdFail();
  virtual void onGotIsHaveVideo(bool have);
};

}  // namespace Corvale
