#pragma once

#include <memory>
#include <string>

#include "desktop/DesktopHostServices.h"
#include "desktop/RunnerApp.h"
#include "engine/host/HostSession.h"

namespace engine {
class ApplicationDelegate;
}  // namespace engine

namespace desktop {

// The game behind the runner, driven as a phone's host drives it: the file
// utilities, settings, host services, language, seed, clock, audio and render
// device set up, then the game's delegate launched on the director. Input
// goes to the director's input queue. Quitting exits the running scene,
// deletes the delegate (which saves), then tears the engine down: the caches
// before the director, the render device after both. The paths (document directory,
// package) are checked before launch (RunnerPaths.h).
class GameRunnerApp : public RunnerApp {
 public:
  // The settings file read at launch; the environment overrides it.
  explicit GameRunnerApp(std::string settingsPath);
  ~GameRunnerApp() override;

  // The build's settings file.
  static std::string defaultSettingsPath();

  void launch(const LaunchInfo& info) override;
  void resize(const FrameSize& size) override;
  FrameSize designSize() const override;
  void frame(double dt) override;

  void touchBegan(int id, float x, float y) override;
  void touchMoved(int id, float x, float y) override;
  void touchEnded(int id, float x, float y) override;
  void touchCancelled(int id, float x, float y) override;
  void backKey() override;

  void enterBackground() override;
  void enterForeground() override;
  void quit() override;
  bool quitRequested() const override;
  // 2 when the requested level is not in the level table.
  int exitCode() const override;

  // The level the first scene hands over to instead of the main menu
  // (--level); type -1 keeps the level table's. Before launch.
  void requestLevel(int map, int node, int type);
  void hostCallback(const std::string& name, const std::vector<std::string>& arguments) override;

 private:
  void tearDown();

  std::string m_settingsPath;
  DesktopHostServices m_services;
  engine::HostSession m_session;
  std::unique_ptr<engine::ApplicationDelegate> m_delegate;
  bool m_launched = false;
  bool m_inBackground = false;
  bool m_levelRequested = false;
  int m_levelMap = 0;
  int m_levelNode = 0;
  int m_levelType = -1;
};

}  // namespace desktop
