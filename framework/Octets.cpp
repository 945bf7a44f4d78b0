/*
 * Holds bytes in a reference-counted block that copies share until one of them is to be changed.
 * The header with capacity, length and count sits directly before the bytes, and m_data points
 * just past it. Code that writes must first go through unique or reserve, which leave this handle
 * with a block of its own.
 */
#include "framework/Octets.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/Assert.h"

namespace Corvale {
namespace {

constexpr std::size_t kMaxCapacity = std::size_t(1) << 31;

}  // namespace

// Its count starts at 1, so no handle ever frees it.
Octets::Header Octets::s_emptyBlock = {0, 0, 1};

Octets::Octets() : m_data(reinterpret_cast<unsigned char*>(&s_emptyBlock + 1)) { ++header()->references; }

Octets::Octets(const void* bytes, std::size_t length) {
  ENGINE_ASSERT(length <= kMaxCapacity);
  m_data = allocate(static_cast<uint32_t>(length), static_cast<const unsigned char*>(bytes),
                    static_cast<uint32_t>(length));
}

Octets::Octets(const Octets& other) : m_data(other.m_data) { ++header()->references; }

Octets& Octets::operator=(const Octets& other) {
  // Without this test, a sole owner assigned to itself would free its block and then use it.
  if (this == &other || m_data == other.m_data) return *this;
  release();
  m_data = other.m_data;
  ++header()->references;
  return *this;
}

Octets::~Octets() { release(); }

std::size_t Octets::size() const { return header()->length; }
std::size_t Octets::capacity() const { return header()->capacity; }

unsigned char* Octets::begin() {
  unique();
  return m_data;
}

unsigned char* Octets::allocate(uint32_t capacity, const unsigned char* bytes, uint32_t length) {
  auto* block = static_cast<Header*>(std::malloc(sizeof(Header) + capacity));
  block->capacity = capacity;
  block->length = length;
  block->references = 1;
  auto* data = reinterpret_cast<unsigned char*>(block + 1);
  if (length > 0) std::memcpy(data, bytes, length);
  return data;
}

void Octets::release() {
  Header* h = header();
  if (--h->references == 0) std::free(h);
}

void Octets::unique() {
  Header* h = header();
  // A handle on the shared empty block sees a count of at least 2, so that block is copied and
  // never written.
  if (h->references <= 1) return;
  unsigned char* copy = allocate(h->capacity, m_data, h->length);
  --h->references;
  m_data = copy;
}

void Octets::reserve(std::size_t n) {
  // The doubling below would never reach more than 2^31 in 32 bits.
  ENGINE_ASSERT(n <= kMaxCapacity);
  Header* h = header();
  // Capacity 12 asked for 13 becomes 24. As n is at most 2^31, the result stays below 2^32 and
  // fits the 32-bit field.
  uint64_t b = h->capacity == 0 ? 1 : h->capacity;
  while (b < n) b *= 2;
  if (h->capacity >= b) {
    unique();
    return;
  }
  // The bytes are copied before release, which may free the old block.
  unsigned char* grown = allocate(static_cast<uint32_t>(b), m_data, h->length);
  release();
  m_data = grown;
}

void Octets::resize(std::size_t n) {
  reserve(n);
  // After reserve the header is this handle's own, so other copies keep their length. Bytes gained
  // are not cleared.
  header()->length = static_cast<uint32_t>(n);
}

void Octets::append(const void* bytes, std::size_t count) {
  const std::size_t old = size();
  // Subtracting keeps a huge count from wrapping the sum past the check.
  ENGINE_ASSERT(count <= kMaxCapacity - old);
  resize(old + count);
  if (count > 0) std::memcpy(m_data + old, bytes, count);
}

}  // namespace Corvale
