#pragma once

#include <string>
#include <vector>

#include "engine/host/HostMethods.h"

namespace Corvale {

// A static host method: class path, name and JNI signature. The library calls
// and the desktop host registers through the same names.
struct HostMethodName {
  const char* classPath;
  const char* name;
  const char* signature;
};

namespace HostClass {
constexpr const char* kGameHelper = "org/corvale/glimmerhunt2/GameHelper";
constexpr const char* kGameLogicJNI = "org/corvale/glimmerhunt2/GameLogicJNI";
constexpr const char* kGlimmerhuntII = "org/corvale/glimmerhunt2/GlimmerhuntII";
constexpr const char* kAnalyticKit = "org/corvale/platform/AnalyticKit";
}  // namespace HostClass

namespace HostMethod {
constexpr const char* kStringToString = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
constexpr const char* kTwoStringsToVoid = "(Ljava/lang/String;Ljava/lang/String;)V";

// Config store and device services.
constexpr HostMethodName kGetConfigString{HostClass::kGameHelper, "getConfigString", kStringToString};
constexpr HostMethodName kSaveConfigString{HostClass::kGameHelper, "saveConfigString", kTwoStringsToVoid};
constexpr HostMethodName kGetConfigInt{HostClass::kGameHelper, "getConfigInt", "(Ljava/lang/String;)I"};
constexpr HostMethodName kSaveConfigInt{HostClass::kGameHelper, "saveConfigInt", "(Ljava/lang/String;I)V"};
constexpr HostMethodName kShowAndroidToast{HostClass::kGameHelper, "showAndroidToast", kStringToVoid};
constexpr HostMethodName kGetDeviceId{HostClass::kGameHelper, "getDeviceId", "()Ljava/lang/String;"};
constexpr HostMethodName kGetDeviceMemorySize{HostClass::kGameLogicJNI, "getDeviceMemorySize", "()I"};
// Channel switches of the build.
constexpr HostMethodName kIsCMCC{HostClass::kGameLogicJNI, "isCMCC", "()Z"};
constexpr HostMethodName kIsCMCCEnableMusic{HostClass::kGameLogicJNI, "isCMCCEnableMusic", "()Z"};
// The application class, told that the game is initialised.
constexpr HostMethodName kInitAndroidApp{HostClass::kGlimmerhuntII, "initAndroidApp", "()V"};

// Analytics and online parameters.
constexpr HostMethodName kLogEvent{HostClass::kAnalyticKit, "logEvent", kStringToVoid};
constexpr HostMethodName kLogEventWithLabelAndAcc{HostClass::kAnalyticKit, "logEventWithLabelAndAcc",
                                                  "(Ljava/lang/String;Ljava/lang/String;I)V"};
constexpr HostMethodName kAddParam{HostClass::kAnalyticKit, "addParam", kTwoStringsToVoid};
constexpr HostMethodName kLogParam{HostClass::kAnalyticKit, "logParam", kStringToVoid};
constexpr HostMethodName kStartLevel{HostClass::kAnalyticKit, "startLevel", kStringToVoid};
constexpr HostMethodName kFinishLevel{HostClass::kAnalyticKit, "finishLevel", kStringToVoid};
constexpr HostMethodName kFailLevel{HostClass::kAnalyticKit, "failLevel", kStringToVoid};
constexpr HostMethodName kGetOnlineConfigString{HostClass::kAnalyticKit, "getConfigString", kStringToString};
}  // namespace HostMethod

// Calls through engine::HostMethods: a missing method gives the neutral answer.
inline void callHostVoid(const HostMethodName& m, const std::vector<engine::HostValue>& arguments = {}) {
  engine::HostMethods::callVoid(m.classPath, m.name, m.signature, arguments);
}
inline bool callHostBool(const HostMethodName& m, const std::vector<engine::HostValue>& arguments = {}) {
  return engine::HostMethods::callBool(m.classPath, m.name, m.signature, arguments);
}
inline int callHostInt(const HostMethodName& m, const std::vector<engine::HostValue>& arguments = {}) {
  return engine::HostMethods::callInt(m.classPath, m.name, m.signature, arguments);
}
inline std::string callHostString(const HostMethodName& m,
                                  const std::vector<engine::HostValue>& arguments = {}) {
  return engine::HostMethods::callString(m.classPath, m.name, m.signature, arguments);
}

}  // namespace Corvale
