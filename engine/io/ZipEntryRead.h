#pragma once

#include <minizip/unzip.h>

#include <string>

#include "engine/io/FileData.h"

namespace engine {

// Reads the entry that the handle currently stands on, whole: opens it (with
// the password when one is given and the entry is encrypted), reads every
// byte, and closes it. An entry whose header claims more than 256 MiB, a
// failed open, a read error, a count that differs from the entry's size, or a
// CRC mismatch on close (a damaged entry or a wrong password) gives a missing
// FileData and a log line naming the entry.
FileData readCurrentZipEntry(unzFile file, const std::string& name, const char* password);

}  // namespace engine
