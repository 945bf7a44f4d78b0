/*
 * Answers questions about the device, its writable directory and the time, partly through host
 * calls and partly through the engine.
 */
#include "framework/DeviceServices.h"

#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "framework/HostMethodNames.h"

namespace Corvale {

namespace {
constexpr const char* kNoDeviceId = "NULLAndroidDevice";
}

void showAndroidToast(const std::string& text) { callHostVoid(HostMethod::kShowAndroidToast, {text}); }

std::string getDeviceId() {
  // Asked first because callHostString gives a missing method the neutral answer, not this
  // placeholder. An id the host does return is passed on unchanged.
  if (!engine::HostMethods::hasMethod(HostMethod::kGetDeviceId.classPath, HostMethod::kGetDeviceId.name,
                                      HostMethod::kGetDeviceId.signature)) {
    return kNoDeviceId;
  }
  return callHostString(HostMethod::kGetDeviceId);
}

int getDeviceMemorySize() { return callHostInt(HostMethod::kGetDeviceMemorySize); }

std::string getUserDocDirectory() {
  std::string dir = engine::FileUtils::getInstance()->getWritablePath();
  // The size test keeps a bare "/" whole, while "/data/files/" becomes "/data/files". One
  // separator at most is taken off.
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Not through createStringFromFormat: its cut at 1,023 bytes would give a long
// directory one name for the save, its backup and its temporary.
std::string getUserDocFileName(const std::string& name) { return getUserDocDirectory() + "/" + name; }

void deleteUserDocFile(const std::string& path) {
  ENGINE_LOG_INFO("deleteUserDocFile");
  std::remove(path.c_str());
}

void GetNowTime(int& year, int& month, int& day, int& hour, int& minute, int& second) {
  // One reading of the clock fills all six fields. Separate readings could straddle a change,
  // mixing the hour of 10:59:59 with the minute of 11:00:00.
  const engine::LocalTime now = engine::readClock().local;
  year = now.year;
  month = now.month;
  day = now.day;
  hour = now.hour;
  minute = now.minute;
  second = now.second;
}

void showSimpleAlertView(const std::string&) {}
void setEnableMultiTouch(bool) {}
void presentLocalNotification(const char*, int, const char*, const char*, const char*) {}
void clearAllLocalNotification() {}

}  // namespace Corvale
