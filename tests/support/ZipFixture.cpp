#include "tests/support/ZipFixture.h"

#include <minizip/zip.h>
#include <zlib.h>

#include "engine/io/ZipCrypto.h"
#include "tests/support/ScratchDirectory.h"

namespace testsupport {

namespace {

constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr uLong kEncryptedFlag = 1;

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

std::string deflateRaw(const std::string& bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    return std::string();
  }
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  const int ret = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return ret == Z_STREAM_END ? out : std::string();
}

// The stored bytes of an encrypted entry: the 12-byte header, whose last
// byte is the CRC's high byte, then the (deflated) data, all encrypted.
std::string encryptedPayload(const ZipFixtureEntry& entry, uLong crc) {
  std::string payload(engine::ZipCrypto::s_headerSize, '\0');
  std::uint32_t state = static_cast<std::uint32_t>(crc) ^ 0x9e3779b9u;
  for (char& b : payload) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<char>(state >> 24);
  }
  payload.back() = static_cast<char>((crc >> 24) & 0xff);
  payload += entry.compressed ? deflateRaw(entry.bytes) : entry.bytes;
  engine::ZipCrypto(entry.password).encrypt(reinterpret_cast<unsigned char*>(&payload[0]), payload.size());
  return payload;
}

bool addEntry(zipFile zip, const ZipFixtureEntry& entry) {
  zip_fileinfo info{};
  const uLong crc =
      crc32(0L, reinterpret_cast<const Bytef*>(entry.bytes.data()), static_cast<uInt>(entry.bytes.size()));
  const int method = entry.compressed ? Z_DEFLATED : 0;
  const int level = entry.compressed ? Z_DEFAULT_COMPRESSION : 0;
  if (entry.password.empty()) {
    if (zipOpenNewFileInZip3(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level,
                             0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0) != ZIP_OK) {
      return false;
    }
    const bool written =
        entry.bytes.empty() ||
        zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())) == ZIP_OK;
    return zipCloseFileInZip(zip) == ZIP_OK && written;
  }
  // minizip's own encryption is broken in the installed build: write the
  // entry raw, encrypted here, with the encryption flag set.
  const std::string payload = encryptedPayload(entry, crc);
  if (zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 1,
                           -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                           kEncryptedFlag) != ZIP_OK) {
    return false;
  }
  const bool written =
      zipWriteInFileInZip(zip, payload.data(), static_cast<unsigned>(payload.size())) == ZIP_OK;
  return zipCloseFileInZipRaw(zip, static_cast<uLong>(entry.bytes.size()), crc) == ZIP_OK && written;
}

}  // namespace

bool writeZipArchive(const std::string& path, const std::vector<ZipFixtureEntry>& entries,
                     const std::string& comment) {
  if (!writeFileBytes(path, std::string())) return false;  // makes the folders
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const ZipFixtureEntry& entry : entries) ok = ok && addEntry(zip, entry);
  return zipClose(zip, comment.empty() ? nullptr : comment.c_str()) == ZIP_OK && ok;
}

bool setZipEntrySize(const std::string& path, const std::string& name, std::uint32_t size) {
  std::string bytes = readFileBytes(path);
  if (bytes.size() < 22) return false;
  std::size_t end = bytes.size() - 22;
  while (end > 0 && read32(bytes, end) != kEndOfCentralDirectory) --end;
  if (read32(bytes, end) != kEndOfCentralDirectory) return false;
  const std::uint16_t count = read16(bytes, end + 10);
  std::size_t at = read32(bytes, end + 16);
  for (std::uint16_t i = 0; i < count && at + 46 <= bytes.size(); ++i) {
    if (read32(bytes, at) != kCentralHeader) return false;
    const std::uint16_t nameLength = read16(bytes, at + 28);
    const std::size_t next = at + 46 + nameLength + read16(bytes, at + 30) + read16(bytes, at + 32);
    if (bytes.compare(at + 46, nameLength, name) == 0 && nameLength == name.size()) {
      const std::size_t local = read32(bytes, at + 42);
      if (local + 30 > bytes.size() || read32(bytes, local) != kLocalHeader) return false;
      write32(bytes, at + 24, size);
      write32(bytes, local + 22, size);
      return writeFileBytes(path, bytes);
    }
    at = next;
  }
  return false;
}

}  // namespace testsupport
