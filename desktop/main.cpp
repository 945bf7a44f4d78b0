/*
 * Checks what a run needs, then hands control to the Runner, whose result becomes the exit code.
 * The order matters: the options name the script to load, and endProblem() looks at both options
 * and script. Help exits with 0, while a problem found before the run exits with 2 and a message
 * on stderr.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/GameRunnerApp.h"
#include "desktop/Runner.h"
#include "desktop/RunnerOptions.h"
#include "desktop/RunnerPaths.h"
#include "desktop/RunnerScript.h"

int main(int argc, char** argv) {
  std::string program = argc > 0 ? argv[0] : "glimmerhunt2";
  // With argc 0 there is no program name to skip, and starting at argv + 1 would put the range's
  // begin past its end.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  desktop::CommandLine line = desktop::parseCommandLine(args);
  if (line.outcome == desktop::CommandLine::Outcome::Help) {
    std::fputs(desktop::usageText(program).c_str(), stdout);
    return 0;
  }
  if (line.outcome == desktop::CommandLine::Outcome::Error) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), line.error.c_str(),
                 desktop::usageText(program).c_str());
    return 2;
  }

  desktop::RunnerScript script;
  std::string error;
  if (!line.options.scriptPath.empty() && !script.load(line.options.scriptPath, &error)) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
    return 2;
  }
  error = desktop::Runner::endProblem(line.options, script);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), error.c_str(), desktop::usageText(program).c_str());
    return 2;
  }

  error = desktop::prepareRunPaths(line.options);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
    return 2;
  }

  desktop::GameRunnerApp app(desktop::GameRunnerApp::defaultSettingsPath());
  if (line.options.levelGiven)
    app.requestLevel(line.options.levelMap, line.options.levelNode, line.options.levelType);
  desktop::Runner runner(line.options, script, app);
  return runner.run();
}
