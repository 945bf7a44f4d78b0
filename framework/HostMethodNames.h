/*
 * Lists the host's static methods as constants and offers one call helper for each kind of result.
 * A caller picks a constant, passes the arguments in the order of its signature and uses the
 * helper that fits the signature's result type. The constants have internal linkage and the
 * helpers are inline, so many sources can include them without clashing definitions.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/host/HostMethods.h"

namespace Corvale {

// A static host method: class path, name and JNI signature. The library calls
// and the desktop host registers through the same names.
using HostMethodName = engine::HostMethodName;

namespace HostClass {
// Slashes separate the packages, as JNI writes class names. Moving or renaming the Java class
// needs the same change here.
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
// One string in and an int out, so callHostInt is the helper that fits.
constexpr HostMethodName kGetConfigInt{HostClass::kGameHelper, "getConfigInt", "(Ljava/lang/String;)I"};
// The string comes before the int, the order in which saveConfigInt builds its argument list.
constexpr HostMethodName kSaveConfigInt{HostClass::kGameHelper, "saveConfigInt", "(Ljava/lang/String;I)V"};
constexpr HostMethodName kShowAndroidToast{HostClass::kGameHelper, "showAndroidToast", kStringToVoid};
constexpr HostMethodName kGetDeviceId{HostClass::kGameHelper, "getDeviceId", "()Ljava/lang/String;"};
// This one lives in GameLogicJNI, while the other device calls of this group are in GameHelper.
constexpr HostMethodName kGetDeviceMemorySize{HostClass::kGameLogicJNI, "getDeviceMemorySize", "()I"};
// Offer wall, rate prompt, full-screen ads and web addresses.
constexpr HostMethodName kShowRewardWall{HostClass::kGameHelper, "showRewardWall", "()V"};
constexpr HostMethodName kCustomRate{HostClass::kGameHelper, "customRate", "()V"};
// Takes an int and, unlike its neighbours, returns a boolean, so it belongs with callHostBool.
constexpr HostMethodName kShowAds{HostClass::kGameHelper, "showAds", "(I)Z"};
constexpr HostMethodName kServiceGotoURL{HostClass::kGameHelper, "serviceGotoURL", kStringToVoid};
// Channel switches of the build.
constexpr HostMethodName kIsCMCC{HostClass::kGameLogicJNI, "isCMCC", "()Z"};
constexpr HostMethodName kIsCMCCEnableMusic{HostClass::kGameLogicJNI, "isCMCCEnableMusic", "()Z"};
constexpr HostMethodName kIsDX{HostClass::kGameLogicJNI, "isDX", "()Z"};
constexpr HostMethodName kIs91Market{HostClass::kGameLogicJNI, "is91Market", "()Z"};
constexpr HostMethodName kShouldEnableJumpURL{HostClass::kGameLogicJNI, "shouldEnableJumpURL", "()Z"};
// Game logic calls: purchases, market pages, feedback, share, social login, exit dialog, video.
constexpr HostMethodName kFeedBack{HostClass::kGameLogicJNI, "feedBack", "()V"};
constexpr HostMethodName kShowExitAlert{HostClass::kGameLogicJNI, "showExitAlert", "()V"};
constexpr HostMethodName kOnCMCCMoreGame{HostClass::kGameLogicJNI, "onCMCCMoreGame", "()V"};
constexpr HostMethodName kHide91ToolBar{HostClass::kGameLogicJNI, "hide91ToolBar", "()V"};
constexpr HostMethodName kFeedback91{HostClass::kGameLogicJNI, "feedback91", "()V"};
constexpr HostMethodName kLoginWithWeiBo{HostClass::kGameLogicJNI, "loginWithWeiBo", "()V"};
constexpr HostMethodName kHasLoginedWeibo{HostClass::kGameLogicJNI, "hasLoginedWeibo", "()Z"};
constexpr HostMethodName kBuyCoin{HostClass::kGameLogicJNI, "buyCoin", "(I)V"};
// Two strings, then the int; the argument list must keep that order.
constexpr HostMethodName kShareTo{HostClass::kGameLogicJNI, "shareTo",
                                  "(Ljava/lang/String;Ljava/lang/String;I)V"};
constexpr HostMethodName kPlayVideo{HostClass::kGameLogicJNI, "playVideo", "(I)V"};
// The application class, told that the game is initialised.
constexpr HostMethodName kInitAndroidApp{HostClass::kGlimmerhuntII, "initAndroidApp", "()V"};

// Analytics and online parameters.
constexpr HostMethodName kLogEvent{HostClass::kAnalyticKit, "logEvent", kStringToVoid};
constexpr HostMethodName kLogEventWithLabelAndAcc{HostClass::kAnalyticKit, "logEventWithLabelAndAcc",
                                                  "(Ljava/lang/String;Ljava/lang/String;I)V"};
constexpr HostMethodName kAddParam{HostClass::kAnalyticKit, "addParam", kTwoStringsToVoid};
constexpr HostMethodName kLogParam{HostClass::kAnalyticKit, "logParam", kStringToVoid};
// These three level calls take one string, so a level number has to be turned into text first.
constexpr HostMethodName kStartLevel{HostClass::kAnalyticKit, "startLevel", kStringToVoid};
constexpr HostMethodName kFinishLevel{HostClass::kAnalyticKit, "finishLevel", kStringToVoid};
constexpr HostMethodName kFailLevel{HostClass::kAnalyticKit, "failLevel", kStringToVoid};
// The Java name and signature equal those of kGetConfigString; only the class differs. Swapping
// the two constants would still look right at the call but would ask the other class.
constexpr HostMethodName kGetOnlineConfigString{HostClass::kAnalyticKit, "getConfigString", kStringToString};
}  // namespace HostMethod

// Calls through engine::HostMethods: a missing method gives the neutral answer.
inline void callHostVoid(const HostMethodName& m, const std::vector<engine::HostValue>& arguments = {}) {
  // The arguments are optional, so methods with "()" in their signature are called with the name
  // alone.
  engine::HostMethods::callVoid(m, arguments);
}
// For signatures that end in Z.
inline bool callHostBool(const HostMethodName& m, const std::vector<engine::HostValue>& arguments = {}) {
  return engine::HostMethods::callBool(m, arguments);
}
// For signatures that end in I. A missing method gives 0, which a caller cannot tell from a real
// 0.
inline int callHostInt(const HostMethodName& m, const std::vector<engine::HostValue>& arguments = {}) {
  return engine::HostMethods::callInt(m, arguments);
}
// For signatures that return a string. A missing method gives "", so a caller that must notice the
// difference asks hasMethod first, as getDeviceId does.
inline std::string callHostString(const HostMethodName& m,
                                  const std::vector<engine::HostValue>& arguments = {}) {
  return engine::HostMethods::callString(m, arguments);
}

}  // namespace Corvale
