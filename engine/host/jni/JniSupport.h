#pragma once

#include <jni.h>

#include <string>

namespace engine {

// The JavaVM the library was loaded into, kept by JNI_OnLoad.
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();
// The calling thread's environment; a thread the JVM does not know is
// attached as a daemon. Null without a VM.
JNIEnv* attachedEnv();

// A local reference frame for one call: no local reference outlives it.
class JniLocalFrame {
 public:
  JniLocalFrame(JNIEnv* env, jint capacity) : m_env(env), m_pushed(env->PushLocalFrame(capacity) == 0) {}
  ~JniLocalFrame() {
    if (m_pushed) m_env->PopLocalFrame(nullptr);
  }
  JniLocalFrame(const JniLocalFrame&) = delete;
  JniLocalFrame& operator=(const JniLocalFrame&) = delete;
  bool ok() const { return m_pushed; }

 private:
  JNIEnv* m_env;
  bool m_pushed;
};

// Resolves the String methods the conversions use; JNI_OnLoad calls it.
bool initJniStrings(JNIEnv* env);
// A Java string's UTF-8 through its own getBytes("UTF-8") (characters beyond
// the Basic Multilingual Plane stay whole); null reads as "".
std::string utf8FromJava(JNIEnv* env, jstring text);
// new String(bytes, "utf-8"); null when the JVM refuses.
jstring javaFromUtf8(JNIEnv* env, const std::string& text);

// A pending exception, cleared, as its toString(); "" when none was pending.
std::string takePendingException(JNIEnv* env);

}  // namespace engine
