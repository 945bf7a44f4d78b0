#include "engine/host/NativeHostBackend.h"

namespace engine {

void NativeHostBackend::registerMethod(const std::string& classPath, const std::string& name,
                                       const std::string& signature, NativeHostMethod method) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_methods[HostMethodId{classPath, name, signature}] = std::move(method);
}

void NativeHostBackend::unregisterMethod(const std::string& classPath, const std::string& name,
                                         const std::string& signature) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_methods.erase(HostMethodId{classPath, name, signature});
}

void NativeHostBackend::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_methods.clear();
}

bool NativeHostBackend::hasMethod(const HostMethodId& id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_methods.count(id) != 0;
}

std::optional<HostValue> NativeHostBackend::callStatic(const HostMethodId& id, const HostSignature&,
                                                       const std::vector<HostValue>& arguments) {
  NativeHostMethod method;
  {
    // The function runs outside the lock: it may call other host methods or
    // change the table.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_methods.find(id);
    if (it == m_methods.end() || !it->second) return std::nullopt;
    method = it->second;
  }
  return method(arguments);
}

}  // namespace engine
