#include "game/data/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace Corvale {

namespace {

std::function<bool(SaveFile::Step)>& faultHook() {
  static std::function<bool(SaveFile::Step)> s_hook;
  return s_hook;
}

bool faulted(SaveFile::Step step) {
  if (faultHook() && faultHook()(step)) {
    errno = EIO;
    return true;
  }
  return false;
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool fail(SaveFile::Step step, const std::string& path, const std::string& tempPath) {
  const int error = errno;
  ENGINE_LOG_ERROR("save file: %s failed for %s: errno %d (%s)", SaveFile::stepName(step), path.c_str(),
                   error, std::strerror(error));
  std::remove(tempPath.c_str());
  return false;
}

// Writes all bytes; EINTR and partial writes are retried.
bool writeAll(int fd, const unsigned char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

const char* SaveFile::stepName(Step step) {
  switch (step) {
    case Step::Open: return "open";
    case Step::Write: return "write";
    case Step::Sync: return "fsync";
    case Step::Close: return "close";
    case Step::RenameToBackup: return "rename to backup";
    case Step::RenameIntoPlace: return "rename into place";
    case Step::SyncDirectory: return "fsync of the directory";
  }
  return "?";
}

void SaveFile::setFaultHook(std::function<bool(Step)> hook) { faultHook() = std::move(hook); }

bool SaveFile::replace(const std::string& path, const std::string& backupPath, const std::string& tempPath,
                       const unsigned char* bytes, std::size_t size) {
  const int fd =
      faulted(Step::Open) ? -1 : ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(Step::Open, tempPath, tempPath);
  // A faulted write stops half-way, as a full disk would.
  bool written = false;
  if (faulted(Step::Write)) {
    writeAll(fd, bytes, size / 2);
    errno = EIO;
  } else {
    written = writeAll(fd, bytes, size);
  }
  if (!written) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return fail(Step::Write, tempPath, tempPath);
  }
  if (faulted(Step::Sync) || ::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return fail(Step::Sync, tempPath, tempPath);
  }
  if (faulted(Step::Close) || ::close(fd) != 0) return fail(Step::Close, tempPath, tempPath);

  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    if (faulted(Step::RenameToBackup) || std::rename(path.c_str(), backupPath.c_str()) != 0) {
      return fail(Step::RenameToBackup, path, tempPath);
    }
  }
  if (faulted(Step::RenameIntoPlace) || std::rename(tempPath.c_str(), path.c_str()) != 0) {
    return fail(Step::RenameIntoPlace, path, tempPath);
  }
  const int dir =
      faulted(Step::SyncDirectory) ? -1 : ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0 || ::fsync(dir) != 0) {
    const int error = errno;
    if (dir >= 0) ::close(dir);
    errno = error;
    // The new file is in place; only its durability is in doubt.
    return fail(Step::SyncDirectory, directoryOf(path), tempPath);
  }
  ::close(dir);
  return true;
}

SaveFile::ReadResult SaveFile::read(const std::string& path, std::vector<unsigned char>& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return ReadResult::Unreadable;
  }
  const std::size_t size = static_cast<std::size_t>(info.st_size);
  if (size == 0) {
    ::close(fd);
    return ReadResult::Empty;
  }
  if (size > kMaxFileSize) {
    ::close(fd);
    return ReadResult::TooLarge;
  }
  bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, bytes.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return done == size ? ReadResult::Read : ReadResult::Unreadable;
}

}  // namespace Corvale
