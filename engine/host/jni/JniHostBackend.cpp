/*
 * Answers host method calls by looking up a static Java method and invoking it through the calling
 * thread's JNIEnv. Both hasMethod and callStatic go through findMethod, which fills two caches
 * shared by all threads under one mutex, failures included. An empty optional means the call could
 * not be made or threw, while a void method that succeeds answers a default HostValue.
 */
#include "engine/host/jni/JniHostBackend.h"

#include "engine/base/Log.h"
#include "engine/host/HostSignature.h"
#include "engine/host/jni/JniSupport.h"

namespace engine {

namespace {

// Enough for the arguments, their byte arrays and the answer.
constexpr jint kLocalCapacity = 32;

}  // namespace

void JniHostBackend::preloadClass(JNIEnv* env, const std::string& classPath) {
  std::lock_guard<std::mutex> lock(m_mutex);
  findClass(env, classPath);
}

// The caller must hold m_mutex; preloadClass and findMethod both do. The reference returned
// belongs to the cache and must not be deleted.
jclass JniHostBackend::findClass(JNIEnv* env, const std::string& classPath) {
  auto it = m_classes.find(classPath);
  if (it != m_classes.end()) return it->second;
  jclass global = nullptr;
  jclass local = env->FindClass(classPath.c_str());
  if (local == nullptr) {
    env->ExceptionClear();  // NoClassDefFoundError: a missing class is no error
  } else {
    // A local reference is valid only on this thread and for the current native call, so the cache
    // needs a global one.
    global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
  }
  m_classes[classPath] = global;
  return global;
}

jmethodID JniHostBackend::findMethod(JNIEnv* env, const HostMethodId& id, jclass* owner) {
  // Released on return, so the Java method runs unlocked and may call back into native code that
  // looks up another host method.
  std::lock_guard<std::mutex> lock(m_mutex);
  *owner = findClass(env, id.classPath);
  auto it = m_methods.find(id);
  if (it != m_methods.end()) return it->second;
  jmethodID method = nullptr;
  if (*owner != nullptr) {
    method = env->GetStaticMethodID(*owner, id.name.c_str(), id.signature.c_str());
    if (method == nullptr) env->ExceptionClear();  // NoSuchMethodError, silently
  }
  m_methods[id] = method;
  return method;
}

bool JniHostBackend::hasMethod(const HostMethodId& id) {
  JNIEnv* env = attachedEnv();
  if (env == nullptr) return false;
  jclass owner = nullptr;
  return findMethod(env, id, &owner) != nullptr;
}

std::optional<HostValue> JniHostBackend::callStatic(const HostMethodId& id, const HostSignature& signature,
                                                    const std::vector<HostValue>& arguments) {
  JNIEnv* env = attachedEnv();
  if (env == nullptr) return std::nullopt;
  jclass owner = nullptr;
  jmethodID method = findMethod(env, id, &owner);
  if (method == nullptr) return std::nullopt;

  // Three arguments give room for 35 references, all dropped on return.
  JniLocalFrame frame(env, kLocalCapacity + static_cast<jint>(arguments.size()));
  if (!frame.ok()) {
    env->ExceptionClear();
    ENGINE_LOG_ERROR("host method %s.%s: no room for local references", id.classPath.c_str(),
                     id.name.c_str());
    return std::nullopt;
  }
  std::vector<jvalue> values(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) {
    switch (arguments[i].type()) {
      case HostType::Int: values[i].i = arguments[i].asInt(); break;
      case HostType::Bool: values[i].z = arguments[i].asBool() ? JNI_TRUE : JNI_FALSE; break;
      case HostType::String: values[i].l = javaFromUtf8(env, arguments[i].asString()); break;
      case HostType::Void: values[i].l = nullptr; break;
    }
  }

  HostValue answer;
  switch (signature.answer) {
    case HostType::Void: env->CallStaticVoidMethodA(owner, method, values.data()); break;
    case HostType::Bool:
      answer = HostValue(env->CallStaticBooleanMethodA(owner, method, values.data()) == JNI_TRUE);
      break;
    case HostType::Int:
      answer = HostValue(static_cast<int>(env->CallStaticIntMethodA(owner, method, values.data())));
      break;
    case HostType::String: {
      auto text = static_cast<jstring>(env->CallStaticObjectMethodA(owner, method, values.data()));
      // With an exception pending, the conversion's JNI calls are not allowed, so the check comes
      // first.
      if (!env->ExceptionCheck()) answer = HostValue(utf8FromJava(env, text));
      break;
    }
  }
  // Covers every answer type: after a throw the returned value means nothing and is discarded.
  if (env->ExceptionCheck()) {
    const std::string thrown = takePendingException(env);
    ENGINE_LOG_ERROR("host method %s.%s%s threw %s", id.classPath.c_str(), id.name.c_str(),
                     id.signature.c_str(), thrown.c_str());
    return std::nullopt;
  }
  return answer;
}

}  // namespace engine
