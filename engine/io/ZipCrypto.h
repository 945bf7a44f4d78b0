#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The zip format's traditional password encryption, both ways. Every
// encrypted entry starts with a 12-byte header whose last byte, decrypted,
// is a check byte: the high byte of the entry's CRC-32, or of its DOS time
// when the entry's sizes follow its data (flag bit 3).
//
// The installed minizip reads and writes these entries wrongly, so the
// engine decrypts them itself, and the tools encrypt with this class.
class ZipCrypto {
 public:
  static constexpr std::size_t s_headerSize = 12;

  explicit ZipCrypto(const std::string& password);

  void decrypt(unsigned char* bytes, std::size_t count);
  void encrypt(unsigned char* bytes, std::size_t count);

 private:
  std::uint32_t m_keys[3];
};

}  // namespace engine
