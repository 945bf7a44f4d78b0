// The runner's command line: the input split at NUL bytes into arguments.
#include "desktop/RunnerOptions.h"

#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  // A last argument needs no closing NUL, but an empty one is dropped: "a", NUL gives one
  // argument, while "a", NUL, NUL, "b" gives three, the middle one empty.
  if (!current.empty()) args.push_back(current);
  const desktop::CommandLine line = desktop::parseCommandLine(args);
  // A refused command line must say why.
  if (line.outcome == desktop::CommandLine::Outcome::Error) fuzzsupport::check(!line.error.empty());
  if (line.outcome == desktop::CommandLine::Outcome::Run) fuzzsupport::check(line.options.frames >= 0);
  return 0;
}
