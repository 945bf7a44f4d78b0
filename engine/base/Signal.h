#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class SignalBase;

// Mix-in for objects that receive signals. Its connections are cut when it is
// destroyed, so no callback ever reaches a dead receiver.
class SignalReceiver {
 public:
  SignalReceiver() = default;
  SignalReceiver(const SignalReceiver&) {}  // connections are not copied
  SignalReceiver& operator=(const SignalReceiver&) { return *this; }
  virtual ~SignalReceiver();

  void disconnectAllSignals();

 private:
  friend class SignalBase;
  std::vector<SignalBase*> m_signals;
};

class SignalBase {
 public:
  virtual ~SignalBase() = default;
  virtual void disconnect(SignalReceiver* receiver) = 0;

 protected:
  void link(SignalReceiver* receiver);
  void unlink(SignalReceiver* receiver);
  void unlinkAll(const std::vector<SignalReceiver*>& receivers);
};

// A list of slots, each tied to a receiver. emit() works on a snapshot, skipping
// slots cut during the emission (their receiver disconnected or died).
template <class... Args>
class Signal : public SignalBase {
 public:
  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() override {
    std::vector<SignalReceiver*> receivers;
    for (auto& slot : m_slots) receivers.push_back(slot->receiver);
    for (auto& slot : m_slots) slot->connected = false;
    unlinkAll(receivers);
  }

  void connect(SignalReceiver* receiver, std::function<void(Args...)> fn) {
    if (receiver == nullptr || !fn) return;
    auto slot = std::make_shared<Slot>();
    slot->receiver = receiver;
    slot->fn = std::move(fn);
    m_slots.push_back(slot);
    link(receiver);
  }
  template <class R>
  void connect(R* receiver, void (R::*method)(Args...)) {
    connect(receiver, [receiver, method](Args... args) { (receiver->*method)(args...); });
  }

  void disconnect(SignalReceiver* receiver) override {
    bool found = false;
    for (auto& slot : m_slots) {
      if (slot->receiver == receiver) {
        slot->connected = false;
        found = true;
      }
    }
    if (found) {
      m_slots.erase(std::remove_if(m_slots.begin(), m_slots.end(), [](auto& s) { return !s->connected; }),
                    m_slots.end());
    }
    unlink(receiver);
  }

  void emit(Args... args) {
    auto snapshot = m_slots;
    for (auto& slot : snapshot) {
      if (slot->connected) slot->fn(args...);
    }
  }
  size_t slotCount() const { return m_slots.size(); }

 private:
  struct Slot {
    SignalReceiver* receiver = nullptr;
    std::function<void(Args...)> fn;
    bool connected = true;
  };
  std::vector<std::shared_ptr<Slot>> m_slots;
};

}  // namespace engine
