/*
 * Keeps the prototype registry and frames messages on a stream. Decoding reads the type, clones
 * the prototype registered for it and lets the clone read its own body, so prototypes must be
 * registered before the first decode.
 */
#include "framework/Protocol.h"

#include <memory>

#include "engine/base/Log.h"
#include "framework/OctetsStream.h"

namespace Corvale {

std::map<uint16_t, Protocol*>& Protocol::protocolMap() {
  // Built on first use, so prototypes constructed during static initialisation find a ready map
  // whatever the order of the source files.
  static std::map<uint16_t, Protocol*> s_protocolMap;
  return s_protocolMap;
}

Protocol::Protocol(unsigned type, bool registerPrototype) : m_type(static_cast<uint16_t>(type)) {
  if (!registerPrototype) return;
  if (!protocolMap().emplace(m_type, this).second) {
    ENGINE_LOG_WARNING("Protocol: type %u has a prototype already; the first one stays", unsigned(m_type));
  }
}

Protocol::~Protocol() {
  auto& registry = protocolMap();
  auto found = registry.find(m_type);
  // The pointer comparison matters: clones and refused duplicates share the type, and their
  // destruction must not remove the registered prototype.
  if (found != registry.end() && found->second == this) registry.erase(found);
}

Protocol* Protocol::create(unsigned type) {
  const Protocol* prototype = getPrototype(type);
  return prototype ? prototype->clone() : nullptr;
}

const Protocol* Protocol::getPrototype(unsigned type) {
  auto& registry = protocolMap();
  // Only the low 16 bits count, as in the constructor: 65537 finds type 1.
  auto found = registry.find(static_cast<uint16_t>(type));
  return found == registry.end() ? nullptr : found->second;
}

void Protocol::encode(OctetsStream& os) const {
  os << m_type;
  marshal(os);
}

Protocol* Protocol::decode(const OctetsStream& os) {
  uint16_t type = 0;
  os >> type;
  // Held by a unique_ptr so that a throw from unmarshal deletes the message.
  std::unique_ptr<Protocol> message(create(type));
  if (message) message->unmarshal(os);
  return message.release();
}

void Protocol::destroy() {
  // Empty the registry first, so a destructor that looks a type up finds nothing.
  std::map<uint16_t, Protocol*> prototypes = std::move(protocolMap());
  // A moved-from map has no guaranteed content, hence the explicit clear.
  protocolMap().clear();
  for (auto& entry : prototypes) delete entry.second;
}

}  // namespace Corvale
