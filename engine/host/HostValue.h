#pragma once

#include <string>
#include <utility>

namespace engine {

// The value types a host method takes and answers.
enum class HostType { Void, Bool, Int, String };

const char* hostTypeName(HostType type);

// An argument or answer of a host method: nothing, a bool, an int or a UTF-8
// string. Reading it as another type gives that type's neutral value.
class HostValue {
 public:
  HostValue() = default;  // nothing (a void answer)
  HostValue(bool value) : m_type(HostType::Bool), m_bool(value) {}
  HostValue(int value) : m_type(HostType::Int), m_int(value) {}
  HostValue(const char* value) : m_type(HostType::String), m_string(value ? value : "") {}
  HostValue(std::string value) : m_type(HostType::String), m_string(std::move(value)) {}

  // false, 0, "" or nothing: what a missing method answers.
  static HostValue neutral(HostType type);

  HostType type() const { return m_type; }
  bool asBool() const { return m_type == HostType::Bool && m_bool; }
  int asInt() const { return m_type == HostType::Int ? m_int : 0; }
  const std::string& asString() const;

  bool operator==(const HostValue& other) const;
  bool operator!=(const HostValue& other) const { return !(*this == other); }

 private:
  HostType m_type = HostType::Void;
  bool m_bool = false;
  int m_int = 0;
  std::string m_string;
};

}  // namespace engine
