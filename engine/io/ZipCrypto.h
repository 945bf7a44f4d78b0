#pragma once

#include <array>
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
// engine decrypts them itself, and entries are written encrypted through
// this class (see writeZipEntry).
class ZipCrypto {
 public:
  static constexpr std::size_t s_headerSize = 12;
  // The header's leading bytes, which should be random: they make the keys
  // that encrypt the data differ from entry to entry.
  using Salt = std::array<unsigned char, s_headerSize - 2>;

  // The stored bytes of an encrypted entry: the header (the salt, then the
  // high two bytes of the CRC-32 of the entry's plain bytes, the last of them
  // the check byte; as Info-ZIP writes it), then `data`, all encrypted.
  static std::string encryptEntry(const std::string& password, const Salt& salt, std::uint32_t crc,
                                  const std::string& data);

  explicit ZipCrypto(const std::string& password);

  void decrypt(unsigned char* bytes, std::size_t count);
  void encrypt(unsigned char* bytes, std::size_t count);

 private:
  std::uint32_t m_keys[3];
};

}  // namespace engine
