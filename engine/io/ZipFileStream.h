#pragma once

#include <minizip/unzip.h>

#include <string>

namespace engine {

// Opens a zip archive for reading through a buffered stream of our own.
// minizip's stdio stream seeks before every directory record, which costs
// microseconds per entry; a name lookup in an archive of thousands of entries
// then takes milliseconds. This stream serves small reads from one window
// of the file and big ones straight from the file. Null when the archive does
// not open. Close with unzClose.
unzFile openZipArchive(const std::string& path);

}  // namespace engine
