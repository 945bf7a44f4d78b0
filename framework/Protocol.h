#pragma once

#include <cstdint>
#include <map>

#include "framework/ProtocolException.h"

namespace Corvale {

class OctetsStream;

// The base of the messages two devices exchange. A frame is the u16 type,
// little-endian, then the body as marshal writes it; there is no length
// field, so a receiver must know every body and frames may sit back to back.
// A registry holds one prototype per type, from which incoming messages are
// cloned.
class Protocol {
 public:
  using Exception = ProtocolException;

  // The type is kept in 16 bits. With registerPrototype, this object becomes
  // the type's prototype unless one is there already: the first one stays,
  // and the second logs a warning with the type.
  Protocol(unsigned type, bool registerPrototype);
  Protocol(const Protocol& other) : m_type(other.m_type) {}
  Protocol& operator=(const Protocol& other) {
    m_type = other.m_type;
    return *this;
  }
  // A prototype that goes leaves the registry.
  virtual ~Protocol();

  virtual void process(int value) = 0;
  virtual Protocol* clone() const = 0;
  virtual void marshal(OctetsStream& os) const = 0;
  virtual void unmarshal(const OctetsStream& os) = 0;

  uint16_t getType() const { return m_type; }

  // A new copy of the type's prototype (the caller owns it), or null.
  static Protocol* create(unsigned type);
  // Writes the frame: type, then body.
  void encode(OctetsStream& os) const;
  // Reads one frame; the message belongs to the caller. Null for a type
  // without prototype, with the body left unread: the caller then drops the
  // rest of its stream. A short body throws Exception, and the message made
  // for it is deleted first.
  static Protocol* decode(const OctetsStream& os);
  // Deletes every prototype.
  static void destroy();

  // The registered prototype of a type, or null.
  static const Protocol* getPrototype(unsigned type);

 private:
  static std::map<uint16_t, Protocol*>& protocolMap();

  uint16_t m_type;
};

}  // namespace Corvale
