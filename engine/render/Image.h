#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: 8-bit RGB or RGBA, straight alpha, rows top first and
// tightly packed. Decoding accepts untrusted bytes (downloaded pictures): any
// failure leaves the image empty and logs one line naming the source.
class Image {
 public:
  enum class Format { Unknown, Png, Jpeg };

  // Limits for untrusted data; larger pictures are refused before decoding.
  static constexpr int kMaxSide = 4096;
  static constexpr std::size_t kMaxDecodedBytes = std::size_t{64} << 20;

  // Decodes PNG (every colour type, 16-bit and interlaced) or JPEG (baseline
  // and progressive), recognised from the data. `source` names the bytes in
  // the log line of a failure (a path or a URL).
  bool initWithImageData(const void* data, std::size_t size, const std::string& source);

  // Adopts pixels made elsewhere (rendered text, the placeholder picture).
  // `pixels` holds width * height * (hasAlpha ? 4 : 3) bytes.
  bool initWithRawData(std::vector<std::uint8_t> pixels, int width, int height, bool hasAlpha);

  static Format detectFormat(const void* data, std::size_t size);

  bool empty() const { return m_pixels.empty(); }
  int width() const { return m_width; }
  int height() const { return m_height; }
  bool hasAlpha() const { return m_hasAlpha; }
  int bytesPerPixel() const { return m_hasAlpha ? 4 : 3; }
  const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

  void clear();

 private:
  std::vector<std::uint8_t> m_pixels;
  int m_width = 0;
  int m_height = 0;
  bool m_hasAlpha = false;
};

}  // namespace engine
