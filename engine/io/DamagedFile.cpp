#include "engine/io/DamagedFile.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/base/Format.h"

namespace engine {

bool moveDamagedFileAside(const std::string& path, std::string& aside) {
  const LocalTime t = readClock().local;
  const std::string stamp = formatString("%s.damaged-%04d%02d%02d-%02d%02d%02d", path.c_str(), t.year,
                                         t.month, t.day, t.hour, t.minute, t.second);
  aside = stamp;
  // Any entry under the name counts, also one this process cannot read.
  struct stat taken;
  for (int n = 2; ::lstat(aside.c_str(), &taken) == 0; ++n) aside = stamp + "-" + std::to_string(n);
  return std::rename(path.c_str(), aside.c_str()) == 0;
}

}  // namespace engine
