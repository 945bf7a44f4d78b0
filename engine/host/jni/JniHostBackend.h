#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <string>

#include "engine/host/HostBackend.h"

namespace engine {

// Host methods as static methods of Java classes, over the JNIEnv of the
// calling thread. Classes are held as global references and method ids cached
// per (class, name, signature) on first use; a missing one is remembered as
// missing, silently. A call that throws is logged (class, method, exception),
// cleared, and answers nothing, so HostMethods gives the neutral value.
class JniHostBackend : public HostBackend {
 public:
  // Resolves a class now, on a thread whose class loader sees the host's
  // classes (JNI_OnLoad's); later lookups from other threads find it cached.
  void preloadClass(JNIEnv* env, const std::string& classPath);

  bool hasMethod(const HostMethodId& id) override;
  std::optional<HostValue> callStatic(const HostMethodId& id, const HostSignature& signature,
                                      const std::vector<HostValue>& arguments) override;

 private:
  jclass findClass(JNIEnv* env, const std::string& classPath);
  // Null when missing; `owner` gets the class.
  jmethodID findMethod(JNIEnv* env, const HostMethodId& id, jclass* owner);

  std::mutex m_mutex;
  std::map<std::string, jclass> m_classes;      // global references; null: missing
  std::map<HostMethodId, jmethodID> m_methods;  // null: missing
};

}  // namespace engine
