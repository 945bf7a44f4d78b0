/*
 * Gives minizip its file access through pread and a 64 KiB read window, so that its many tiny
 * header reads don't each cost a system call. openZipArchive fills the callback table and opens
 * the archive; openStream creates a Stream that the other callbacks receive back, until
 * closeStream frees it. Seeking only changes the Stream's position, and the next read decides
 * whether the window still serves. On request the open also yields a stamp of the file's identity
 * and directory.
 */
#include "engine/io/ZipFileStream.h"

#include <fcntl.h>
#include <minizip/ioapi.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kWindow = 64 * 1024;

// The state of one open archive. The window holds windowLength valid bytes from file offset
// windowStart on; its buffer is allocated at the first small read.
struct Stream {
  int fd = -1;
  std::uint64_t size = 0;
  std::uint64_t position = 0;
  std::vector<unsigned char> window;
  std::uint64_t windowStart = 0;
  std::size_t windowLength = 0;
  // Set by a read error and never cleared; errorStream reports it, since a short count alone looks
  // like the end of the file.
  bool failed = false;
};

// Reads count bytes at offset, fewer only at the end of the file.
std::size_t readAt(Stream& s, unsigned char* out, std::size_t count, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = pread(s.fd, out + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) s.failed = true;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// minizip hands the opaque pointer to every callback; only this one uses it,
// and only while unzOpen2_64 runs: it points at the caller's stamp, or is null.
voidpf ZCALLBACK openStream(voidpf opaque, const void* filename, int mode) {
  // Only reading is supported, so a mode that asks for writing is refused here.
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !filename) return nullptr;
  const int fd = open(static_cast<const char*>(filename), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  // Only a regular file has an st_size that can serve as the base for seeks from the end.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return nullptr;
  }
  if (opaque) {
    ZipFileStamp& stamp = *static_cast<ZipFileStamp*>(opaque);
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  }
  auto s = std::make_unique<Stream>();
  s->fd = fd;
  s->size = static_cast<std::uint64_t>(info.st_size);
  return s.release();  // minizip hands it back to closeStream
}

uLong ZCALLBACK readStream(voidpf, voidpf stream, void* buffer, uLong size) {
  Stream& s = *static_cast<Stream*>(stream);
  unsigned char* out = static_cast<unsigned char*>(buffer);
  std::size_t count = static_cast<std::size_t>(size);
  // A read as large as the window goes straight to the caller's buffer. The window stays usable,
  // because it is tied to file offsets and not to the position.
  if (count >= kWindow) {
    const std::size_t n = readAt(s, out, count, s.position);
    s.position += n;
    return static_cast<uLong>(n);
  }
  const bool inWindow = s.position >= s.windowStart && s.position + count <= s.windowStart + s.windowLength;
  if (!inWindow) {
    // The end-of-directory search walks backwards from the end of the file:
    // a window that ends where the read ends serves its next steps too.
    const bool backwards = s.position < s.windowStart;
    const std::uint64_t end = s.position + count;
    s.window.resize(kWindow);
    // Example: a read of 1000 bytes at 100000, below the window's start, ends at 101000, so the
    // window starts at 101000 - 65536 = 35464. If the read ends within the first 64 KiB, the
    // window starts at 0. Either way it covers the whole request, as count is below kWindow here.
    s.windowStart = backwards && end > kWindow ? end - kWindow : (backwards ? 0 : s.position);
    s.windowLength = readAt(s, s.window.data(), kWindow, s.windowStart);
  }
  const std::size_t offset = static_cast<std::size_t>(s.position - s.windowStart);
  // Near the end of the file the window may be short: with 300 valid bytes, offset 200 and count
  // 250, n is 100. The inner min keeps the subtraction from wrapping when the position lies past
  // the end, which gives n = 0.
  const std::size_t n = std::min(count, s.windowLength - std::min(offset, s.windowLength));
  if (n == 1) {
    *out = s.window[offset];  // minizip reads its headers byte by byte
  } else {
    std::memcpy(out, s.window.data() + offset, n);
  }
  s.position += n;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK writeStream(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK tellStream(voidpf, voidpf stream) { return static_cast<Stream*>(stream)->position; }

long ZCALLBACK seekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  Stream& s = *static_cast<Stream*>(stream);
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = s.position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = s.size; break;
    default: return -1;
  }
  // No I/O happens and the window is kept, so a seek back into it costs no new read.
  s.position = base + offset;
  return 0;
}

int ZCALLBACK closeStream(voidpf, voidpf stream) {
  // Takes back the ownership that openStream released, so the Stream is freed on return, after its
  // descriptor is closed.
  std::unique_ptr<Stream> s(static_cast<Stream*>(stream));
  return close(s->fd);
}

int ZCALLBACK errorStream(voidpf, voidpf stream) { return static_cast<Stream*>(stream)->failed ? 1 : 0; }

}  // namespace

// Entry count and directory offset come from the archive's own contents, so they can tell two
// states apart even when the file's size and time agree.
bool ZipFileStamp::operator==(const ZipFileStamp& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modifiedNs == other.modifiedNs && entryCount == other.entryCount &&
         directoryOffset == other.directoryOffset;
}

unzFile openZipArchive(const std::string& path, ZipFileStamp* stamp) {
  if (path.empty()) return nullptr;
  zlib_filefunc64_def functions;
  functions.zopen64_file = openStream;
  functions.zread_file = readStream;
  functions.zwrite_file = writeStream;
  functions.ztell64_file = tellStream;
  functions.zseek64_file = seekStream;
  functions.zclose_file = closeStream;
  functions.zerror_file = errorStream;
  // Filled by openStream and copied out only after success, so a failed open leaves the caller's
  // stamp as it was. It is a local: callbacks that run after this function returns must not touch
  // the opaque pointer.
  ZipFileStamp opened;
  functions.opaque = stamp ? &opened : nullptr;
  unzFile file = unzOpen2_64(path.c_str(), &functions);
  if (file && stamp) {
    unz_global_info64 global;
    if (unzGetGlobalInfo64(file, &global) == UNZ_OK) opened.entryCount = global.number_entry;
    // A fresh handle stands on the first record: the directory's start.
    opened.directoryOffset = unzGetOffset64(file);
    *stamp = opened;
  }
  return file;
}

}  // namespace engine
