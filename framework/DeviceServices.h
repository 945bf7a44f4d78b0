#pragma once

#include <string>

namespace Corvale {

// A short system toast.
void showAndroidToast(const std::string& text);
// "NULLAndroidDevice" when the host has no device id.
std::string getDeviceId();
// The device's memory as the host reports it (0 when it cannot); start-up
// compares it with 800.
int getDeviceMemorySize();

// The engine's writable directory without a trailing separator.
std::string getUserDocDirectory();
// The directory, "/" and the name, whole at any length.
std::string getUserDocFileName(const std::string& name);
// A missing file is no error.
void deleteUserDocFile(const std::string& path);

// The local date and time from the game's clock: full year, month 1-12, day
// 1-31, hour 0-23, minute, second.
void GetNowTime(int& year, int& month, int& day, int& hour, int& minute, int& second);

// Nothing on this platform.
void showSimpleAlertView(const std::string& text);
void setEnableMultiTouch(bool enabled);
void presentLocalNotification(const char* text, int badge, const char* title, const char* action,
                              const char* sound);
void clearAllLocalNotification();

}  // namespace Corvale
