/*
 * Makes the video kit once, on first use, and gives listeners empty default reports, so a subclass
 * overrides only those it needs.
 */
#include "platform/VideoAdListener.h"

namespace Corvale {

VideoAdKit* VideoAdKit::getInstance() {
  static VideoAdKit* s_kit = new VideoAdKit();
  return s_kit;
}

VideoAdListener::VideoAdListener() { VideoAdKit::getInstance(); }

void VideoAdListener::onRequsetVideoAd(int) {}
void VideoAdListener::onPlayVideoAdOK() {}
void VideoAdListener::onPlayVideoAdFail() {}
void VideoAdListener::onGotIsHaveVideo(bool) {}

}  // namespace Corvale
