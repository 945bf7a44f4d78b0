/*
 * Gives host values their type names, neutral values and comparison. A value carries a type tag,
 * and only the field that tag selects counts.
 */
#include "engine/host/HostValue.h"

namespace engine {

const char* hostTypeName(HostType type) {
  switch (type) {
    case HostType::Void: return "void";
    case HostType::Bool: return "bool";
    case HostType::Int: return "int";
    case HostType::String: return "string";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

HostValue HostValue::neutral(HostType type) {
  switch (type) {
    case HostType::Bool: return HostValue(false);
    case HostType::Int: return HostValue(0);
    case HostType::String: return HostValue(std::string());
    case HostType::Void: break;
  }
  return HostValue();
}

const std::string& HostValue::asString() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string s_empty;
  return m_type == HostType::String ? m_string : s_empty;
}

bool HostValue::operator==(const HostValue& other) const {
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case HostType::Bool: return m_bool == other.m_bool;
    case HostType::Int: return m_int == other.m_int;
    case HostType::String: return m_string == other.m_string;
    // Two void values are equal.
    case HostType::Void: break;
  }
  return true;
}

}  // namespace engine
