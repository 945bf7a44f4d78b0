/*
 * Checks how messages are registered, written and read back. A message built with
 * registerPrototype set serves as the pattern for its type: create and decode clone it, and decode
 * then lets the clone read its body from the stream. The prototypes are shared by the program, so
 * the fixture destroys them after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/OctetsStream.h"
#include "framework/Protocol.h"
#include "tests/support/LogCapture.h"

namespace {

using Corvale::OctetsStream;
using Corvale::Protocol;

// A message whose body is one int.
class IntMessage : public Protocol {
 public:
  IntMessage(unsigned type, bool registerPrototype, int tag = 0)
      : Protocol(type, registerPrototype), tag(tag) {}
  void process(int) override {}
  Protocol* clone() const override { return new IntMessage(*this); }
  void marshal(OctetsStream& os) const override { os << value; }
  void unmarshal(const OctetsStream& os) override { os >> value; }
  int value = 0;
  // Not part of the body; tells which prototype a clone was made from.
  int tag;
};

class ProtocolTest : public ::testing::Test {
 protected:
  void TearDown() override { Protocol::destroy(); }
};

std::vector<int> bytesOf(const OctetsStream& s) {
  const Corvale::Octets& o = s;
  return std::vector<int>(o.begin(), o.begin() + o.size());
}

TEST_F(ProtocolTest, TheFirstPrototypeOfATypeWins) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  new IntMessage(99, true, 1);
  // Type 99 is taken, so this one is refused with a log line and its tag 2 must not show up in
  // clones.
  IntMessage second(99, true, 2);
  EXPECT_EQ(log.count("type 99"), 1u);
  std::unique_ptr<Protocol> made(Protocol::create(99));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(static_cast<IntMessage*>(made.get())->tag, 1);
  EXPECT_EQ(made->getType(), 99);
}

TEST_F(ProtocolTest, EncodeWritesTypeThenBodyAndDecodeReadsFramesBackToBack) {
  new IntMessage(100, true);
  IntMessage message(100, false);
  message.value = 7;
  OctetsStream stream;
  message.encode(stream);
  // 100 is 0x64 in two bytes and 7 takes four, each with the low byte first.
  EXPECT_EQ(bytesOf(stream), (std::vector<int>{0x64, 0x00, 0x07, 0x00, 0x00, 0x00}));

  message.value = -1;
  message.encode(stream);
  std::unique_ptr<Protocol> first(Protocol::decode(stream));
  std::unique_ptr<Protocol> second(Protocol::decode(stream));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(static_cast<IntMessage*>(first.get())->value, 7);
  EXPECT_EQ(static_cast<IntMessage*>(second.get())->value, -1);
  EXPECT_EQ(stream.bytesLeft(), 0u);
}

TEST_F(ProtocolTest, ACutBodyThrowsWithoutLeakingTheMessage) {
  new IntMessage(100, true);
  OctetsStream stream;
  // One of the four bytes an int needs.
  stream << uint16_t(100) << static_cast<unsigned char>(7);
  // The sanitizer build's leak check sees the message if decode keeps it.
  EXPECT_THROW(Protocol::decode(stream), Protocol::Exception);
}

TEST_F(ProtocolTest, AnUnknownTypeGivesNullAndLeavesItsBody) {
  OctetsStream stream;
  stream << uint16_t(101) << 7;
  EXPECT_EQ(Protocol::decode(stream), nullptr);
  // The two type bytes are consumed, the four of the int are still there.
  EXPECT_EQ(stream.position(), 2u);
  EXPECT_EQ(Protocol::create(101), nullptr);
}

}  // namespace
