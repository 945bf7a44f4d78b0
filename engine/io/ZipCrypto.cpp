#include "engine/io/ZipCrypto.h"

#include <zlib.h>

namespace engine {

namespace {

// The three keys as locals of each loop: the bytes are unsigned char, which
// may alias anything, so keys read from members would be reloaded per byte.
struct Keys {
  std::uint32_t k0, k1, k2;
  const z_crc_t* table;

  // One step of the CRC-32 register, without the pre- and post-inversion.
  std::uint32_t crcStep(std::uint32_t crc, unsigned char byte) const {
    return static_cast<std::uint32_t>(table[(crc ^ byte) & 0xffu]) ^ (crc >> 8);
  }
  // The format's t * (t ^ 1), t = (k2 | 2) & 0xffff, is a * (a + 1) with
  // a = t & ~1: both factors then come straight from k2, a step shorter.
  unsigned char streamByte() const {
    const std::uint32_t a = (k2 & 0xfffcu) | 2u;
    return static_cast<unsigned char>(((a * (a | 1u)) >> 8) & 0xffu);
  }
  void update(unsigned char plain) {
    k0 = crcStep(k0, plain);
    k1 = (k1 + (k0 & 0xffu)) * 134775813u + 1u;
    k2 = crcStep(k2, static_cast<unsigned char>(k1 >> 24));
  }
};

}  // namespace

ZipCrypto::ZipCrypto(const std::string& password) {
  Keys keys{0x12345678u, 0x23456789u, 0x34567890u, get_crc_table()};
  for (char c : password) keys.update(static_cast<unsigned char>(c));
  m_keys[0] = keys.k0;
  m_keys[1] = keys.k1;
  m_keys[2] = keys.k2;
}

void ZipCrypto::decrypt(unsigned char* bytes, std::size_t count) {
  Keys keys{m_keys[0], m_keys[1], m_keys[2], get_crc_table()};
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char plain = static_cast<unsigned char>(bytes[i] ^ keys.streamByte());
    keys.update(plain);
    bytes[i] = plain;
  }
  m_keys[0] = keys.k0;
  m_keys[1] = keys.k1;
  m_keys[2] = keys.k2;
}

void ZipCrypto::encrypt(unsigned char* bytes, std::size_t count) {
  Keys keys{m_keys[0], m_keys[1], m_keys[2], get_crc_table()};
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char key = keys.streamByte();
    keys.update(bytes[i]);
    bytes[i] = static_cast<unsigned char>(bytes[i] ^ key);
  }
  m_keys[0] = keys.k0;
  m_keys[1] = keys.k1;
  m_keys[2] = keys.k2;
}

std::string ZipCrypto::encryptEntry(const std::string& password, const Salt& salt, std::uint32_t crc,
                                    const std::string& data) {
  std::string stored(salt.begin(), salt.end());
  stored += static_cast<char>((crc >> 16) & 0xffu);
  stored += static_cast<char>((crc >> 24) & 0xffu);
  stored += data;
  ZipCrypto(password).encrypt(reinterpret_cast<unsigned char*>(&stored[0]), stored.size());
  return stored;
}

}  // namespace engine
