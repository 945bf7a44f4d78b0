#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/HostSignature.h"
#include "engine/host/HostValue.h"

namespace engine {

// A static host method's identity: class path ("org/corvale/glimmerhunt2/
// GameHelper"), method name and JNI signature.
struct HostMethodId {
  std::string classPath;
  std::string name;
  std::string signature;

  bool operator<(const HostMethodId& other) const;
};

// A method a backend found once; calling it skips the lookup.
class ResolvedHostMethod {
 public:
  virtual ~ResolvedHostMethod() = default;
  virtual HostValue call(const std::vector<HostValue>& arguments) const = 0;
};

// Where host methods live: the JNI backend over a JNIEnv, or the native table
// of the desktop host and the tests. HostMethods has already checked the
// arguments against the parsed signature; a backend converts and calls.
// Calls arrive on the caller's thread, from any thread.
class HostBackend {
 public:
  virtual ~HostBackend() = default;

  virtual bool hasMethod(const HostMethodId& id) = 0;
  // The method's answer, or nothing when the method is not there.
  virtual std::optional<HostValue> callStatic(const HostMethodId& id, const HostSignature& signature,
                                              const std::vector<HostValue>& arguments) = 0;

  // A backend that resolves methods once answers true: HostMethods keeps
  // what resolve() gave for each method and calls it directly until
  // generation() changes (a change of the backend's methods). Generations are
  // unique among all backends of the process.
  virtual bool resolves() const { return false; }
  virtual uint64_t generation() const { return 0; }
  // Null when the method is not there.
  virtual std::shared_ptr<const ResolvedHostMethod> resolve(const HostMethodId& id) {
    (void)id;
    return nullptr;
  }
};

}  // namespace engine
