/*
 * Keeps, for each receiver, the list of signals it is connected to, so a dying receiver can cut
 * its connections and a dying signal can remove itself.
 */
#include "engine/base/Signal.h"

namespace engine {

SignalReceiver::~SignalReceiver() { disconnectAllSignals(); }

// Ends only because each disconnect() finishes with unlink(this), which shortens the list.
void SignalReceiver::disconnectAllSignals() {
  while (!m_signals.empty()) m_signals.back()->disconnect(this);
}

void SignalBase::link(SignalReceiver* receiver) {
  auto& list = receiver->m_signals;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void SignalBase::unlink(SignalReceiver* receiver) {
  auto& list = receiver->m_signals;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SignalBase::unlinkAll(const std::vector<SignalReceiver*>& receivers) {
  for (SignalReceiver* receiver : receivers) unlink(receiver);
}

}  // namespace engine
