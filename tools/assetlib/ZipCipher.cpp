/*
 * Implements the traditional ZIP encryption, whose three running keys are mixed from the password
 * and then from each plain byte. A ZipCipher therefore serves one stream, from its start and in
 * order; the entry functions make a fresh one per call and handle the 12-byte header before the
 * data.
 */
#include "tools/assetlib/ZipCipher.h"

#include <zlib.h>

#include <random>

namespace assetlib {
namespace {

const size_t kHeaderSize = 12;

uint32_t crcStep(uint32_t crc, uint8_t byte) {
  static const z_crc_t* s_table = get_crc_table();
  return static_cast<uint32_t>(s_table[(crc ^ byte) & 0xFF]) ^ (crc >> 8);
}

}  // namespace

ZipCipher::ZipCipher(const std::string& password) : m_keys{305419896u, 591751049u, 878082192u} {
  for (unsigned char c : password) update(c);
}

uint8_t ZipCipher::streamByte() const {
  uint32_t t = (m_keys[2] & 0xFFFF) | 2;
  return static_cast<uint8_t>(((t * (t ^ 1)) >> 8) & 0xFF);
}

// The order matters: each key is updated from the new value of the one before.
void ZipCipher::update(uint8_t plain) {
  m_keys[0] = crcStep(m_keys[0], plain);
  m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813u + 1;
  m_keys[2] = crcStep(m_keys[2], static_cast<uint8_t>(m_keys[1] >> 24));
}

void ZipCipher::encrypt(std::string& bytes) {
  for (char& c : bytes) {
    // Saved before c is overwritten, because the keys advance on the plain byte in both
    // directions.
    uint8_t plain = static_cast<uint8_t>(c);
    c = static_cast<char>(plain ^ streamByte());
    update(plain);
  }
}

void ZipCipher::decrypt(std::string& bytes) {
  for (char& c : bytes) {
    uint8_t plain = static_cast<uint8_t>(static_cast<uint8_t>(c) ^ streamByte());
    c = static_cast<char>(plain);
    update(plain);
  }
}

std::string encryptEntry(const std::string& data, const std::string& password, uint32_t crc) {
  std::random_device random;
  std::string out(kHeaderSize, '\0');
  for (size_t i = 0; i < kHeaderSize - 2; ++i) out[i] = static_cast<char>(random() & 0xFF);
  out[kHeaderSize - 2] = static_cast<char>((crc >> 16) & 0xFF);
  // For a CRC of 0x12345678 the header ends in 0x34, 0x12, and decryptEntry expects 0x12 as its
  // checkByte.
  out[kHeaderSize - 1] = static_cast<char>((crc >> 24) & 0xFF);
  out += data;
  ZipCipher(password).encrypt(out);
  return out;
}

bool decryptEntry(const std::string& stored, const std::string& password, uint8_t checkByte,
                  std::string& out) {
  if (stored.size() < kHeaderSize) return false;
  out = stored;
  ZipCipher(password).decrypt(out);
  if (static_cast<uint8_t>(out[kHeaderSize - 1]) != checkByte) {
    out.clear();
    return false;
  }
  out.erase(0, kHeaderSize);
  return true;
}

}  // namespace assetlib
