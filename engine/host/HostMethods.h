#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/host/HostValue.h"

namespace engine {

class HostBackend;

// A static host method named by three strings that live as long as the
// program (literals). Calls by name are resolved once: the parsed signature
// and the backend's lookup are kept per method.
struct HostMethodName {
  const char* classPath;
  const char* name;
  const char* signature;
};

// Static host methods, looked up by class path, method name and JNI
// signature, e.g. ("org/corvale/glimmerhunt2/GameHelper", "getConfigInt",
// "(Ljava/lang/String;)I"). Arguments are strings (UTF-8), ints and bools.
//
// A method that is not there answers the neutral value of the signature's
// answer type (nothing, false, 0, "") and logs nothing: hosts differ in what
// they offer. Arguments that do not match the signature, a signature of
// other types, or a typed call whose type is not the signature's answer are
// programming errors: a check line and the neutral value.
class HostMethods {
 public:
  // The backend that serves every call; none at first (every method missing).
  static void setBackend(std::shared_ptr<HostBackend> backend);
  static std::shared_ptr<HostBackend> getBackend();

  static bool hasMethod(const std::string& classPath, const std::string& name, const std::string& signature);

  // Answers a value of the signature's answer type.
  static HostValue call(const std::string& classPath, const std::string& name, const std::string& signature,
                        const std::vector<HostValue>& arguments = {});

  static void callVoid(const std::string& classPath, const std::string& name, const std::string& signature,
                       const std::vector<HostValue>& arguments = {});
  static bool callBool(const std::string& classPath, const std::string& name, const std::string& signature,
                       const std::vector<HostValue>& arguments = {});
  static int callInt(const std::string& classPath, const std::string& name, const std::string& signature,
                     const std::vector<HostValue>& arguments = {});
  static std::string callString(const std::string& classPath, const std::string& name,
                                const std::string& signature, const std::vector<HostValue>& arguments = {});

  // The same calls by a method's name, with the cached lookup.
  static HostValue call(const HostMethodName& method, const std::vector<HostValue>& arguments = {});
  static void callVoid(const HostMethodName& method, const std::vector<HostValue>& arguments = {});
  static bool callBool(const HostMethodName& method, const std::vector<HostValue>& arguments = {});
  static int callInt(const HostMethodName& method, const std::vector<HostValue>& arguments = {});
  static std::string callString(const HostMethodName& method, const std::vector<HostValue>& arguments = {});
};

}  // namespace engine
