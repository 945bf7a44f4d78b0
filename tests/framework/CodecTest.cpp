/*
 * Pins down the bytes OctetsStream writes and the way Octets shares memory beneath it. Numbers
 * have a fixed width with the low byte first, and a string is a 4-byte length followed by its
 * bytes. Writes go to the end while reads move a separate position, so one stream can be filled
 * and then read back. Copies share a block until one of them is written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/OctetsStream.h"

namespace {

using Corvale::Octets;
using Corvale::OctetsStream;

// Takes a const reference, so begin() leaves a shared block shared.
std::vector<int> bytesOf(const Octets& o) { return std::vector<int>(o.begin(), o.begin() + o.size()); }
const Octets& octets(const OctetsStream& s) { return s; }
// The block a handle points at, without unsharing it as begin() would.
const unsigned char* blockOf(const Octets& o) { return o.begin(); }

TEST(CodecTest, EachTypeHasItsFixedLittleEndianBytes) {
  // Two worked cases: 258 is 0x0102 and gives 02 01, and 1.0f has the bits 0x3F800000 and so ends
  // in 3F.
  struct Case {
    const char* what;
    std::function<void(OctetsStream&)> write;
    std::vector<int> bytes;
  } cases[] = {
      {"int -2", [](OctetsStream& s) { s << -2; }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"u16 258", [](OctetsStream& s) { s << uint16_t(258); }, {0x02, 0x01}},
      {"u32", [](OctetsStream& s) { s << uint32_t(0x01020304); }, {0x04, 0x03, 0x02, 0x01}},
      {"float 1.0", [](OctetsStream& s) { s << 1.0f; }, {0x00, 0x00, 0x80, 0x3F}},
      {"true", [](OctetsStream& s) { s << true; }, {0x01}},
      {"false", [](OctetsStream& s) { s << false; }, {0x00}},
      {"u8", [](OctetsStream& s) { s << static_cast<unsigned char>(0xAB); }, {0xAB}},
      {"string abc", [](OctetsStream& s) { s << std::string("abc"); }, {3, 0, 0, 0, 0x61, 0x62, 0x63}},
      {"empty string", [](OctetsStream& s) { s << std::string(); }, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    OctetsStream s;
    c.write(s);
    EXPECT_EQ(bytesOf(s), c.bytes) << c.what;
  }
}

TEST(CodecTest, ValuesReadBackInTheirOrder) {
  OctetsStream s;
  // The explicit length keeps the zero byte inside the string: two characters of three UTF-8 bytes
  // each, the zero and the x make 8.
  s << -123456 << uint16_t(65535) << 3.25f << std::string("名字\0x", 8) << true << uint32_t(4000000000u)
    << static_cast<unsigned char>(7);
  // Appended raw, because writing a bool gives only 0 or 1.
  const unsigned char nonZero = 0x80;
  s.append(&nonZero, 1);

  // Reading works through a const reference: it moves the position, not the contents.
  const OctetsStream& in = s;
  int i = 0;
  uint16_t u16 = 0;
  float f = 0;
  std::string text;
  bool b = false, other = false;
  uint32_t u32 = 0;
  unsigned char u8 = 0;
  in >> i >> u16 >> f >> text >> b >> u32 >> u8 >> other;
  EXPECT_EQ(i, -123456);
  EXPECT_EQ(u16, 65535);
  EXPECT_EQ(f, 3.25f);
  EXPECT_EQ(text, std::string("名字\0x", 8));
  EXPECT_TRUE(b);
  EXPECT_EQ(u32, 4000000000u);
  EXPECT_EQ(u8, 7);
  EXPECT_TRUE(other) << "any non-zero byte reads true";
  EXPECT_EQ(in.bytesLeft(), 0u);
}

TEST(CodecTest, ShortReadsThrowAndLeaveThePositionByTheirRule) {
  OctetsStream three;
  three.append("\x01\x02\x03", 3);
  int value = 0;
  EXPECT_THROW(three >> value, Corvale::ProtocolException);
  EXPECT_EQ(three.position(), 0u) << "a fixed-width read leaves the position";

  OctetsStream cut;
  // The length field promises 10 bytes but only 4 follow.
  cut << uint32_t(10);
  cut.append("abcd", 4);
  std::string text;
  EXPECT_THROW(cut >> text, Corvale::ProtocolException);
  EXPECT_EQ(cut.position(), 4u) << "a string read leaves it after the length field";
}

TEST(CodecTest, CopiesShareTheirBlockUntilOneIsWritten) {
  Octets first("abc", 3);
  Octets copy = first;
  EXPECT_EQ(blockOf(first), blockOf(copy));
  copy.append("d", 1);
  EXPECT_NE(blockOf(first), blockOf(copy));
  EXPECT_EQ(bytesOf(first), (std::vector<int>{'a', 'b', 'c'}));
  EXPECT_EQ(bytesOf(copy), (std::vector<int>{'a', 'b', 'c', 'd'}));

  // A stream made from a buffer shares it; writing the stream leaves the buffer.
  OctetsStream stream(first);
  EXPECT_EQ(blockOf(stream), blockOf(first));
  stream << true;
  EXPECT_EQ(first.size(), 3u);

  // Assignment, self-assignment and the shared empty block.
  Octets empty;
  // Assigning a handle to itself must not lose its block; the comparison after it would show that.
  copy = copy;
  empty = copy;
  EXPECT_EQ(bytesOf(empty), bytesOf(copy));
  Octets a, b;
  EXPECT_EQ(blockOf(a), blockOf(b)) << "empty handles share one block";
  EXPECT_NE(b.begin(), blockOf(a)) << "a non-const begin() makes the block private";
  // Even reserve(0) makes room for one byte, whereas begin() above gave b its own block at
  // capacity 0.
  a.reserve(0);
  EXPECT_EQ(a.capacity(), 1u);
  EXPECT_EQ(b.capacity(), 0u);
}

TEST(CodecTest, GrowthDoublesTheCapacity) {
  OctetsStream s;
  for (int i = 0; i < 5; ++i) s << static_cast<unsigned char>(i);
  EXPECT_EQ(octets(s).capacity(), 8u);
  EXPECT_EQ(s.size(), 5u);

  OctetsStream ints;
  std::vector<std::size_t> capacities;
  for (int i = 0; i < 5; ++i) {
    ints << i;
    capacities.push_back(octets(ints).capacity());
  }
  // Sizes 4, 8, 12, 16 and 20 each get the next power of two that holds them.
  EXPECT_EQ(capacities, (std::vector<std::size_t>{4, 8, 16, 16, 32}));
}

TEST(CodecDeathTest, ReservingMoreThan2To31BytesIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Octets o;
  // The pattern is the text of the failed condition, so renaming its variables breaks this test.
  // The size is one byte over the limit.
  EXPECT_DEATH(o.reserve((std::size_t(1) << 31) + 1), "n <= kMaxCapacity");
}

}  // namespace
