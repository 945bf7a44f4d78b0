#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Where tests leave files: $GH_TEST_OUTPUT_DIR when set, else the system's temp; no
// trailing separator.
std::string testOutputDirectory();

// A fresh directory for one test, removed with everything in it at the end.
// It lies in testOutputDirectory().
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // With a trailing separator, so path() + "name" is a file in it.
  const std::string& path() const { return m_path; }
  std::string file(const std::string& name) const { return m_path + name; }

 private:
  std::string m_path;
};

// Whole-file helpers for fixtures; write creates missing parent folders.
bool writeFileBytes(const std::string& path, const std::string& bytes);
std::string readFileBytes(const std::string& path);
// The names in `dir` that begin with `prefix`, sorted; none when `dir` cannot be read.
std::vector<std::string> filesIn(const std::string& dir, const std::string& prefix = "");

}  // namespace testsupport
