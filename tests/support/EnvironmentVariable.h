#pragma once

#include <string>

namespace testsupport {

// One environment variable a test changes: the value it had when this was made comes back
// at the end (unset if it had none), so a suite leaves the process as it found it.
class EnvironmentVariable {
 public:
  explicit EnvironmentVariable(std::string name);
  ~EnvironmentVariable();
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  void set(const std::string& value) const;
  void unset() const;

 private:
  std::string m_name;
  bool m_had = false;
  std::string m_saved;
};

}  // namespace testsupport
