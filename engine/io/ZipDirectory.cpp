/*
 * Looks up one name in a zip's central directory without minizip. The path goes backwards: the
 * file's tail is read to locate the end record, that record tells where the directory lies, and
 * the directory is then read in one piece and walked record by record. The result starts as
 * Unknown and changes only when the name matches or when the walk gets through the last record, so
 * an I/O error or a malformed structure is never reported as Absent.
 */
#include "engine/io/ZipDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kRecordSignature = 0x02014b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kRecordSize = 46;
constexpr std::size_t kMaxComment = 0xffff;
constexpr std::uint32_t kZip64Marker = 0xffffffffu;

// Zip fields are little-endian and may start at odd offsets, so the values are put together byte
// by byte instead of through a cast pointer.
std::uint16_t get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t get32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Fills the whole buffer or fails: pread may deliver less than asked, so the loop goes on from
// what has arrived, and the end of the file before the buffer is full counts as failure.
bool readAt(int fd, std::vector<unsigned char>& out, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

class ScopedFd {
 public:
  explicit ScopedFd(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~ScopedFd() {
    if (m_fd >= 0) close(m_fd);
  }
  ScopedFd(const ScopedFd&) = delete;
  ScopedFd& operator=(const ScopedFd&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

}  // namespace

ZipDirectoryLookup ZipDirectoryLookup::find(const std::string& archivePath, const std::string& name) {
  ZipDirectoryLookup lookup;
  ScopedFd fd(archivePath);
  struct stat info;
  if (fd.get() < 0 || fstat(fd.get(), &info) != 0 || static_cast<std::uint64_t>(info.st_size) < kEndSize) {
    return lookup;
  }
  const std::uint64_t fileSize = static_cast<std::uint64_t>(info.st_size);

  // The end record sits in the last 22 bytes plus at most a 64 KiB comment.
  std::vector<unsigned char> tail(
      static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kEndSize + kMaxComment)));
  const std::uint64_t tailStart = fileSize - tail.size();
  if (!readAt(fd.get(), tail, tailStart)) return lookup;
  // One past the last place where an end record fits, because the loop steps down before it looks.
  // A 22-byte file starts at 1 and tests offset 0 only.
  std::size_t end = tail.size() - kEndSize + 1;
  do {
    --end;
  } while (end > 0 && get32(&tail[end]) != kEndSignature);
  // The loop also stops at offset 0 without a match, so the signature is tested once more.
  if (get32(&tail[end]) != kEndSignature) return lookup;
  const std::uint16_t count = get16(&tail[end + 10]);
  const std::uint32_t directorySize = get32(&tail[end + 12]);
  const std::uint32_t directoryOffset = get32(&tail[end + 16]);
  // These values mean that the real numbers are in a zip64 record, which is not parsed here.
  if (count == 0xffff || directorySize == kZip64Marker || directoryOffset == kZip64Marker) return lookup;
  // The directory has to end at or before the end record. The sum is made in 64 bits so that it
  // cannot wrap, and the test keeps the allocation below within the file's size.
  if (static_cast<std::uint64_t>(directoryOffset) + directorySize > tailStart + end) return lookup;

  std::vector<unsigned char> directory(directorySize);
  if (!readAt(fd.get(), directory, directoryOffset)) return lookup;
  std::size_t at = 0;
  for (std::uint16_t i = 0; i < count; ++i) {
    if (at + kRecordSize > directory.size() || get32(&directory[at]) != kRecordSignature) return lookup;
    const std::size_t nameLength = get16(&directory[at + 28]);
    // A record is 46 fixed bytes, then name, extra field and comment: with lengths 8, 4 and 0 the
    // next one starts 58 bytes on.
    const std::size_t next =
        at + kRecordSize + nameLength + get16(&directory[at + 30]) + get16(&directory[at + 32]);
    if (next > directory.size()) return lookup;
    if (nameLength == name.size() &&
        std::memcmp(&directory[at + kRecordSize], name.data(), nameLength) == 0) {
      lookup.result = Result::Found;
      lookup.recordOffset = directoryOffset + at;
      return lookup;
    }
    at = next;
  }
  lookup.result = Result::Absent;
  return lookup;
}

}  // namespace engine
