#include "desktop/GameRunnerApp.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "desktop/DesktopLanguage.h"
#include "desktop/DesktopSettings.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/host/HostMethods.h"
#include "engine/host/NativeHostBackend.h"
#include "engine/input/InputQueue.h"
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
#include "framework/GameSettings.h"
#include "framework/RandomHelpers.h"
#include "game/data/GameApp.h"
#include "game/data/LevelRequest.h"

namespace desktop {
namespace {

constexpr const char* kDebugLogSetting = "engineDebugLog";

bool debugLogWanted() {
  const char* env = std::getenv("ENGINE_DEBUG_LOG");
  if (env != nullptr && std::strcmp(env, "1") == 0) return true;
  return engine::Settings::getInstance().getBool(kDebugLogSetting, false);
}

constexpr const char* kFontTableFile = "fonts.txt";

// Labels draw through FreeType over the package's font table.
void installFonts() {
  auto table = std::make_shared<engine::FontTable>();
  engine::FileData text = engine::FileUtils::getInstance()->getFileData(kFontTableFile);
  if (text.isMissing() || !table->loadFromString(text.toString(), kFontTableFile))
    ENGINE_LOG_ERROR("no font table in the package: labels draw nothing");
  engine::TextRasterizer::setShared(std::make_shared<engine::FreeTypeRasterizer>(table));
}

engine::InputQueue& input() { return *engine::Director::getInstance()->getInputQueue(); }

}  // namespace

GameRunnerApp::GameRunnerApp(std::string settingsPath) : m_settingsPath(std::move(settingsPath)) {}

GameRunnerApp::~GameRunnerApp() {
  if (m_launched) tearDown();
}

std::string GameRunnerApp::defaultSettingsPath() { return GH_BUILD_SETTINGS_PATH; }

void GameRunnerApp::launch(const LaunchInfo& info) {
  Corvale::GameSettings::setSettings(readDesktopSettings(m_settingsPath));
  Corvale::GameSettings::warnAboutSettingForms();
  engine::setDebugLogEnabled(debugLogWanted());
  setUpFiles(info);
  installFonts();

  auto backend = std::make_shared<engine::NativeHostBackend>();
  m_services = DesktopHostServices::install(*backend, info.docDir);
  engine::HostMethods::setBackend(backend);
  engine::ApplicationDelegate::setCurrentLanguage(languageFromEnvironment());
  if (info.seedGiven) setRandomFixedSeed(info.seed);

  // The game's calendar runs with the run: launch time plus the runner's clock.
  if (info.clock) {
    const int64_t launched = engine::readClock().secondsSinceEpoch;
    std::function<double()> clock = info.clock;
    engine::setClockSource([launched, clock] {
      return engine::clockReadingAt(launched + static_cast<int64_t>(std::floor(clock())));
    });
  }
  // A headless run is heard by nobody: it stays silent rather than probe an audio device.
  engine::AudioPlayer::setDefaultBackendKind(info.fixedStep ? engine::AudioBackendKind::Silent
                                                            : engine::AudioBackendKind::SdlMixer);

  engine::Director* director = engine::Director::getInstance();
  director->getOpenGLView().setFrameSize(static_cast<float>(info.frameSize.width),
                                         static_cast<float>(info.frameSize.height));
  setUpRenderDevice(info);
  m_launched = true;
  if (m_levelRequested)
    Corvale::setLevelRequest({m_levelMap, m_levelNode, m_levelType});
  else
    Corvale::clearLevelRequest();
  m_delegate = std::make_unique<GameApp>();
  if (!m_delegate->applicationDidFinishLaunching()) {
    ENGINE_LOG_ERROR("the game did not launch");
    director->end();
  }
}

void GameRunnerApp::setUpFiles(const LaunchInfo& info) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (info.packagePath.empty()) {
    ENGINE_LOG_WARNING("no package: the game's files cannot be read");
  } else if (!files->setPackagePath(info.packagePath)) {
    ENGINE_LOG_ERROR("the package %s does not open", info.packagePath.c_str());
  }
  files->setWritablePath(info.docDir);
  files->setArchivePassword(Corvale::GameSettings::getArchivePassword());
}

void GameRunnerApp::setUpRenderDevice(const LaunchInfo& info) {
  engine::RenderDevice* device = nullptr;
  if (info.hasGl) {
    m_gles = std::make_unique<engine::GlesRenderDevice>(info.frameSize.width, info.frameSize.height);
    if (m_gles->isReady()) {
      device = m_gles.get();
    } else {
      ENGINE_LOG_ERROR("the GLES2 device is not ready; the frames run without drawing");
      m_gles.reset();
    }
  }
  if (device == nullptr) {
    m_null = std::make_unique<engine::NullRenderDevice>();
    device = m_null.get();
  }
  engine::Director::getInstance()->getRenderer()->setDevice(device);
}

void GameRunnerApp::resize(const FrameSize& size) {
  engine::Director::getInstance()->getOpenGLView().setFrameSize(static_cast<float>(size.width),
                                                                static_cast<float>(size.height));
  if (m_gles) m_gles->setFrameSize(size.width, size.height);
}

FrameSize GameRunnerApp::designSize() const {
  const engine::Size design = engine::Director::getInstance()->getOpenGLView().getDesignResolutionSize();
  return {static_cast<int>(design.width), static_cast<int>(design.height)};
}

void GameRunnerApp::frame(double dt) { engine::Director::getInstance()->mainLoop(static_cast<float>(dt)); }

void GameRunnerApp::touchBegan(int id, float x, float y) { input().touchBegan(id, x, y); }
void GameRunnerApp::touchMoved(int id, float x, float y) { input().touchMoved(id, x, y); }
void GameRunnerApp::touchEnded(int id, float x, float y) { input().touchEnded(id, x, y); }
void GameRunnerApp::touchCancelled(int id, float x, float y) { input().touchCancelled(id, x, y); }
void GameRunnerApp::backKey() { input().backKey(); }

void GameRunnerApp::enterBackground() {
  if (m_inBackground || !m_delegate) return;
  m_inBackground = true;
  input().cancelAllTouches();
  m_delegate->applicationDidEnterBackground();
}

void GameRunnerApp::enterForeground() {
  if (!m_inBackground || !m_delegate) return;
  m_inBackground = false;
  m_delegate->applicationWillEnterForeground();
}

void GameRunnerApp::quit() {
  enterBackground();
  if (m_launched) tearDown();
}

bool GameRunnerApp::quitRequested() const {
  // After the teardown there is no director to ask (asking would make one).
  return !m_launched || engine::Director::getInstance()->isEnded();
}

int GameRunnerApp::exitCode() const { return Corvale::isLevelRequestRefused() ? 2 : 0; }

void GameRunnerApp::requestLevel(int map, int node, int type) {
  m_levelRequested = true;
  m_levelMap = map;
  m_levelNode = node;
  m_levelType = type;
}

void GameRunnerApp::tearDown() {
  m_launched = false;
  // The running scene exits while the game's singletons live; then the
  // game's teardown, which saves the record.
  engine::Director::getInstance()->exitScenes();
  m_delegate.reset();
  engine::HttpClient::destroyInstance();
  // The caches before the director (the texture loader posts to its queue),
  // device objects before their device, the device before the GL context.
  engine::AnimationCache::purgeSharedAnimationCache();
  engine::SpriteFrameCache::destroyInstance();
  engine::TextureCache::destroyInstance();
  engine::Director::destroyInstance();
  engine::ShaderCache::destroyInstance();
  m_gles.reset();
  m_null.reset();
  engine::TextRasterizer::setShared(nullptr);
  engine::HostMethods::setBackend(nullptr);
  m_services = DesktopHostServices();
  engine::setClockSource({});
  clearRandomFixedSeed();
  engine::FileUtils::destroyInstance();
  ENGINE_LOG_INFO("the game is torn down");
}

}  // namespace desktop
