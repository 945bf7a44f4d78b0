/*
 * Turns values into bytes and back. Writes of plain values end in the buffer's append; fixed-width
 * reads go through readBytes, which alone checks the bound and moves the position for them, while
 * the string read does both itself. Nothing in the bytes marks a field's type, so a reader must
 * extract the same types in the order they were written.
 */
#include "framework/OctetsStream.h"

#include <cstring>

#include "framework/Protocol.h"

namespace Corvale {

// The copy takes the read position along, so it continues where the source stands; later reads on
// either do not move the other.
OctetsStream& OctetsStream::operator=(const OctetsStream& other) {
  m_data = other.m_data;
  m_position = other.m_position;
  return *this;
}

// Precondition: width is at most 4, the size of the local array. Shifting makes the result
// independent of the host's byte order: 0x01020304 with width 4 goes out as 04 03 02 01.
void OctetsStream::writeLittleEndian(uint32_t value, std::size_t width) {
  unsigned char bytes[4];
  for (std::size_t i = 0; i < width; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  m_data.append(bytes, width);
}

OctetsStream& OctetsStream::operator<<(unsigned char value) {
  m_data.append(&value, 1);
  return *this;
}

OctetsStream& OctetsStream::operator<<(bool value) {
  // The cast selects the one-byte overload; the bare conditional is an int and would write four
  // bytes.
  return *this << static_cast<unsigned char>(value ? 1 : 0);
}

OctetsStream& OctetsStream::operator<<(uint16_t value) {
  writeLittleEndian(value, 2);
  return *this;
}

// Negative values travel as two's complement: -2 becomes FE FF FF FF.
OctetsStream& OctetsStream::operator<<(int value) { return *this << static_cast<uint32_t>(value); }

OctetsStream& OctetsStream::operator<<(uint32_t value) {
  writeLittleEndian(value, 4);
  return *this;
}

OctetsStream& OctetsStream::operator<<(float value) {
  uint32_t pattern;
  // Copies the bit pattern; a cast would convert the number and lose the fraction. 1.0f is
  // 0x3F800000, written 00 00 80 3F.
  std::memcpy(&pattern, &value, sizeof pattern);
  return *this << pattern;
}

OctetsStream& OctetsStream::operator<<(const std::string& value) {
  *this << static_cast<uint32_t>(value.size());
  return append(value.data(), value.size());
}

OctetsStream& OctetsStream::operator<<(const Protocol& message) {
  message.marshal(*this);
  return *this;
}

OctetsStream& OctetsStream::append(const void* bytes, std::size_t count) {
  m_data.append(bytes, count);
  return *this;
}

void OctetsStream::readBytes(unsigned char* out, std::size_t width) const {
  // Checked before the copy, so a throw leaves both `out` and the position untouched.
  if (m_data.size() < m_position + width) throw ProtocolException();
  std::memcpy(out, m_data.begin() + m_position, width);
  m_position += width;
}

uint32_t OctetsStream::readU32() const {
  unsigned char bytes[4];
  readBytes(bytes, 4);
  // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

const OctetsStream& OctetsStream::operator>>(unsigned char& value) const {
  readBytes(&value, 1);
  return *this;
}

const OctetsStream& OctetsStream::operator>>(bool& value) const {
  unsigned char byte;
  readBytes(&byte, 1);
  value = byte != 0;
  return *this;
}

const OctetsStream& OctetsStream::operator>>(uint16_t& value) const {
  unsigned char bytes[2];
  readBytes(bytes, 2);
  value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  return *this;
}

const OctetsStream& OctetsStream::operator>>(int& value) const {
  value = static_cast<int>(readU32());
  return *this;
}

const OctetsStream& OctetsStream::operator>>(uint32_t& value) const {
  value = readU32();
  return *this;
}

const OctetsStream& OctetsStream::operator>>(float& value) const {
  const uint32_t pattern = readU32();
  std::memcpy(&value, &pattern, sizeof value);
  return *this;
}

const OctetsStream& OctetsStream::operator>>(std::string& value) const {
  const uint32_t length = readU32();
  // Tested before the assignment, so a damaged length can neither read past the end nor allocate
  // for it, and `value` keeps its old content on a throw.
  if (bytesLeft() < length) throw ProtocolException();
  value.assign(reinterpret_cast<const char*>(m_data.begin() + m_position), length);
  m_position += length;
  return *this;
}

}  // namespace Corvale
