#include "tools/assetlib/ZipFile.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <cstdio>
#include <random>

#include "engine/base/Log.h"
#include "engine/io/ZipEntryWrite.h"
#include "tools/assetlib/Files.h"

namespace assetlib {

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries, const std::string& password) {
  if (!makeParentDirs(path)) return false;
  // Written aside and renamed, so a failed run never leaves a half archive under the name.
  std::string part = path + ".part";
  zipFile zip = zipOpen64(part.c_str(), APPEND_STATUS_CREATE);
  if (!zip) {
    ENGINE_LOG_ERROR("cannot create %s", path.c_str());
    return false;
  }
  engine::ZipEntryFormat format;
  format.level = Z_BEST_COMPRESSION;
  format.password = password;
  // A fixed date keeps the archive the same from build to build.
  format.date.tm_year = 2020;
  format.date.tm_mday = 1;
  std::random_device random;
  bool ok = true;
  for (const ZipEntry& e : entries) {
    format.deflated = !e.store;
    for (unsigned char& b : format.salt) b = static_cast<unsigned char>(random() & 0xFF);
    if (!engine::writeZipEntry(zip, e.name, e.bytes, format)) {
      ENGINE_LOG_ERROR("cannot add %s to %s", e.name.c_str(), path.c_str());
      ok = false;
      break;
    }
  }
  if (zipClose(zip, nullptr) != ZIP_OK) {
    ENGINE_LOG_ERROR("cannot finish %s", path.c_str());
    ok = false;
  }
  if (ok && std::rename(part.c_str(), path.c_str()) != 0) {
    ENGINE_LOG_ERROR("cannot move %s into place", path.c_str());
    ok = false;
  }
  if (!ok) std::remove(part.c_str());
  return ok;
}

}  // namespace assetlib
