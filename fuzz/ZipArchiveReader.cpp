// Zip archives, the input being the whole archive file: the directory and
// index, every listed entry read whole through both handles (inflate, size
// and CRC checks), the chunked copy of the first entry, and every entry read
// again as the password archive is read (ZipCrypto). The seeds' password
// entries use the password below.
#include "engine/io/ZipArchiveReader.h"

#include <cstdio>

#include "engine/io/FileUtils.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

constexpr const char* kPassword = "fuzz-password";
// Enough entries to reach every path; a longer directory only costs time.
constexpr std::size_t kMaxEntries = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::clearScratch();
  const std::string path = fuzzsupport::writeScratchFile("fuzz.zip", data, size);
  std::vector<std::string> names;
  {
    engine::ZipArchiveReader reader(path, "");
    if (!reader.isOpen()) return 0;
    names = reader.getEntryNames();
    if (names.size() > kMaxEntries) names.resize(kMaxEntries);
    for (const std::string& name : names) {
      fuzzsupport::check(reader.fileExists(name));
      const std::uint64_t claimed = reader.getEntrySize(name);
      for (engine::ZipHandle handle : {engine::ZipHandle::First, engine::ZipHandle::Second}) {
        const engine::FileData entry = reader.getFileData(name, handle);
        fuzzsupport::check(entry.isMissing() || entry.size() == claimed);
      }
    }
    if (!names.empty()) {
      reader.isZipFileReadyOk(names.front());
      if (reader.startSaveInsideZipToWriteablePath(names.front(), 4096, fuzzsupport::scratchPath()) > 0) {
        while (reader.progressSaveInsideZipToWriteablePath() > 0) {
        }
        reader.endSaveInsideZipToWriteablePath();
        reader.isCopyReady(names.front(), names.front(), fuzzsupport::scratchPath());
      }
    }
  }
  for (const std::string& name : names) engine::FileUtils::getFileDataFromZipPW(path, name, kPassword);
  return 0;
}
