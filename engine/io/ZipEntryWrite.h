#pragma once

#include <minizip/zip.h>

#include <string>

#include "engine/io/ZipCrypto.h"

namespace engine {

// How writeZipEntry stores one entry.
struct ZipEntryFormat {
  bool deflated = true;    // else stored as it is
  int level = -1;          // zlib's level for a deflated entry; -1 is zlib's default
  std::string password;    // non-empty: the zip format's traditional encryption
  ZipCrypto::Salt salt{};  // the encryption header's random bytes
  tm_zip date{};           // the entry's time stamp
};

// Adds one entry to an archive that minizip writes. An encrypted entry is
// deflated and encrypted here and handed to minizip raw, with the encryption
// flag and the plain data's size and CRC, because the installed minizip's own
// encryption makes entries no reader accepts. False when minizip or zlib
// refuses.
bool writeZipEntry(zipFile zip, const std::string& name, const std::string& bytes,
                   const ZipEntryFormat& format);

}  // namespace engine
