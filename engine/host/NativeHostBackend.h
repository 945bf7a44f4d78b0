#pragma once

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
  void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                      NativeHostMethod method);
  void unregisterMethod(const std::string& classPath, const std::string& name, const std::string& signature);
  void clear();

  bool hasMethod(const HostMethodId& id) override;
  std::optional<HostValue> callStatic(const HostMethodId& id, const HostSignature& signature,
                                      const std::vector<HostValue>& arguments) override;

 private:
  std::mutex m_mutex;
  std::map<HostMethodId, NativeHostMethod> m_methods;
};

}  // namespace engine
