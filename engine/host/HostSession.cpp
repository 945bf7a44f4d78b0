/*
 * Brings the engine's shared services up for a host and takes them down again. start() sets up the
 * files first, since the font table is read from the package, then the clock and the audio kind,
 * and last gives the renderer a device. A bad package, font table or GLES device is logged and
 * start() goes on. The session owns the device while the renderer gets a plain pointer, which is
 * why tearDown() destroys the director before the device.
 */
#include "engine/host/HostSession.h"

#include <cmath>

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/label/FontTable.h"
#include "engine/label/FreeTypeRasterizer.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/AnimationCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

namespace {

constexpr const char* kFontTableFile = "fonts.txt";

void setUpFiles(const HostLaunch& launch) {
  FileUtils* files = FileUtils::getInstance();
  if (launch.packagePath.empty()) {
    ENGINE_LOG_WARNING("no package: the game's files cannot be read");
  } else if (!files->setPackagePath(launch.packagePath)) {
    ENGINE_LOG_ERROR("the package %s does not open", launch.packagePath.c_str());
  }
  files->setWritablePath(launch.docDir);
  files->setArchivePassword(launch.archivePassword);
}

// Labels draw through FreeType over the package's font table.
void installFonts() {
  auto table = std::make_shared<FontTable>();
  FileData text = FileUtils::getInstance()->getFileData(kFontTableFile);
  if (text.isMissing() || !table->loadFromString(text.toString(), kFontTableFile))
    ENGINE_LOG_ERROR("no font table in the package: labels draw nothing");
  TextRasterizer::setShared(std::make_shared<FreeTypeRasterizer>(table));
}

}  // namespace

// Defined here, where the device types are complete: the header only forward-declares them, and a
// unique_ptr needs the full type to delete its object.
HostSession::HostSession() = default;
HostSession::~HostSession() = default;

void HostSession::start(const HostLaunch& launch) {
  setDebugLogEnabled(launch.debugLog);
  setUpFiles(launch);
  installFonts();
  // The game's calendar runs with the run: launch time plus the host's clock.
  if (launch.clock) {
    const int64_t launched = readClock().secondsSinceEpoch;
    // A copy, since the clock source can outlive the launch argument.
    std::function<double()> clock = launch.clock;
    // Launched at second 1000, a clock of 2.7 reads as 1002. floor() rounds down below zero too:
    // -0.5 gives 999, where a bare cast would give 1000.
    setClockSource(
        [launched, clock] { return clockReadingAt(launched + static_cast<int64_t>(std::floor(clock()))); });
  }
  // A fixed-step run is heard by nobody: it stays silent rather than probe an audio device.
  AudioPlayer::setDefaultBackendKind(launch.fixedStep ? AudioBackendKind::Silent
                                                      : AudioBackendKind::SdlMixer);

  Director* director = Director::getInstance();
  director->getOpenGLView().setFrameSize(static_cast<float>(launch.frameWidth),
                                         static_cast<float>(launch.frameHeight));
  RenderDevice* device = nullptr;
  if (launch.hasGl) {
    m_gles = std::make_unique<GlesRenderDevice>(launch.frameWidth, launch.frameHeight);
    if (m_gles->isReady()) {
      device = m_gles.get();
    } else {
      ENGINE_LOG_ERROR("the GLES2 device is not ready; the frames run without drawing");
      // Dropping it makes the fallback below create the null device and keeps resize() from
      // touching it.
      m_gles.reset();
    }
  } else {
    ENGINE_LOG_INFO("no GL context: the frames run on the null render device");
  }
  if (device == nullptr) {
    m_null = std::make_unique<NullRenderDevice>();
    device = m_null.get();
  }
  director->getRenderer()->setDevice(device);
}

void HostSession::resize(int width, int height) {
  Director::getInstance()->getOpenGLView().setFrameSize(static_cast<float>(width),
                                                        static_cast<float>(height));
  // Absent when the session runs on the null device; only the view's frame size changes then.
  if (m_gles) m_gles->setFrameSize(width, height);
}

void HostSession::tearDown() {
  HttpClient::destroyInstance();
  // The caches before the director (the texture loader posts to its queue),
  // device objects before their device, the device before the GL context.
  AnimationCache::purgeSharedAnimationCache();
  SpriteFrameCache::destroyInstance();
  TextureCache::destroyInstance();
  Director::destroyInstance();
  ShaderCache::destroyInstance();
  m_gles.reset();
  m_null.reset();
  TextRasterizer::setShared(nullptr);
  // Replaces the source from start(), which holds a copy of the host's clock function.
  setClockSource({});
  FileUtils::destroyInstance();
}

}  // namespace engine
