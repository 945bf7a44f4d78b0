#pragma once

#include <cstddef>
#include <cstdint>

namespace Corvale {

// A reference-counted, copy-on-write byte buffer. The handle holds a pointer to
// the first data byte of one allocation laid out as capacity (u32), length
// (u32), reference count (i32), then the data. Every empty handle shares one
// static block whose count never reaches 0. Single-threaded: the count is a
// plain integer.
class Octets {
 public:
  Octets();
  Octets(const void* bytes, std::size_t length);
  Octets(const Octets& other);
  Octets& operator=(const Octets& other);
  ~Octets();

  std::size_t size() const;
  std::size_t capacity() const;
  // Leaves a shared block alone.
  const unsigned char* begin() const { return m_data; }
  // Makes the block private first.
  unsigned char* begin();

  // A shared block is swapped for a private copy of it.
  void unique();
  // At least n bytes of capacity, doubling from the current one; always leaves
  // the handle on a private block. More than 2^31 bytes is fatal.
  void reserve(std::size_t n);
  // Bytes past the old length are not initialised.
  void resize(std::size_t n);
  void append(const void* bytes, std::size_t count);

 private:
  struct Header {
    uint32_t capacity;
    uint32_t length;
    int32_t references;
  };

  static Header s_emptyBlock;

  Header* header() const { return reinterpret_cast<Header*>(m_data) - 1; }
  static unsigned char* allocate(uint32_t capacity, const unsigned char* bytes, uint32_t length);
  void release();

  unsigned char* m_data;
};

}  // namespace Corvale
