// Jpeg pictures from memory, as a downloaded picture is decoded, with the
// limits for untrusted data.
#include "engine/render/ImageDecoders.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::checkPictureDecoder(engine::image_decoders::decodeJpeg, data, size);
  return 0;
}
