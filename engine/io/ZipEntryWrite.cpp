/*
 * Adds one entry to an open minizip archive by one of two routes. Without a password minizip gets
 * the plain bytes and does the compression and the CRC itself. With one, the bytes are deflated if
 * asked, then encrypted, and passed on as a raw entry whose plain size and CRC are supplied at
 * close.
 */
#include "engine/io/ZipEntryWrite.h"

#include <zlib.h>

namespace engine {

namespace {

constexpr uLong kEncryptedFlag = 1;

// Raw deflate (no zlib wrapper), as zip entries hold it.
bool deflateRaw(const std::string& in, int level, std::string& out) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can end the
  // stream; anything but Z_STREAM_END is a failure.
  out.resize(deflateBound(&stream, static_cast<uLong>(in.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  stream.avail_in = static_cast<uInt>(in.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  const int ret = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return ret == Z_STREAM_END;
}

}  // namespace

bool writeZipEntry(zipFile zip, const std::string& name, const std::string& bytes,
                   const ZipEntryFormat& format) {
  zip_fileinfo info{};
  info.tmz_date = format.date;
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  const int method = format.deflated ? Z_DEFLATED : 0;
  const int level = format.deflated ? format.level : 0;
  const bool raw = !format.password.empty();
  std::string stored;
  if (raw) {
    if (format.deflated && !deflateRaw(bytes, format.level, stored)) return false;
    // Compression has to come first, as encrypted bytes hardly shrink. The result is 12 bytes
    // longer than its input, for the encryption header.
    stored = ZipCrypto::encryptEntry(format.password, format.salt, static_cast<std::uint32_t>(crc),
                                     format.deflated ? stored : bytes);
  }
  const std::string& written = raw ? stored : bytes;
  if (zipOpenNewFileInZip4(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level,
                           raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                           raw ? kEncryptedFlag : 0) != ZIP_OK) {
    return false;
  }
  const bool ok = written.empty() ||
                  zipWriteInFileInZip(zip, written.data(), static_cast<unsigned>(written.size())) == ZIP_OK;
  // The entry is closed even after a failed write, so that it doesn't stay open in the archive.
  const int closed =
      raw ? zipCloseFileInZipRaw(zip, static_cast<uLong>(bytes.size()), crc) : zipCloseFileInZip(zip);
  return closed == ZIP_OK && ok;
}

}  // namespace engine
