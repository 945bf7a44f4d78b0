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
// goes to the director's input queue; quitting deletes the delegate (which
// saves) and tears the engine down.
class GameRunnerApp : public RunnerApp {
 public:
  // The settings file read at launch; the environment overrides it.
  explicit GameRunnerApp(std::string settingsPath);
  ~GameRunnerApp() override;

  // The build's settings file.
  static std::string defaultSettingsPath();
  // The document directory of a run without --doc-dir:
  // $XDG_DATA_HOME/glimmerhunt2, else ~/.local/share/glimmerhunt2, else
  // ./glimmerhunt2-data. Made when missing.
  static std::string defaultDocDir();

  void launch(const LaunchInfo& given) override;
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
  void hostCallback(const std::string& name, const std::vector<std::string>& arguments) override;

 private:
  void tearDown();

  std::string m_settingsPath;
  DesktopHostServices m_services;
  engine::HostSession m_session;
  std::unique_ptr<engine::ApplicationDelegate> m_delegate;
  bool m_launched = false;
  bool m_inBackground = false;
};

}  // namespace desktop
