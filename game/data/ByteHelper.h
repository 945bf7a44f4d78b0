#pragma once

namespace Corvale {

// The save file's scrambling: a key byte k, then one pair per run of 1 to 200
// equal plain bytes: ((byte + k) mod 256, (run length + k) mod 256). It hides
// the bytes from a casual look; it is no integrity check.
class ByteHelper {
 public:
  static constexpr int kMaxRun = 200;

  static unsigned char convertChar(unsigned char b, unsigned char k) {
    return static_cast<unsigned char>(b + k);
  }
  static unsigned char unConvertChar(unsigned char b, unsigned char k) {
    return static_cast<unsigned char>(b - k);
  }

  // 1 + 2 per run.
  static int computeConfuseDataSize(const unsigned char* data, int len);
  // With k the game generator's next value mod 256 (the save's only draw).
  static void confuseData(const unsigned char* data, int len, unsigned char* out, int& outLen);
  // With the given key.
  static void confuseData(const unsigned char* data, int len, unsigned char* out, int& outLen,
                          unsigned char key);
  // The sum of the run lengths; a trailing half pair counts nothing. -1 when
  // the sum passes the int range.
  static int computeUnConfuseDataSize(const unsigned char* data, int len);
  static void unConfuseData(const unsigned char* data, int len, unsigned char* out, int& outLen);
};

}  // namespace Corvale
