#pragma once

namespace Corvale {

// Thrown by the byte codec on a read past the end; Protocol::Exception names
// it. Kept apart so the codec needs nothing of the message base.
class ProtocolException {};

}  // namespace Corvale
