/*
 * Sends the request for a video out through the host bridge and routes the answer back: the
 * onAndroid entries call the matching listener overrides, which tell the delegate when one is set.
 * The delegate must unregister before it dies.
 */
#include "platform/VideoImpManager.h"

#include "platform/HostBridge.h"
#include "platform/OnlineParams.h"

namespace Corvale {

VideoImpManager* VideoImpManager::getInstance() {
  static VideoImpManager* s_manager = new VideoImpManager();
  return s_manager;
}

void VideoImpManager::playVideo() { playAndroidVideo(readExtraTimeAfterVideo()); }

void VideoImpManager::onAndroidVideoOK() { onPlayVideoAdOK(); }

void VideoImpManager::onAndroidVideoFail() { onPlayVideoAdFail(); }

void VideoImpManager::onPlayVideoAdOK() {
  if (m_delegate != nullptr) m_delegate->onPlayVideoAdOK();
}

void VideoImpManager::onPlayVideoAdFail() {
  if (m_delegate != nullptr) m_delegate->onPlayVideoAdFail();
}

void VideoImpManager::onGotIsHaveVideo(bool) {}

}  // namespace Corvale
