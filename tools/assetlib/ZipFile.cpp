#include "tools/assetlib/ZipFile.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "tools/assetlib/Files.h"
#include "tools/assetlib/ZipCipher.h"

namespace assetlib {
namespace {

const uLong kFlagEncrypted = 1;
const uLong kFlagDataDescriptor = 8;

// Raw deflate (no zlib wrapper), as zip entries hold it.
bool deflateRaw(const std::string& in, std::string& out) {
  z_stream s = {};
  if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  out.resize(deflateBound(&s, static_cast<uLong>(in.size())));
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  s.avail_in = static_cast<uInt>(in.size());
  s.next_out = reinterpret_cast<Bytef*>(&out[0]);
  s.avail_out = static_cast<uInt>(out.size());
  int r = deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  return r == Z_STREAM_END;
}

bool inflateRaw(const std::string& in, size_t size, std::string& out) {
  z_stream s = {};
  if (inflateInit2(&s, -MAX_WBITS) != Z_OK) return false;
  out.resize(size);
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  s.avail_in = static_cast<uInt>(in.size());
  s.next_out = reinterpret_cast<Bytef*>(out.empty() ? nullptr : &out[0]);
  s.avail_out = static_cast<uInt>(out.size());
  int r = inflate(&s, Z_FINISH);
  bool ok = (r == Z_STREAM_END || (r == Z_BUF_ERROR && size == 0)) && s.total_out == size;
  inflateEnd(&s);
  return ok;
}

uint32_t crcOf(const std::string& bytes) {
  return static_cast<uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// One entry. Encrypted entries are compressed and encrypted here and handed to
// minizip as raw data with the encryption flag.
bool addEntry(zipFile zip, const ZipEntry& e, const std::string& password) {
  zip_fileinfo info = {};
  // A fixed date keeps the archive the same from build to build.
  info.tmz_date.tm_year = 2020;
  info.tmz_date.tm_mday = 1;
  uint32_t crc = crcOf(e.bytes);
  int method = e.store ? 0 : Z_DEFLATED;
  std::string data;
  bool raw = !password.empty();
  if (raw) {
    if (e.store)
      data = e.bytes;
    else if (!deflateRaw(e.bytes, data))
      return false;
    data = encryptEntry(data, password, crc);
  }
  const std::string& written = raw ? data : e.bytes;
  if (zipOpenNewFileInZip4_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                              e.store ? 0 : Z_BEST_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL,
                              Z_DEFAULT_STRATEGY, nullptr, 0, 0, raw ? kFlagEncrypted : 0, 0) != ZIP_OK)
    return false;
  if (!written.empty() &&
      zipWriteInFileInZip(zip, written.data(), static_cast<unsigned>(written.size())) != ZIP_OK)
    return false;
  return (raw ? zipCloseFileInZipRaw64(zip, e.bytes.size(), crc) : zipCloseFileInZip(zip)) == ZIP_OK;
}

}  // namespace

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries, const std::string& password) {
  if (!makeParentDirs(path)) return false;
  // Written aside and renamed, so a failed run never leaves a half archive under the name.
  std::string part = path + ".part";
  zipFile zip = zipOpen64(part.c_str(), APPEND_STATUS_CREATE);
  if (!zip) {
    ENGINE_LOG_ERROR("cannot create %s", path.c_str());
    return false;
  }
  bool ok = true;
  for (const ZipEntry& e : entries) {
    if (!addEntry(zip, e, password)) {
      ENGINE_LOG_ERROR("cannot add %s to %s", e.name.c_str(), path.c_str());
      ok = false;
      break;
    }
  }
  if (zipClose(zip, nullptr) != ZIP_OK) {
    ENGINE_LOG_ERROR("cannot finish %s", path.c_str());
    ok = false;
  }
  if (ok && std::rename(part.c_str(), path.c_str()) != 0) {
    ENGINE_LOG_ERROR("cannot move %s into place", path.c_str());
    ok = false;
  }
  if (!ok) std::remove(part.c_str());
  return ok;
}

bool readZipEntry(const std::string& path, const std::string& name, const std::string& password,
                  std::string& out) {
  out.clear();
  unzFile zip = unzOpen64(path.c_str());
  if (!zip) return false;
  bool ok = false;
  unz_file_info64 info;
  int method = 0;
  int level = 0;
  if (unzLocateFile(zip, name.c_str(), 1) == UNZ_OK &&
      unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
      unzOpenCurrentFile2(zip, &method, &level, 1) == UNZ_OK) {
    std::string stored(static_cast<size_t>(info.compressed_size), '\0');
    int got = stored.empty() ? 0 : unzReadCurrentFile(zip, &stored[0], static_cast<unsigned>(stored.size()));
    unzCloseCurrentFile(zip);
    ok = got == static_cast<int>(stored.size()) && (method == 0 || method == Z_DEFLATED);
    if (ok && (info.flag & kFlagEncrypted)) {
      // The check byte is the CRC's high byte, or the time's with a data descriptor.
      uint8_t check = (info.flag & kFlagDataDescriptor) ? static_cast<uint8_t>((info.dosDate >> 8) & 0xFF)
                                                        : static_cast<uint8_t>(info.crc >> 24);
      std::string plain;
      ok = !password.empty() && decryptEntry(stored, password, check, plain);
      stored.swap(plain);
    }
    if (ok) {
      if (method == Z_DEFLATED)
        ok = inflateRaw(stored, static_cast<size_t>(info.uncompressed_size), out);
      else
        out.swap(stored);
    }
    ok = ok && out.size() == info.uncompressed_size && crcOf(out) == info.crc;
    if (!ok) out.clear();
  }
  unzClose(zip);
  return ok;
}

std::vector<std::string> listZip(const std::string& path) {
  std::vector<std::string> names;
  unzFile zip = unzOpen64(path.c_str());
  if (!zip) return names;
  for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
    char name[1024];
    if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK)
      names.push_back(name);
  }
  unzClose(zip);
  return names;
}

}  // namespace assetlib
