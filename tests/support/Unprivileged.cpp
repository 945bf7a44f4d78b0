/*
 * Runs a test body against a file that it cannot read. As root the permission bits do not bind, so
 * a forked child gives up root first and reports back through its exit code: 0 for done, 3 for
 * skipped, others for failure.
 */
#include "tests/support/Unprivileged.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ScratchDirectory.h"

namespace testsupport {
namespace {

constexpr uid_t kNobody = 65534;

bool fileStaysReadable(const std::string& dir, const std::string& file) {
  // A directory the body could not write in also counts as a reason to skip.
  if (access(dir.c_str(), W_OK | X_OK) != 0) return true;
  const int fd = open(file.c_str(), O_RDONLY);
  if (fd < 0) return false;
  close(fd);
  return true;
}

UnprivilegedRun run(const std::string& dir, const std::string& file, const std::function<void()>& body) {
  if (chmod(file.c_str(), 0) != 0) return UnprivilegedRun::Failed;
  if (geteuid() != 0) {
    if (fileStaysReadable(dir, file)) return UnprivilegedRun::Skipped;
    body();
    return UnprivilegedRun::Done;
  }
  if (chmod(dir.c_str(), 0777) != 0) return UnprivilegedRun::Failed;
  const pid_t child = fork();
  if (child < 0) return UnprivilegedRun::Failed;
  if (child == 0) {
    if (setuid(kNobody) != 0) _exit(2);
    if (fileStaysReadable(dir, file)) _exit(3);
    // What the body changes in memory stays in the child; the parent sees only its files and the
    // exit code.
    body();
    // _exit leaves out the exit handlers and buffered output inherited from the parent.
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return UnprivilegedRun::Failed;
  if (WEXITSTATUS(status) == 3) return UnprivilegedRun::Skipped;
  return WEXITSTATUS(status) == 0 ? UnprivilegedRun::Done : UnprivilegedRun::Failed;
}

}  // namespace

UnprivilegedRun runWithUnreadableFile(const std::string& dir, const std::string& file,
                                      const std::function<void()>& body) {
  const UnprivilegedRun result = run(dir, file, body);
  for (const std::string& name : filesIn(dir)) {
    const std::string path = dir.back() == '/' ? dir + name : dir + "/" + name;
    chmod(path.c_str(), 0600);
  }
  return result;
}

}  // namespace testsupport
