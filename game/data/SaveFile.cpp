/*
 * Reads and replaces save files through POSIX calls and converts between plain and scrambled
 * bytes. A replacement passes through writeSynced for each temporary and then through renames; the
 * first failing step goes to fail, which logs it and clears the temporaries. Reading goes through
 * readOnce, repeated by SaveFile::read while the error may pass. Each I/O step first asks one
 * shared fault hook, so a test can make any of them fail with a real-looking errno. Errno carries
 * the cause from the failing call to the log, so code between the two must preserve it.
 */
#include "game/data/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/base/Log.h"
#include "framework/StringFormat.h"
#include "game/data/ByteHelper.h"

namespace Corvale {

namespace {

// A function-local static is built on first use, so the hook does not depend on the order in which
// static objects are initialised.
std::function<bool(SaveFile::Step)>& faultHook() {
  static std::function<bool(SaveFile::Step)> s_hook;
  return s_hook;
}

// Sets errno as a failing system call would, so that callers handle both alike. The emptiness test
// is needed because calling an empty std::function throws.
bool faulted(SaveFile::Step step) {
  if (faultHook() && faultHook()(step)) {
    errno = EIO;
    return true;
  }
  return false;
}

// Gives the directory to fsync after the rename: "/a/b" gives "/a", "/b" gives "/", and a bare "b"
// gives ".".
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Logs the failed step with errno and removes both temporaries.
bool fail(SaveFile::Step step, const std::string& path, const SaveFile::Paths& paths) {
  // Taken before anything else, since logging and the removals below may overwrite errno.
  const int error = errno;
  ENGINE_LOG_ERROR("save file: %s failed for %s: errno %d (%s)", SaveFile::stepName(step), path.c_str(),
                   error, std::strerror(error));
  // Either temporary may not exist at this point; the results are ignored because removal is only
  // a tidy-up.
  std::remove(paths.temp.c_str());
  std::remove(paths.backupTemp.c_str());
  return false;
}

// Writes all bytes; EINTR and partial writes are retried.
bool writeAll(int fd, const unsigned char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // Starts after the bytes already written: if 100 of 300 went out, the next call asks for the
    // remaining 200.
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// For error paths: close may set errno itself, and the caller still has to report the earlier
// failure.
void closeKeepingErrno(int fd) {
  const int error = errno;
  ::close(fd);
  errno = error;
}

// Lets writeSynced serve both temporaries while the log and the fault hook can still tell which of
// the two failed.
struct WriteSteps {
  SaveFile::Step open, write, sync, close;
};
constexpr WriteSteps kRecordSteps = {SaveFile::Step::Open, SaveFile::Step::Write, SaveFile::Step::Sync,
                                     SaveFile::Step::Close};
constexpr WriteSteps kBackupSteps = {SaveFile::Step::BackupOpen, SaveFile::Step::BackupWrite,
                                     SaveFile::Step::BackupSync, SaveFile::Step::BackupClose};

// Creates or truncates `path` with the bytes, fsynced and closed. False with
// errno and the step that failed in `failed`.
bool writeSynced(const std::string& path, const std::vector<unsigned char>& bytes, const WriteSteps& steps,
                 SaveFile::Step& failed) {
  // O_TRUNC clears what a run killed midway may have left in the temporary, so old bytes cannot
  // trail the new ones.
  const int fd =
      faulted(steps.open) ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    failed = steps.open;
    return false;
  }
  // A faulted write stops half-way, as a full disk would.
  bool written = false;
  if (faulted(steps.write)) {
    writeAll(fd, bytes.data(), bytes.size() / 2);
    errno = EIO;
  } else {
    written = writeAll(fd, bytes.data(), bytes.size());
  }
  if (!written) {
    closeKeepingErrno(fd);
    failed = steps.write;
    return false;
  }
  // The data has to be on disk before the caller renames the file; otherwise a power loss could
  // leave the final name pointing at incomplete contents.
  if (faulted(steps.sync) || ::fsync(fd) != 0) {
    closeKeepingErrno(fd);
    failed = steps.sync;
    return false;
  }
  if (faulted(steps.close) || ::close(fd) != 0) {
    failed = steps.close;
    return false;
  }
  return true;
}

// Errors that a moment later may be gone.
bool mayPass(int error) {
  // EAGAIN and EWOULDBLOCK are both listed because POSIX allows them to differ.
  return error == EINTR || error == EAGAIN || error == EWOULDBLOCK || error == EMFILE || error == ENFILE ||
         error == ENOMEM || error == EIO;
}

// One try, from open to the last byte. `bytes` holds data only when the result is Read, and
// `error` is set only for Unreadable.
SaveFile::ReadResult readOnce(const std::string& path, std::vector<unsigned char>& bytes, int& error) {
  using ReadResult = SaveFile::ReadResult;
  bytes.clear();
  if (faulted(SaveFile::Step::Read)) {
    error = EIO;
    return ReadResult::Unreadable;
  }
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer for ever. A
  // regular file reads the same with it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    // Only ENOENT means that there is no file; a permission error, for instance, must not pass for
    // a first start.
    return error == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
  }
  struct stat info;
  // Asks the open descriptor, not the path, so the type and size belong to the very file that is
  // read below.
  if (::fstat(fd, &info) != 0) {
    error = errno;
    ::close(fd);
    return ReadResult::Unreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return ReadResult::NotRegular;
  }
  const std::size_t size = static_cast<std::size_t>(info.st_size);
  // Checked before the buffer is sized, so an oversized file costs no memory.
  if (size == 0 || size > SaveFile::kMaxFileSize) {
    ::close(fd);
    return size == 0 ? ReadResult::Empty : ReadResult::TooLarge;
  }
  bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, bytes.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before the size fstat gave. read sets no errno for that, so EIO is
    // put in, which mayPass counts as worth a retry.
    if (n <= 0) {
      // Ending early, the file changed under the read: worth another try.
      error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (done == size) return ReadResult::Read;
  // Drops the part that was read, so a caller cannot mistake it for a whole file.
  bytes.clear();
  return ReadResult::Unreadable;
}

}  // namespace

const char* SaveFile::stepName(Step step) {
  switch (step) {
    case Step::Open: return "open";
    case Step::Write: return "write";
    case Step::Sync: return "fsync";
    case Step::Close: return "close";
    case Step::BackupOpen: return "open of the backup's temporary";
    case Step::BackupWrite: return "write of the backup's temporary";
    case Step::BackupSync: return "fsync of the backup's temporary";
    case Step::BackupClose: return "close of the backup's temporary";
    case Step::RenameToBackup: return "rename to backup";
    case Step::RenameIntoPlace: return "rename into place";
    case Step::SyncDirectory: return "fsync of the directory";
    case Step::Read: return "read";
  }
  return "?";
}

void SaveFile::setFaultHook(std::function<bool(Step)> hook) { faultHook() = std::move(hook); }

// The new bytes are complete on disk before the backup or the file is touched, so running out of
// space costs neither. Both renames stay inside one directory, which lets each swap its target in
// one step.
bool SaveFile::replace(const Paths& paths, const std::vector<unsigned char>& bytes,
                       const std::vector<unsigned char>* previous) {
  Step failed = Step::Open;
  if (!writeSynced(paths.temp, bytes, kRecordSteps, failed)) return fail(failed, paths.temp, paths);
  // The previous save reaches the backup by a rename of a whole copy, while
  // the file stays where it is.
  if (previous != nullptr) {
    if (!writeSynced(paths.backupTemp, *previous, kBackupSteps, failed)) {
      return fail(failed, paths.backupTemp, paths);
    }
    if (faulted(Step::RenameToBackup) || std::rename(paths.backupTemp.c_str(), paths.backup.c_str()) != 0) {
      return fail(Step::RenameToBackup, paths.backup, paths);
    }
  }
  // The point of no return: until this rename succeeds the old record stands, and afterwards the
  // new one does.
  if (faulted(Step::RenameIntoPlace) || std::rename(paths.temp.c_str(), paths.file.c_str()) != 0) {
    return fail(Step::RenameIntoPlace, paths.file, paths);
  }
  const std::string directory = directoryOf(paths.file);
  // The rename is an entry in the directory, so it takes an fsync of the directory itself to make
  // it last through a power loss.
  const int dir = faulted(Step::SyncDirectory) ? -1 : ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0 || ::fsync(dir) != 0) {
    if (dir >= 0) closeKeepingErrno(dir);
    // The new file is in place; only its durability is in doubt.
    fail(Step::SyncDirectory, directory, paths);
    return true;
  }
  ::close(dir);
  return true;
}

// Go by the result and read `error` only for Unreadable: a try that succeeds after a failed one
// does not clear it.
SaveFile::ReadResult SaveFile::read(const std::string& path, std::vector<unsigned char>& bytes, int& error) {
  error = 0;
  for (int tries = 1;; ++tries) {
    const ReadResult result = readOnce(path, bytes, error);
    // Ends on any definite result, on an error that will not pass, or at the third try, so at most
    // two sleeps take place.
    if (result != ReadResult::Unreadable || !mayPass(error) || tries == kReadTries) return result;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Missing and Empty give the same empty text as Read, so a caller must look at the result to tell
// them apart.
std::string SaveFile::whyUnusable(ReadResult result, int error) {
  switch (result) {
    case ReadResult::Missing:
    case ReadResult::Empty:
    case ReadResult::Read: return std::string();
    case ReadResult::TooLarge: return "it is larger than 1 MiB";
    case ReadResult::NotRegular: return "it is not a regular file";
    case ReadResult::Unreadable: break;
  }
  return createStringFromFormat("it cannot be read, errno %d: %s", error, std::strerror(error));
}

// Works in two passes: the first call gives the size to allocate, the second fills the buffer and
// reports the length used, to which the result is then cut.
std::vector<unsigned char> SaveFile::scramble(const unsigned char* plain, std::size_t size) {
  const int len = static_cast<int>(size);
  std::vector<unsigned char> scrambled(
      static_cast<std::size_t>(ByteHelper::computeConfuseDataSize(plain, len)));
  int outLen = 0;
  ByteHelper::confuseData(plain, len, scrambled.data(), outLen);
  scrambled.resize(static_cast<std::size_t>(outLen));
  return scrambled;
}

const char* SaveFile::unscramble(const std::vector<unsigned char>& bytes, std::vector<unsigned char>& plain) {
  plain.clear();
  // This also turns away empty input, since 0 is even.
  if (bytes.size() % 2 == 0) return "its length is even";
  const int len = static_cast<int>(bytes.size());
  // Counted before anything is allocated: a 1 MiB file can stand for 127 MiB.
  const int plainSize = ByteHelper::computeUnConfuseDataSize(bytes.data(), len);
  // The sign is tested first, because a negative count cast to size_t would no longer show as
  // negative.
  if (plainSize < 0 || static_cast<std::size_t>(plainSize) > kMaxPlainSize) {
    return "it unscrambles to more than 1 MiB";
  }
  plain.resize(static_cast<std::size_t>(plainSize));
  int written = 0;
  if (plainSize > 0) ByteHelper::unConfuseData(bytes.data(), len, plain.data(), written);
  // Cuts the buffer to what was really written; for a plain size of 0 the call is skipped and the
  // result stays empty.
  plain.resize(static_cast<std::size_t>(written));
  return nullptr;
}

}  // namespace Corvale
