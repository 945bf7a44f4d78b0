/*
 * Drives one game session from launch to teardown. launch() loads the settings, starts the engine
 * session, puts the host services in place and then runs the game's delegate; after that, frames
 * go to the director's main loop and touches to its input queue. m_launched and the delegate
 * pointer guard the lifecycle: both are set late in launch() and cleared in tearDown(), so a
 * repeated quit, or the destructor after a quit, does nothing more. The order inside launch() and
 * tearDown() matters, because some steps use what others set up.
 */
#include "desktop/GameRunnerApp.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "desktop/DesktopLanguage.h"
#include "desktop/DesktopSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/host/HostMethods.h"
#include "engine/host/HostSession.h"
#include "engine/host/NativeHostBackend.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/Director.h"
#include "framework/GameSettings.h"
#include "framework/RandomHelpers.h"
#include "game/data/GameApp.h"
#include "game/data/GameResCopyLayer.h"
#include "game/data/HostCallbacks.h"
#include "game/data/LevelRequest.h"

namespace desktop {
namespace {

constexpr const char* kDebugLogSetting = "engineDebugLog";

bool debugLogWanted() {
  const char* env = std::getenv("ENGINE_DEBUG_LOG");
  // Just the exact value 1 in the environment switches the log on here; another value, even 0,
  // does not switch it off but leaves the choice to the setting.
  if (env != nullptr && std::strcmp(env, "1") == 0) return true;
  return engine::Settings::getInstance().getBool(kDebugLogSetting, false);
}

engine::InputQueue& input() { return *engine::Director::getInstance()->getInputQueue(); }

}  // namespace

GameRunnerApp::GameRunnerApp(std::string settingsPath) : m_settingsPath(std::move(settingsPath)) {}

GameRunnerApp::~GameRunnerApp() {
  if (m_launched) tearDown();
}

std::string GameRunnerApp::defaultSettingsPath() { return GH_BUILD_SETTINGS_PATH; }

void GameRunnerApp::launch(const LaunchInfo& info) {
  // The settings come first, because the archive password below is read back from them.
  Corvale::GameSettings::setSettings(readDesktopSettings(m_settingsPath));
  Corvale::GameSettings::warnAboutSettingForms();
  engine::HostLaunch launch;
  launch.packagePath = info.packagePath;
  launch.docDir = info.docDir;
  launch.archivePassword = Corvale::GameSettings::getArchivePassword();
  launch.debugLog = debugLogWanted();
  launch.fixedStep = info.fixedStep;
  launch.clock = info.clock;
  launch.frameWidth = info.frameSize.width;
  launch.frameHeight = info.frameSize.height;
  launch.hasGl = info.hasGl;
  m_session.start(launch);

  auto backend = std::make_shared<engine::NativeHostBackend>();
  m_services = DesktopHostServices::install(*backend, info.docDir);
  engine::HostMethods::setBackend(backend);
  engine::ApplicationDelegate::setCurrentLanguage(languageFromEnvironment());
  if (info.seedGiven) setRandomFixedSeed(info.seed);
  if (info.resultGiven) {
    const std::array<int, 5>& r = info.result;
    Corvale::GameResCopyLayer::setStartResult(r[0], r[1] != 0, r[2], r[3], r[4]);
  }

  // Set before the delegate starts, so that a launch that fails below is still torn down.
  m_launched = true;
  // The request is kept outside this object, so a launch without one clears what an earlier launch
  // may have left.
  if (m_levelRequested)
    Corvale::setLevelRequest({m_levelMap, m_levelNode, m_levelType});
  else
    Corvale::clearLevelRequest();
  m_delegate = std::make_unique<GameApp>();
  // A failed start ends the director instead of throwing; quitRequested() then answers true and
  // the runner can leave in the usual way.
  if (!m_delegate->applicationDidFinishLaunching()) {
    ENGINE_LOG_ERROR("the game did not launch");
    engine::Director::getInstance()->end();
  }
}

void GameRunnerApp::resize(const FrameSize& size) { m_session.resize(size.width, size.height); }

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

void GameRunnerApp::hostCallback(const std::string& name, const std::vector<std::string>& arguments) {
  std::string answer, error;
  if (!NativeInfo::callByName(name, arguments, answer, error)) {
    ENGINE_LOG_ERROR("%s", error.c_str());
    return;
  }
  ENGINE_LOG_INFO("host %s answered %s", name.c_str(), answer.empty() ? "nothing" : answer.c_str());
}

void GameRunnerApp::quit() {
  // Has to run while the delegate still exists, so that the game hears of the background before it
  // is deleted; if already in the background, this does nothing.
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
  // Cleared first, so that quitRequested() stops asking the director from here on.
  m_launched = false;
  // The running scene exits while the game's singletons live; then the
  // game's teardown, which saves the record.
  engine::Director::getInstance()->exitScenes();
  m_delegate.reset();
  m_session.tearDown();
  // The game's calls are cut off from the backend before the services behind it are dropped.
  engine::HostMethods::setBackend(nullptr);
  m_services = DesktopHostServices();
  clearRandomFixedSeed();
  ENGINE_LOG_INFO("the game is torn down");
}

}  // namespace desktop
