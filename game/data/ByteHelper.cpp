/*
 * Run-length codes a buffer and adds a key to each stored byte, and reverses both. The caller owns
 * the output: it asks the matching size method first and allocates that much, since the writers
 * are given no capacity.
 */
#include "game/data/ByteHelper.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "framework/RandomHelpers.h"

namespace Corvale {

namespace {

// The length of the run starting at data[i]: equal bytes, at most 200.
inline int runLength(const unsigned char* data, int i, int len) {
  // The bytes left keep the scan inside the buffer and the 200 lets a length fit one byte: 450
  // equal bytes become runs of 200, 200 and 50.
  const int limit = len - i < ByteHelper::kMaxRun ? len - i : ByteHelper::kMaxRun;
  const unsigned char b = data[i];
  int run = 1;
  while (run < limit && data[i + run] == b) ++run;
  return run;
}

}  // namespace

int ByteHelper::computeConfuseDataSize(const unsigned char* data, int len) {
  int size = 1;
  for (int i = 0; i < len;) {
    i += runLength(data, i, len);
    size += 2;
  }
  return size;
}

void ByteHelper::confuseData(const unsigned char* data, int len, unsigned char* out, int& outLen) {
  confuseData(data, len, out, outLen, static_cast<unsigned char>(getRandomInt(0, 255)));
}

void ByteHelper::confuseData(const unsigned char* data, int len, unsigned char* out, int& outLen,
                             unsigned char key) {
  int o = 0;
  out[o++] = key;
  for (int i = 0; i < len;) {
    const int run = runLength(data, i, len);
    // With key 10, three bytes of 5 are stored as 10, 15, 13.
    out[o++] = convertChar(data[i], key);
    out[o++] = convertChar(static_cast<unsigned char>(run), key);
    i += run;
  }
  outLen = o;
}

int ByteHelper::computeUnConfuseDataSize(const unsigned char* data, int len) {
  if (len < 1) return 0;
  const unsigned char key = data[0];
  int64_t size = 0;
  for (int i = 1; i + 1 < len; i += 2) size += unConvertChar(data[i + 1], key);
  return size > INT_MAX ? -1 : static_cast<int>(size);
}

// A size of -1 must stop the caller before this, as o is an int.
void ByteHelper::unConfuseData(const unsigned char* data, int len, unsigned char* out, int& outLen) {
  outLen = 0;
  if (len < 1) return;
  const unsigned char key = data[0];
  int o = 0;
  for (int i = 1; i + 1 < len; i += 2) {
    // Any length from 0 to 255 can decode here, not just the encoder's 1 to 200; 0 writes nothing.
    const int run = unConvertChar(data[i + 1], key);
    std::memset(out + o, unConvertChar(data[i], key), static_cast<std::size_t>(run));
    o += run;
  }
  outLen = o;
}

}  // namespace Corvale
