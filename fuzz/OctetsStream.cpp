// The byte codec. The input's first byte counts the reads that follow it as a
// little program (one byte each: the kind of read); the rest is the stream.
// Then Protocol::decode reads the same bytes as frames until it answers null
// or throws.
#include "framework/OctetsStream.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/Protocol.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using Corvale::OctetsStream;
using Corvale::Protocol;
using Corvale::ProtocolException;

// Messages of three body shapes: fixed widths, strings, and a counted list.
class FixedMessage : public Protocol {
 public:
  FixedMessage() : Protocol(1, true) {}
  FixedMessage(const FixedMessage&) = default;
  void process(int) override {}
  Protocol* clone() const override { return new FixedMessage(*this); }
  void marshal(OctetsStream& os) const override { os << a << b << c << d << e; }
  void unmarshal(const OctetsStream& os) override { os >> a >> b >> c >> d >> e; }
  unsigned char a = 0;
  bool b = false;
  uint16_t c = 0;
  int d = 0;
  float e = 0;
};

class TextMessage : public Protocol {
 public:
  TextMessage() : Protocol(2, true) {}
  TextMessage(const TextMessage&) = default;
  void process(int) override {}
  Protocol* clone() const override { return new TextMessage(*this); }
  void marshal(OctetsStream& os) const override { os << name << value; }
  void unmarshal(const OctetsStream& os) override { os >> name >> value; }
  std::string name;
  std::string value;
};

class ListMessage : public Protocol {
 public:
  ListMessage() : Protocol(3, true) {}
  ListMessage(const ListMessage&) = default;
  void process(int) override {}
  Protocol* clone() const override { return new ListMessage(*this); }
  void marshal(OctetsStream& os) const override {
    os << static_cast<uint32_t>(items.size());
    for (const std::string& item : items) os << item;
  }
  void unmarshal(const OctetsStream& os) override {
    uint32_t count = 0;
    os >> count;
    items.clear();
    // Each item is one length field at least.
    for (uint32_t i = 0; i < count; ++i) {
      std::string item;
      os >> item;
      items.push_back(std::move(item));
    }
  }
  std::vector<std::string> items;
};

using fuzzsupport::check;

// One read of the kind; a short read must throw and leave the position as
// OctetsStream promises.
template <class T>
void readOne(const OctetsStream& stream, std::size_t width) {
  const std::size_t before = stream.position();
  T value{};
  try {
    stream >> value;
    check(stream.position() == before + width);
  } catch (const ProtocolException&) {
    check(stream.position() == before);
    check(stream.bytesLeft() < width);
  }
}

void readString(const OctetsStream& stream) {
  const std::size_t before = stream.position();
  std::string value;
  try {
    stream >> value;
    check(stream.position() == before + 4 + value.size());
  } catch (const ProtocolException&) {
    check(stream.position() == before || stream.position() == before + 4);
  }
}

void runProgram(const std::uint8_t* program, std::size_t count, const OctetsStream& stream) {
  for (std::size_t i = 0; i < count; ++i) {
    switch (program[i] % 7) {
      case 0: readOne<unsigned char>(stream, 1); break;
      case 1: readOne<bool>(stream, 1); break;
      case 2: readOne<uint16_t>(stream, 2); break;
      case 3: readOne<int>(stream, 4); break;
      case 4: readOne<uint32_t>(stream, 4); break;
      case 5: readOne<float>(stream, 4); break;
      case 6: readString(stream); break;
    }
  }
}

void decodeFrames(const OctetsStream& stream) {
  try {
    while (stream.bytesLeft() > 0) {
      std::unique_ptr<Protocol> message(Protocol::decode(stream));
      if (!message) return;
      // What was read writes back to a frame that reads the same.
      OctetsStream again;
      message->encode(again);
      std::unique_ptr<Protocol> copy(Protocol::decode(again));
      check(copy && copy->getType() == message->getType() && again.bytesLeft() == 0);
    }
  } catch (const ProtocolException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FixedMessage* fixed = new FixedMessage();
  static TextMessage* text = new TextMessage();
  static ListMessage* list = new ListMessage();
  (void)fixed, (void)text, (void)list;

  fuzzsupport::Choices choices(data, size);
  const std::size_t count = choices.byte() % 64;
  const std::size_t programSize = std::min(count, choices.restSize());
  const std::uint8_t* program = choices.rest();
  const std::uint8_t* bytes = program + programSize;
  const std::size_t byteCount = choices.restSize() - programSize;

  const OctetsStream stream(Corvale::Octets(bytes, byteCount));
  runProgram(program, programSize, stream);
  const OctetsStream frames(Corvale::Octets(bytes, byteCount));
  decodeFrames(frames);
  return 0;
}
