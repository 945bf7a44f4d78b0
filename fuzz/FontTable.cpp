// The font table (fonts.txt), then a look-up of every name it gives. Whether
// a file exists is decided by its name, so a run never touches the disk.
#include "engine/label/FontTable.h"

#include <sstream>

#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzsupport::text(data, size);
  engine::FontTable table;
  table.setFileExists([](const std::string& path) { return path.size() % 2 == 0; });
  table.setBaseDirectory("/fonts");
  table.loadFromString(text, "fonts.txt");
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string name;
    if (words >> name) {
      table.hasFont(name);
      table.fileForFont(name);
    }
  }
  table.fileForFont("no such font");
  return 0;
}
