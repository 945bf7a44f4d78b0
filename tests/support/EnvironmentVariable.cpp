/*
 * Saves a variable on construction and puts it back on destruction, through the same set and unset
 * that tests use.
 */
#include "tests/support/EnvironmentVariable.h"

#include <cstdlib>
#include <utility>

namespace testsupport {

EnvironmentVariable::EnvironmentVariable(std::string name) : m_name(std::move(name)) {
  if (const char* value = std::getenv(m_name.c_str())) {
    // Kept apart from the text, so a variable set to an empty value is not unset at the end.
    m_had = true;
    m_saved = value;
  }
}

EnvironmentVariable::~EnvironmentVariable() {
  if (m_had) {
    set(m_saved);
  } else {
    unset();
  }
}

void EnvironmentVariable::set(const std::string& value) const { setenv(m_name.c_str(), value.c_str(), 1); }

void EnvironmentVariable::unset() const { unsetenv(m_name.c_str()); }

}  // namespace testsupport
