#include "platform/VideoImpManager.h"

namespace Corvale {

VideoImpManager* VideoImpManager::getInstance() {
  static VideoImpManager instance;
  return &instance;
}

void VideoImpManager::onAndroidVideoOK() {
  if (m_delegate != nullptr) m_delegate->onPlayVideoAdOK();
}

void VideoImpManager::onAndroidVideoFail() {
  if (m_delegate != nullptr) m_delegate->onPlayVideoAdFail();
}

}  // namespace Corvale
