#include "engine/io/ZipEntryRead.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/ZipCrypto.h"

namespace engine {

namespace {

// Bits of the entry's general purpose flag.
constexpr uLong kEncryptedFlag = 1;
constexpr uLong kSizesAfterDataFlag = 8;
constexpr std::size_t kChunk = 16384;
// No game file comes near this; a bigger claim is a damaged header, and the
// buffer for it is never allocated.
constexpr std::uint64_t kMaxEntrySize = 256u << 20;

// The header's size is a claim: the buffer grows with the bytes that do
// arrive, from at most this much, so a damaged header that claims a large
// entry costs no more memory than the data behind it.
constexpr std::size_t kInitialCapacity = 1u << 20;

std::size_t initialCapacity(std::size_t claimed) { return std::min(claimed, kInitialCapacity); }

// Closes the raw entry on every path.
class RawEntry {
 public:
  explicit RawEntry(unzFile file) : m_file(file) {}
  ~RawEntry() { unzCloseCurrentFile(m_file); }
  RawEntry(const RawEntry&) = delete;
  RawEntry& operator=(const RawEntry&) = delete;

 private:
  unzFile m_file;
};

// Reads up to count raw bytes; fewer only at the end of the entry.
int readRaw(unzFile file, unsigned char* bytes, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    int n = unzReadCurrentFile(file, bytes + total, static_cast<unsigned>(count - total));
    if (n < 0) return n;
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  return static_cast<int>(total);
}

bool sizeIsRight(const std::string& name, std::size_t read, std::size_t size, bool more) {
  if (read == size && !more) return true;
  // Never hand out a buffer whose tail was not read.
  ENGINE_LOG_WARNING("zip entry %s: the file size is wrong (%zu%s of %zu bytes read)", name.c_str(), read,
                     more ? " and more" : "", size);
  return false;
}

bool crcIsRight(const std::string& name, const std::vector<unsigned char>& bytes, uLong expected) {
  uLong crc = crc32(0L, Z_NULL, 0);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t part = std::min<std::size_t>(bytes.size() - done, 1u << 30);
    crc = crc32(crc, bytes.data() + done, static_cast<uInt>(part));
    done += part;
  }
  if (crc == expected) return true;
  ENGINE_LOG_WARNING("zip entry %s: CRC mismatch (damaged data or wrong password)", name.c_str());
  return false;
}

// Decrypts the raw stream chunk by chunk, inflating it when it is deflated.
class EncryptedEntryReader {
 public:
  EncryptedEntryReader(const std::string& name, const char* password, int method, std::size_t size)
      : m_name(name), m_crypto(password), m_method(method), m_size(size) {
    m_bytes.reserve(initialCapacity(size));
  }
  ~EncryptedEntryReader() {
    if (m_inflating) inflateEnd(&m_stream);
  }

  // False on damaged data; the caller checks the size and the CRC after.
  bool read(unzFile file) {
    if (m_method == Z_DEFLATED) {
      m_stream = z_stream{};
      if (inflateInit2(&m_stream, -MAX_WBITS) != Z_OK) return false;
      m_inflating = true;
    }
    unsigned char chunk[kChunk];
    int n = 0;
    while (!m_ended && !m_more && (n = readRaw(file, chunk, sizeof(chunk))) > 0) {
      m_crypto.decrypt(chunk, static_cast<std::size_t>(n));
      if (!take(chunk, static_cast<std::size_t>(n))) return false;
    }
    if (n < 0) ENGINE_LOG_WARNING("zip entry %s: damaged data (%d)", m_name.c_str(), n);
    return n >= 0;
  }

  void decryptHeader(unsigned char* header) { m_crypto.decrypt(header, ZipCrypto::s_headerSize); }
  std::size_t produced() const { return m_bytes.size(); }
  bool hasMore() const { return m_more; }
  std::vector<unsigned char>& bytes() { return m_bytes; }

 private:
  // Keeps at most the entry's size; a byte past it only marks that there is more.
  void keep(const unsigned char* data, std::size_t count) {
    const std::size_t room = m_size - m_bytes.size();
    m_bytes.insert(m_bytes.end(), data, data + std::min(room, count));
    m_more = m_more || count > room;
  }

  bool take(unsigned char* data, std::size_t count) {
    if (m_method != Z_DEFLATED) {
      keep(data, count);
      return true;
    }
    m_stream.next_in = data;
    m_stream.avail_in = static_cast<uInt>(count);
    unsigned char out[kChunk];
    while (m_stream.avail_in > 0 && !m_ended && !m_more) {
      m_stream.next_out = out;
      m_stream.avail_out = sizeof(out);
      const int ret = inflate(&m_stream, Z_NO_FLUSH);
      keep(out, sizeof(out) - m_stream.avail_out);
      if (ret == Z_STREAM_END) {
        m_ended = true;
      } else if (ret != Z_OK) {
        ENGINE_LOG_WARNING("zip entry %s: damaged data (inflate %d)", m_name.c_str(), ret);
        return false;
      }
    }
    return true;
  }

  std::string m_name;
  ZipCrypto m_crypto;
  int m_method;
  std::size_t m_size;  // as the entry's header claims
  std::vector<unsigned char> m_bytes;
  bool m_more = false;
  bool m_ended = false;
  bool m_inflating = false;
  z_stream m_stream{};
};

FileData readEncrypted(unzFile file, const std::string& name, const unz_file_info64& info,
                       const char* password) {
  if (!password || !*password) {
    ENGINE_LOG_WARNING("zip entry %s is encrypted and no password is set", name.c_str());
    return FileData::missing();
  }
  int method = 0;
  int level = 0;
  if (unzOpenCurrentFile2(file, &method, &level, 1) != UNZ_OK) {
    ENGINE_LOG_WARNING("zip entry %s: cannot open it", name.c_str());
    return FileData::missing();
  }
  RawEntry closer(file);
  if (method != 0 && method != Z_DEFLATED) {
    ENGINE_LOG_WARNING("zip entry %s: unknown compression method %d", name.c_str(), method);
    return FileData::missing();
  }

  EncryptedEntryReader reader(name, password, method, static_cast<std::size_t>(info.uncompressed_size));
  unsigned char header[ZipCrypto::s_headerSize];
  if (readRaw(file, header, sizeof(header)) != static_cast<int>(sizeof(header))) {
    ENGINE_LOG_WARNING("zip entry %s: damaged data (no encryption header)", name.c_str());
    return FileData::missing();
  }
  reader.decryptHeader(header);
  const uLong check = (info.flag & kSizesAfterDataFlag) ? (info.dosDate >> 8) : (info.crc >> 24);
  if (header[ZipCrypto::s_headerSize - 1] != (check & 0xff)) {
    ENGINE_LOG_WARNING("zip entry %s: wrong password or damaged entry", name.c_str());
    return FileData::missing();
  }
  if (!reader.read(file)) return FileData::missing();
  if (!sizeIsRight(name, reader.produced(), static_cast<std::size_t>(info.uncompressed_size),
                   reader.hasMore()))
    return FileData::missing();
  if (!crcIsRight(name, reader.bytes(), info.crc)) return FileData::missing();
  return FileData(std::move(reader.bytes()));
}

FileData readPlain(unzFile file, const std::string& name, const unz_file_info64& info) {
  if (unzOpenCurrentFile(file) != UNZ_OK) {
    ENGINE_LOG_WARNING("zip entry %s: cannot open it", name.c_str());
    return FileData::missing();
  }
  const std::size_t size = static_cast<std::size_t>(info.uncompressed_size);
  std::vector<unsigned char> bytes;
  bytes.reserve(initialCapacity(size));
  unsigned char chunk[kChunk];
  int count = 0;
  // One byte past the claimed size shows that the entry holds more.
  while (bytes.size() <= size &&
         (count = readRaw(file, chunk, std::min<std::size_t>(sizeof(chunk), size + 1 - bytes.size()))) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + count);
  }
  if (count < 0) {
    ENGINE_LOG_WARNING("zip entry %s: damaged data (%d)", name.c_str(), count);
    unzCloseCurrentFile(file);
    return FileData::missing();
  }
  if (!sizeIsRight(name, std::min(bytes.size(), size), size, bytes.size() > size)) {
    unzCloseCurrentFile(file);
    return FileData::missing();
  }
  // minizip compares the CRC on close once the whole entry was read.
  if (unzCloseCurrentFile(file) != UNZ_OK) {
    ENGINE_LOG_WARNING("zip entry %s: CRC mismatch (damaged data)", name.c_str());
    return FileData::missing();
  }
  return FileData(std::move(bytes));
}

}  // namespace

FileData readCurrentZipEntry(unzFile file, const std::string& name, const char* password) {
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    ENGINE_LOG_WARNING("zip entry %s: cannot read its header", name.c_str());
    return FileData::missing();
  }
  if (info.uncompressed_size > kMaxEntrySize) {
    ENGINE_LOG_WARNING("zip entry %s: its header claims %llu bytes, more than an entry may hold",
                       name.c_str(), static_cast<unsigned long long>(info.uncompressed_size));
    return FileData::missing();
  }
  if (info.flag & kEncryptedFlag) return readEncrypted(file, name, info, password);
  return readPlain(file, name, info);
}

}  // namespace engine
