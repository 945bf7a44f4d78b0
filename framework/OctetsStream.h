#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/Octets.h"
#include "framework/ProtocolException.h"

namespace Corvale {

class Protocol;

// A byte stream over Octets with a read position. Little-endian, fixed widths,
// no tags, no padding: u8 and bool 1 byte (a bool reads true for any non-zero
// byte), u16 2, int and u32 4, float its 4-byte IEEE-754 pattern, a string a
// u32 length then its bytes. Writes append and leave the position; reads
// advance it and throw ProtocolException on a short read: a fixed-width read
// then leaves the position where it was, a string read leaves it just after
// the length field.
class OctetsStream {
 public:
  OctetsStream() = default;
  OctetsStream(const Octets& data) : m_data(data) {}
  OctetsStream(const OctetsStream& other) = default;
  OctetsStream& operator=(const OctetsStream& other);

  operator Octets&() { return m_data; }
  operator const Octets&() const { return m_data; }

  std::size_t size() const { return m_data.size(); }
  std::size_t position() const { return m_position; }
  std::size_t bytesLeft() const { return m_data.size() - m_position; }

  OctetsStream& operator<<(unsigned char value);
  OctetsStream& operator<<(bool value);
  OctetsStream& operator<<(uint16_t value);
  OctetsStream& operator<<(int value);
  OctetsStream& operator<<(uint32_t value);
  OctetsStream& operator<<(float value);
  OctetsStream& operator<<(const std::string& value);
  // The message's body only, through its marshal.
  OctetsStream& operator<<(const Protocol& message);
  // Raw bytes, no length.
  OctetsStream& append(const void* bytes, std::size_t count);

  const OctetsStream& operator>>(unsigned char& value) const;
  const OctetsStream& operator>>(bool& value) const;
  const OctetsStream& operator>>(uint16_t& value) const;
  const OctetsStream& operator>>(int& value) const;
  const OctetsStream& operator>>(uint32_t& value) const;
  const OctetsStream& operator>>(float& value) const;
  const OctetsStream& operator>>(std::string& value) const;

 private:
  // w little-endian bytes at the position into `out`, or a throw.
  void readBytes(unsigned char* out, std::size_t width) const;
  uint32_t readU32() const;
  void writeLittleEndian(uint32_t value, std::size_t width);

  Octets m_data;
  mutable std::size_t m_position = 0;
};

}  // namespace Corvale
