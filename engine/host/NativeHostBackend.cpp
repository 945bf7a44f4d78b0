/*
 * Keeps host methods as native functions in a table keyed by id. A mutex guards the table, and
 * each edit ends by taking a new generation number, so a method resolved earlier can be told from
 * the present table. Lookups hand out shared pointers, and the functions run after the lock is
 * released.
 */
#include "engine/host/NativeHostBackend.h"

namespace engine {

namespace {

// Unique among every backend of the process, so a cache never mistakes a new
// table for an old one at the same address.
std::atomic<uint64_t> s_nextGeneration{1};

class NativeResolved : public ResolvedHostMethod {
 public:
  explicit NativeResolved(NativeHostMethod fn) : m_fn(std::move(fn)) {}
  HostValue call(const std::vector<HostValue>& arguments) const override { return m_fn(arguments); }

 private:
  NativeHostMethod m_fn;
};

}  // namespace

NativeHostBackend::NativeHostBackend() : m_generation(s_nextGeneration.fetch_add(1)) {}

// Called after the edit with m_mutex still held: whoever sees the new number and then resolves
// gets the edited table. Numbers come from the process-wide counter, since adding one to the old
// value could repeat another backend's number.
void NativeHostBackend::changed() {
  m_generation.store(s_nextGeneration.fetch_add(1), std::memory_order_release);
}

void NativeHostBackend::registerMethod(const std::string& classPath, const std::string& name,
                                       const std::string& signature, NativeHostMethod method) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // An empty function unregisters the method.
  if (method) {
    // A call already running on a replaced method keeps the old function through its own
    // shared_ptr.
    m_methods[HostMethodId{classPath, name, signature}] = std::make_shared<NativeResolved>(std::move(method));
  } else {
    m_methods.erase(HostMethodId{classPath, name, signature});
  }
  changed();
}

void NativeHostBackend::unregisterMethod(const std::string& classPath, const std::string& name,
                                         const std::string& signature) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_methods.erase(HostMethodId{classPath, name, signature});
  changed();
}

void NativeHostBackend::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_methods.clear();
  changed();
}

bool NativeHostBackend::hasMethod(const HostMethodId& id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_methods.count(id) != 0;
}

std::shared_ptr<const ResolvedHostMethod> NativeHostBackend::resolve(const HostMethodId& id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_methods.find(id);
  return it == m_methods.end() ? nullptr : it->second;
}

std::optional<HostValue> NativeHostBackend::callStatic(const HostMethodId& id, const HostSignature&,
                                                       const std::vector<HostValue>& arguments) {
  // The function runs outside the lock: it may call other host methods or
  // change the table.
  std::shared_ptr<const ResolvedHostMethod> method = resolve(id);
  // Nothing means missing, which differs from a HostValue of type void.
  if (!method) return std::nullopt;
  return method->call(arguments);
}

}  // namespace engine
