// The runner's --script files: a parse, and what an accepted script promises.
#include "desktop/RunnerScript.h"

#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  desktop::RunnerScript script;
  std::string error;
  if (!script.parse(fuzzsupport::text(data, size), "fuzz.script", &error)) {
    fuzzsupport::check(!error.empty());
    return 0;
  }
  int frame = 0;
  for (const desktop::ScriptEvent& event : script.events()) {
    fuzzsupport::check(event.frame >= frame);
    frame = event.frame;
    desktop::scriptEventName(event.kind);
  }
  script.quitFrame();
  return 0;
}
