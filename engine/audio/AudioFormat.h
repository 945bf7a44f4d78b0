#pragma once

#include <cstddef>

namespace engine {

// The encodings the player accepts, told apart by their leading bytes. File
// names are not trusted: the asset tools may write any of these under a
// ".wav" or ".mp3" name.
enum class AudioFormat { Unknown, Wav, Aiff, Ogg, Flac, Mp3 };

AudioFormat detectAudioFormat(const unsigned char* bytes, std::size_t size);

const char* audioFormatName(AudioFormat format);

}  // namespace engine
