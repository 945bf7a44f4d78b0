#include "engine/io/ZipCrypto.h"

#include <zlib.h>

namespace engine {

namespace {

// One step of the CRC-32 register, without the pre- and post-inversion.
std::uint32_t crcStep(std::uint32_t crc, unsigned char byte) {
  static const z_crc_t* s_table = get_crc_table();
  return static_cast<std::uint32_t>(s_table[(crc ^ byte) & 0xff]) ^ (crc >> 8);
}

}  // namespace

ZipCrypto::ZipCrypto(const std::string& password) : m_keys{0x12345678u, 0x23456789u, 0x34567890u} {
  for (char c : password) updateKeys(static_cast<unsigned char>(c));
}

unsigned char ZipCrypto::keyStreamByte() const {
  const std::uint32_t temp = (m_keys[2] | 2u) & 0xffffu;
  return static_cast<unsigned char>(((temp * (temp ^ 1u)) >> 8) & 0xffu);
}

void ZipCrypto::updateKeys(unsigned char plain) {
  m_keys[0] = crcStep(m_keys[0], plain);
  m_keys[1] = (m_keys[1] + (m_keys[0] & 0xffu)) * 134775813u + 1u;
  m_keys[2] = crcStep(m_keys[2], static_cast<unsigned char>(m_keys[1] >> 24));
}

void ZipCrypto::decrypt(unsigned char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    bytes[i] = static_cast<unsigned char>(bytes[i] ^ keyStreamByte());
    updateKeys(bytes[i]);
  }
}

void ZipCrypto::encrypt(unsigned char* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char key = keyStreamByte();
    updateKeys(bytes[i]);
    bytes[i] = static_cast<unsigned char>(bytes[i] ^ key);
  }
}

}  // namespace engine
