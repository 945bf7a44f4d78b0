/*
 * Turns the generator's index into the two finished files. Each listed file is loaded whole into
 * memory and goes by its place into one of two entry lists. The resources archive is written
 * first, because the package carries the finished archive as one of its own entries. The first
 * failed step ends the run with false, and the steps after it are not tried.
 */
#include "tools/assetlib/Packer.h"

#include "engine/base/Log.h"
#include "tools/assetlib/Files.h"
#include "tools/assetlib/Settings.h"
#include "tools/assetlib/TableLine.h"
#include "tools/assetlib/ZipFile.h"

namespace assetlib {

const char* const kReadyMarkerEntry = "ParEffect/wrong.png";

std::vector<GeneratedFile> readIndex(const std::string& text) {
  std::vector<GeneratedFile> files;
  forEachTableLine(text, false, [&](const TableLine& l) {
    // The word count is tested first, so words[0] and words[1] are read only when both exist.
    if (l.words.size() == 2 && (l.words[0] == "res" || l.words[0] == "package")) {
      files.push_back({l.words[1], l.words[0] == "package" ? Place::Package : Place::Res});
    } else {
      ENGINE_LOG_WARNING("index line %d is not \"res|package <path>\"; skipped", l.number);
    }
  });
  return files;
}

bool packAll(const PackOptions& options) {
  // Tested before any file is read or written, so a malformed password leaves earlier outputs as
  // they were.
  if (!isArchivePassword(options.password)) {
    ENGINE_LOG_ERROR("the archive password must be 32 lower-case hex digits");
    return false;
  }
  std::string indexText;
  if (!readFile(options.indexPath, indexText)) return false;
  std::vector<ZipEntry> res;
  std::vector<ZipEntry> package;
  bool marker = false;
  for (const GeneratedFile& f : readIndex(indexText)) {
    ZipEntry entry;
    if (!readFile(options.filesDir + "/" + f.path, entry.bytes)) return false;
    if (f.place == Place::Package) {
      entry.name = "assets/" + f.path;
      package.push_back(std::move(entry));
    } else {
      entry.name = f.path;
      // Only this branch sets the flag: a marker listed as a "package" file does not count.
      marker = marker || f.path == kReadyMarkerEntry;
      res.push_back(std::move(entry));
    }
  }
  if (!marker) {
    ENGINE_LOG_ERROR("the resources archive lacks %s, which marks a complete copy", kReadyMarkerEntry);
    return false;
  }
  if (!writeZip(options.resPath, res, options.password)) return false;
  ZipEntry archive;
  archive.name = "assets/game.res";
  archive.store = true;  // its entries are compressed already
  if (!readFile(options.resPath, archive.bytes)) return false;
  package.push_back(std::move(archive));
  if (!writeZip(options.packagePath, package)) return false;
  // The package count includes game.res itself: three "package" files are logged as 4.
  ENGINE_LOG_INFO("packed %zu files into %s and %zu into %s", res.size(), options.resPath.c_str(),
                  package.size(), options.packagePath.c_str());
  return true;
}

}  // namespace assetlib
