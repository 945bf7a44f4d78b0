/*
 * Gives tests a place for their files and small helpers to write, read and list them. Fixtures and
 * the TLS server build on the same output directory.
 */
#include "tests/support/ScratchDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

std::string testOutputDirectory() {
  const char* root = std::getenv("GH_TEST_OUTPUT_DIR");
  // A variable that is set but empty counts as unset.
  return root && *root ? root : fs::temp_directory_path().string();
}

ScratchDirectory::ScratchDirectory() {
  const std::string base = testOutputDirectory();
  std::string pattern = base + "/scratch-XXXXXX";
  // mkdtemp writes the chosen name over the six X characters, so it needs a writable copy that
  // ends in a null.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot make a scratch directory under " + base);
  m_path = std::string(buffer.data()) + "/";
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(m_path, ec);
}

bool writeFileBytes(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string, just like an empty file.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> filesIn(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Matches at position 0 only; an empty prefix takes every name.
    if (name.rfind(prefix, 0) == 0) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testsupport
