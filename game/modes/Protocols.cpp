#include "game/modes/Protocols.h"

#include "framework/OctetsStream.h"
#include "framework/Protocol.h"

namespace Corvale {

namespace {

// A VS message without fields until the VS mode gives it its own.
class VsMessage : public Protocol {
 public:
  explicit VsMessage(unsigned type, bool registerPrototype = false) : Protocol(type, registerPrototype) {}
  void process(int) override {}
  Protocol* clone() const override { return new VsMessage(*this); }
  void marshal(OctetsStream&) const override {}
  void unmarshal(const OctetsStream&) override {}
};

}  // namespace

void Protocols::initProtocols() {
  for (unsigned type = kRestartGame; type <= kSubScore; ++type) {
    // The registry keeps the first prototype of a type; a second one goes.
    if (Protocol::getPrototype(type) != nullptr) continue;
    new VsMessage(type, true);
  }
}

}  // namespace Corvale
