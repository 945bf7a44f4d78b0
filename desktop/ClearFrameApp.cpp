/*
 * Clears the frame to a fixed colour and logs the lifecycle and touch calls. launch stores the
 * frame size and whether GL exists, and frame uses both each time.
 */
#include "desktop/ClearFrameApp.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"

namespace desktop {

void ClearFrameApp::launch(const LaunchInfo& info) {
  m_size = info.frameSize;
  m_hasGl = info.hasGl;
  ENGINE_LOG_INFO("app: launch, frame %dx%d, seed %u, doc dir '%s', package '%s'", m_size.width,
                  m_size.height, info.seed, info.docDir.c_str(), info.packagePath.c_str());
}

void ClearFrameApp::frame(double) {
  // Counted before the GL check, so the total logged by quit includes frames run without GL.
  ++m_frames;
  if (!m_hasGl) return;
  // Set on every frame because resize only stores the new size.
  glViewport(0, 0, m_size.width, m_size.height);
  // GL takes channels from 0 to 1: the red byte 24 becomes about 0.094.
  glClearColor(kColor[0] / 255.0f, kColor[1] / 255.0f, kColor[2] / 255.0f, kColor[3] / 255.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void ClearFrameApp::touchBegan(int id, float x, float y) {
  ENGINE_LOG_DEBUG("app: touch %d began at %.1f, %.1f", id, x, y);
}

void ClearFrameApp::touchEnded(int id, float x, float y) {
  ENGINE_LOG_DEBUG("app: touch %d ended at %.1f, %.1f", id, x, y);
}

void ClearFrameApp::touchCancelled(int id, float, float) { ENGINE_LOG_DEBUG("app: touch %d cancelled", id); }

void ClearFrameApp::backKey() { ENGINE_LOG_INFO("app: back key"); }

void ClearFrameApp::enterBackground() { ENGINE_LOG_INFO("app: background"); }

void ClearFrameApp::enterForeground() { ENGINE_LOG_INFO("app: foreground"); }

void ClearFrameApp::quit() { ENGINE_LOG_INFO("app: quit after %lld frames", m_frames); }

}  // namespace desktop
