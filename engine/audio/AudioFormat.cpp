#include "engine/audio/AudioFormat.h"

#include <cstring>

namespace engine {

namespace {

bool startsWith(const unsigned char* bytes, std::size_t size, std::size_t offset, const char* tag) {
  const std::size_t length = std::strlen(tag);
  return size >= offset + length && std::memcmp(bytes + offset, tag, length) == 0;
}

// An MPEG audio frame header: eleven sync bits, then a version other than the
// reserved one, a layer other than the reserved one, and a usable bitrate and
// sample rate index. Checking the fields keeps random binary data that starts
// with 0xFF from passing as MP3.
bool isMpegFrameHeader(const unsigned char* bytes, std::size_t size) {
  if (size < 4 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) return false;
  const unsigned version = (bytes[1] >> 3) & 0x3;
  const unsigned layer = (bytes[1] >> 1) & 0x3;
  const unsigned bitrate = bytes[2] >> 4;
  const unsigned sampleRate = (bytes[2] >> 2) & 0x3;
  return version != 1 && layer != 0 && bitrate != 0xF && sampleRate != 0x3;
}

}  // namespace

AudioFormat detectAudioFormat(const unsigned char* bytes, std::size_t size) {
  if (!bytes) return AudioFormat::Unknown;
  if (startsWith(bytes, size, 0, "RIFF") && startsWith(bytes, size, 8, "WAVE")) return AudioFormat::Wav;
  if (startsWith(bytes, size, 0, "FORM") &&
      (startsWith(bytes, size, 8, "AIFF") || startsWith(bytes, size, 8, "AIFC"))) {
    return AudioFormat::Aiff;
  }
  if (startsWith(bytes, size, 0, "OggS")) return AudioFormat::Ogg;
  if (startsWith(bytes, size, 0, "fLaC")) return AudioFormat::Flac;
  if (startsWith(bytes, size, 0, "ID3") || isMpegFrameHeader(bytes, size)) return AudioFormat::Mp3;
  return AudioFormat::Unknown;
}

const char* audioFormatName(AudioFormat format) {
  switch (format) {
    case AudioFormat::Wav: return "WAV";
    case AudioFormat::Aiff: return "AIFF";
    case AudioFormat::Ogg: return "Ogg";
    case AudioFormat::Flac: return "FLAC";
    case AudioFormat::Mp3: return "MP3";
    case AudioFormat::Unknown: break;
  }
  return "unknown";
}

}  // namespace engine
