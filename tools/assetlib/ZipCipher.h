#pragma once

#include <cstdint>
#include <string>

namespace assetlib {

// The zip format's traditional password encryption (PKWARE's stream cipher).
// Written here because the Debian build of minizip cannot do it: its writer
// makes headers that no reader accepts on 64-bit machines and its reader is
// built without decryption.
class ZipCipher {
 public:
  explicit ZipCipher(const std::string& password);
  void encrypt(std::string& bytes);
  void decrypt(std::string& bytes);

 private:
  uint8_t streamByte() const;
  void update(uint8_t plain);

  uint32_t m_keys[3];
};

// The 12-byte encryption header and the encrypted data of one entry. The
// header's last byte is the high byte of the entry's CRC, as readers check.
std::string encryptEntry(const std::string& data, const std::string& password, uint32_t crc);

// Decrypts an entry's stored bytes (header included); false when the header's
// check byte does not match (a wrong password, almost always).
bool decryptEntry(const std::string& stored, const std::string& password, uint8_t checkByte,
                  std::string& out);

}  // namespace assetlib
