#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/host/HostBackend.h"

namespace engine {

// A C++ function standing in for a host method. It gets the arguments as the
// signature gives them and answers a value of the signature's answer type
// (anything for a void method).
using NativeHostMethod = std::function<HostValue(const std::vector<HostValue>& arguments)>;

// The host methods as a table of C++ functions, filled in by the desktop host
// and by tests. Registering the same method again replaces it.
class NativeHostBackend : public HostBackend {
 public:
  NativeHostBackend();

  void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                      NativeHostMethod method);
  void unregisterMethod(const std::string& classPath, const std::string& name, const std::string& signature);
  void clear();

  bool hasMethod(const HostMethodId& id) override;
  std::optional<HostValue> callStatic(const HostMethodId& id, const HostSignature& signature,
                                      const std::vector<HostValue>& arguments) override;
  bool resolves() const override { return true; }
  uint64_t generation() const override { return m_generation.load(std::memory_order_acquire); }
  std::shared_ptr<const ResolvedHostMethod> resolve(const HostMethodId& id) override;

 private:
  // Under the lock: the table changed.
  void changed();

  std::mutex m_mutex;
  std::map<HostMethodId, std::shared_ptr<const ResolvedHostMethod>> m_methods;
  std::atomic<uint64_t> m_generation;
};

}  // namespace engine
