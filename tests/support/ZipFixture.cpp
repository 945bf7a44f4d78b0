/*
 * Builds zip archives for tests and can falsify an entry's declared size afterwards.
 * writeZipArchive() goes through minizip and the engine's own entry writer, while
 * setZipEntrySize() edits the finished file's bytes directly, finding the entry through the
 * central directory at the end.
 */
#include "tests/support/ZipFixture.h"

#include <minizip/zip.h>
#include <zlib.h>

#include "engine/io/ZipEntryWrite.h"
#include "tests/support/ScratchDirectory.h"

namespace testsupport {

namespace {

constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;

// Zip numbers are little-endian. Each byte passes through unsigned char first, or a byte of 0x80
// and above could be sign-extended and spoil the higher bits.
std::uint32_t read32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

std::uint16_t read16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void write32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

bool addEntry(zipFile zip, const ZipFixtureEntry& entry) {
  engine::ZipEntryFormat format;
  format.deflated = entry.compressed;
  format.password = entry.password;
  // Header bytes that are the same on every run keep each fixture's bytes,
  // and so what a wrong password does to them, reproducible.
  std::uint32_t state =
      static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(entry.bytes.data()),
                                       static_cast<uInt>(entry.bytes.size()))) ^
      0x9e3779b9u;
  // The state starts from the content's CRC, so the salt depends on the entry's bytes and not on
  // the run. Each round takes the top byte of the new state.
  for (unsigned char& b : format.salt) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<unsigned char>(state >> 24);
  }
  return engine::writeZipEntry(zip, entry.name, entry.bytes, format);
}

}  // namespace

bool writeZipArchive(const std::string& path, const std::vector<ZipFixtureEntry>& entries,
                     const std::string& comment) {
  if (!writeFileBytes(path, std::string())) return false;  // makes the folders
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  // After the first failure the remaining entries are left out, but the archive is still closed
  // below.
  for (const ZipFixtureEntry& entry : entries) ok = ok && addEntry(zip, entry);
  return zipClose(zip, comment.empty() ? nullptr : comment.c_str()) == ZIP_OK && ok;
}

bool setZipEntrySize(const std::string& path, const std::string& name, std::uint32_t size) {
  std::string bytes = readFileBytes(path);
  if (bytes.size() < 22) return false;
  // The end record is 22 bytes without its comment. A comment moves it forward from the file's
  // end, so the search walks back until the signature matches.
  std::size_t end = bytes.size() - 22;
  while (end > 0 && read32(bytes, end) != kEndOfCentralDirectory) --end;
  if (read32(bytes, end) != kEndOfCentralDirectory) return false;
  const std::uint16_t count = read16(bytes, end + 10);
  std::size_t at = read32(bytes, end + 16);
  for (std::uint16_t i = 0; i < count && at + 46 <= bytes.size(); ++i) {
    if (read32(bytes, at) != kCentralHeader) return false;
    const std::uint16_t nameLength = read16(bytes, at + 28);
    // A central header has 46 fixed bytes, then name, extra field and comment. With a 5-byte name
    // and nothing else, the next header is 51 bytes on.
    const std::size_t next = at + 46 + nameLength + read16(bytes, at + 30) + read16(bytes, at + 32);
    if (bytes.compare(at + 46, nameLength, name) == 0 && nameLength == name.size()) {
      const std::size_t local = read32(bytes, at + 42);
      if (local + 30 > bytes.size() || read32(bytes, local) != kLocalHeader) return false;
      // The uncompressed size stands in both the central and the local header, and both are
      // changed so that they agree. The entry's data and compressed size stay as they were.
      write32(bytes, at + 24, size);
      write32(bytes, local + 22, size);
      return writeFileBytes(path, bytes);
    }
    at = next;
  }
  return false;
}

}  // namespace testsupport
