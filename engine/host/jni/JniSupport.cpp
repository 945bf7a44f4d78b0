/*
 * Gives the JNI code its per-thread environment and converts strings between Java and UTF-8. The
 * VM pointer and the String method ids are shared state, set while the library loads and only read
 * afterwards. Conversions clear the exceptions they cause and answer an empty string or null
 * instead, so callers can go on using the environment.
 */
#include "engine/host/jni/JniSupport.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<JavaVM*> s_vm{nullptr};

struct Strings {
  jclass stringClass = nullptr;  // global
  jmethodID fromBytes = nullptr;
  jmethodID getBytes = nullptr;
  jstring charsetName = nullptr;  // global "UTF-8"
  jmethodID toString = nullptr;   // Object.toString
};
Strings s_strings;

}  // namespace

void setJavaVM(JavaVM* vm) { s_vm = vm; }
JavaVM* getJavaVM() { return s_vm; }

JNIEnv* attachedEnv() {
  JavaVM* vm = s_vm;
  if (vm == nullptr) return nullptr;
  void* env = nullptr;
  const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (got == JNI_OK) return static_cast<JNIEnv*>(env);
  // Only a detached thread can be helped by attaching; any other answer, such as an unsupported
  // version, gives null.
  if (got != JNI_EDETACHED) return nullptr;
  // A daemon thread does not hold up the JVM's shutdown. It stays attached, so its later calls
  // succeed at GetEnv.
  if (vm->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

bool initJniStrings(JNIEnv* env) {
  jclass local = env->FindClass("java/lang/String");
  jclass object = env->FindClass("java/lang/Object");
  if (local == nullptr || object == nullptr) {
    env->ExceptionClear();
    return false;
  }
  // The global reference also keeps the class loaded, on which the cached method ids depend.
  s_strings.stringClass = static_cast<jclass>(env->NewGlobalRef(local));
  s_strings.fromBytes = env->GetMethodID(local, "<init>", "([BLjava/lang/String;)V");
  s_strings.getBytes = env->GetMethodID(local, "getBytes", "(Ljava/lang/String;)[B");
  s_strings.toString = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
  jstring name = env->NewStringUTF("UTF-8");
  s_strings.charsetName = static_cast<jstring>(env->NewGlobalRef(name));
  env->DeleteLocalRef(name);
  env->DeleteLocalRef(local);
  env->DeleteLocalRef(object);
  if (env->ExceptionCheck()) env->ExceptionClear();
  return s_strings.fromBytes && s_strings.getBytes && s_strings.toString && s_strings.charsetName;
}

std::string utf8FromJava(JNIEnv* env, jstring text) {
  if (text == nullptr || s_strings.getBytes == nullptr) return std::string();
  // GetStringUTFChars would give modified UTF-8, where a character such as U+1F600 takes six
  // bytes; getBytes gives the standard four.
  auto bytes =
      static_cast<jbyteArray>(env->CallObjectMethod(text, s_strings.getBytes, s_strings.charsetName));
  if (env->ExceptionCheck() || bytes == nullptr) {
    env->ExceptionClear();
    return std::string();
  }
  const jsize size = env->GetArrayLength(bytes);
  std::string out(static_cast<size_t>(size), '\0');
  if (size > 0) env->GetByteArrayRegion(bytes, 0, size, reinterpret_cast<jbyte*>(&out[0]));
  env->DeleteLocalRef(bytes);
  return out;
}

jstring javaFromUtf8(JNIEnv* env, const std::string& text) {
  if (s_strings.fromBytes == nullptr) return nullptr;
  // Going through a byte array avoids NewStringUTF, which expects modified UTF-8 and stops at a
  // zero byte.
  jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
  if (bytes == nullptr) {
    env->ExceptionClear();
    return nullptr;
  }
  env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                          reinterpret_cast<const jbyte*>(text.data()));
  auto result = static_cast<jstring>(
      env->NewObject(s_strings.stringClass, s_strings.fromBytes, bytes, s_strings.charsetName));
  env->DeleteLocalRef(bytes);
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return nullptr;
  }
  return result;
}

std::string takePendingException(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  if (thrown == nullptr) return std::string();
  // Cleared before toString() is called, since Java methods must not be called with an exception
  // pending.
  env->ExceptionClear();
  std::string text = "an exception";
  if (s_strings.toString != nullptr) {
    auto described = static_cast<jstring>(env->CallObjectMethod(thrown, s_strings.toString));
    // toString() may itself throw; the general text then stands.
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (described != nullptr) {
      text = utf8FromJava(env, described);
      env->DeleteLocalRef(described);
    }
  }
  env->DeleteLocalRef(thrown);
  return text;
}

}  // namespace engine
