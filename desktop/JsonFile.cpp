/*
 * Reads and writes the host's small files with plain POSIX calls. Reading goes through
 * readHostFile(), which sorts out missing, unreadable and oversized files; readJsonObjectFile()
 * then parses the bytes and accepts just an object. Writing goes through replaceFileAtomically(),
 * where a step must succeed before the next begins and failed() does the clean-up and the log
 * line. The steps first ask the fault hook, one static shared by the whole process, so a hook
 * stays in force for later writes until it is replaced.
 */
#include "desktop/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

namespace desktop {
namespace {

std::function<bool(ReplaceStep)>& faultHook() {
  static std::function<bool(ReplaceStep)> s_hook;
  return s_hook;
}

bool faulted(ReplaceStep step) {
  if (faultHook() && faultHook()(step)) {
    // failed() reports errno, so a made-up fault needs one too.
    errno = EIO;
    return true;
  }
  return false;
}

const char* stepName(ReplaceStep step) {
  switch (step) {
    case ReplaceStep::Open: return "open";
    case ReplaceStep::Write: return "write";
    case ReplaceStep::Sync: return "fsync";
    case ReplaceStep::Close: return "close";
    case ReplaceStep::Rename: return "rename";
    case ReplaceStep::SyncDirectory: return "fsync of the directory";
  }
  return "?";
}

bool failed(ReplaceStep step, const std::string& path, const std::string& temporary, int fd = -1) {
  // Saved at once, because close() and the logging may change errno.
  const int error = errno;
  if (fd >= 0) ::close(fd);
  ENGINE_LOG_ERROR("cannot write %s: %s failed: %s", path.c_str(), stepName(step), std::strerror(error));
  std::remove(temporary.c_str());
  return false;
}

bool writeAll(int fd, const std::string& bytes) {
  // write() may take just part of the bytes, so the loop goes on from done; a call broken off by a
  // signal is tried again.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "a.json" gives ".", "/a.json" gives "/" and "/d/a.json" gives "/d".
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string docFilePath(const std::string& docDir, const char* name) {
  if (docDir.empty()) return name;
  return docDir.back() == '/' ? docDir + name : docDir + "/" + name;
}

HostFileRead readHostFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  struct stat info;
  // Just ENOENT counts as missing; a directory that may not be searched, for example, makes the
  // file unreadable, so callers do not take it as absent.
  if (::stat(path.c_str(), &info) != 0)
    return errno == ENOENT ? HostFileRead::Missing : HostFileRead::Unreadable;
  if (!S_ISREG(info.st_mode)) return HostFileRead::Unreadable;
  if (static_cast<std::size_t>(info.st_size) > kMaxHostFileBytes) return HostFileRead::TooLarge;
  // O_NONBLOCK keeps the open from hanging should a FIFO take the file's place after the stat.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return HostFileRead::Unreadable;
  // One byte past the bound tells a file that grew since the stat.
  bytes.resize(kMaxHostFileBytes + 1);
  std::size_t done = 0;
  bool error = false;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, &bytes[done], bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = true;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(error ? 0 : done);
  if (error) return HostFileRead::Unreadable;
  // 1048576 bytes read are still accepted; 1048577 means too large.
  return done > kMaxHostFileBytes ? HostFileRead::TooLarge : HostFileRead::Read;
}

const char* jsonFileProblem(JsonFileState state) {
  return state == JsonFileState::TooLarge ? "is larger than 1 MiB" : "is not a JSON object";
}

JsonFileState readJsonObjectFile(const std::string& path, Json::Value& out) {
  // Reset first, so that the failing returns below leave a null value.
  out = Json::Value();
  std::string text;
  switch (readHostFile(path, text)) {
    case HostFileRead::Missing: return JsonFileState::Missing;
    case HostFileRead::TooLarge: return JsonFileState::TooLarge;
    // One that is there but cannot be read is not missing: taken as empty, the
    // next write would replace it.
    case HostFileRead::Unreadable: return JsonFileState::Malformed;
    case HostFileRead::Read: break;
  }
  std::string error;
  Json::Value parsed;
  // Valid JSON that is not an object, such as [1], is refused as well.
  if (!engine::parseJsonText(text.data(), text.data() + text.size(), parsed, error) || !parsed.isObject()) {
    return JsonFileState::Malformed;
  }
  out = std::move(parsed);
  return JsonFileState::Read;
}

std::string writeJsonCompact(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

void setReplaceFaultHook(std::function<bool(ReplaceStep)> hook) { faultHook() = std::move(hook); }

bool replaceFileAtomically(const std::string& path, const std::string& bytes) {
  // In the target's own directory, as rename() cannot move a file to another file system.
  const std::string temporary = path + ".tmp";
  const int fd = faulted(ReplaceStep::Open)
                     ? -1
                     : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed(ReplaceStep::Open, path, temporary);
  if (faulted(ReplaceStep::Write) || !writeAll(fd, bytes))
    return failed(ReplaceStep::Write, path, temporary, fd);
  // Synced before the rename, so that the final name does not come to stand for bytes still
  // waiting to be written out.
  if (faulted(ReplaceStep::Sync) || ::fsync(fd) != 0) return failed(ReplaceStep::Sync, path, temporary, fd);
  if (faulted(ReplaceStep::Close) || ::close(fd) != 0) return failed(ReplaceStep::Close, path, temporary);
  if (faulted(ReplaceStep::Rename) || std::rename(temporary.c_str(), path.c_str()) != 0)
    return failed(ReplaceStep::Rename, path, temporary);
  // The rename changes the directory, so it is sure to last through a power cut just when the
  // directory is synced too.
  const int dir = faulted(ReplaceStep::SyncDirectory)
                      ? -1
                      : ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) {
    // The new file is in place; only its durability is in doubt.
    return failed(ReplaceStep::SyncDirectory, path, temporary, dir);
  }
  ::close(dir);
  return true;
}

}  // namespace desktop
