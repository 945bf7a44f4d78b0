#pragma once

#include <map>
#include <string>

#include "platform/OnlineParams.h"

namespace Corvale {

// The game's door to the host's analytics and its online parameters (the
// remote configuration the host caches). No state on this side.
class AnalyticsKit {
 public:
  // Nothing on this platform; start-up passes the analytics application key.
  static void create(const std::string& appKey);
  static void checkUpdate();

  static void logEvent(const std::string& name);
  static void logEventAndLabel(const std::string& name, const std::string& label, int value);
  // The attributes go to the host in key order, then the event.
  static void logEventAttribs(const std::string& name, const std::map<std::string, std::string>& attributes);
  static void startLevel(const std::string& levelLabel);
  static void finishLevel(const std::string& levelLabel);
  static void failLevel(const std::string& levelLabel);
  // "bigLevel%d,smallLevel%d,divLevel%d"; the side-map level is -1 outside a side map.
  static std::string createLevelString(int bigLevel, int smallLevel, int divLevel);

  // "" when unset or when the host has no configuration.
  static std::string getConfigString(const std::string& key);
  // The parameter's leading decimal number (blanks and a sign allowed; no
  // digits give 0, a number outside the int range is clamped with a warning);
  // the default when the parameter is empty.
  static int getConfigInt(const std::string& key, int defaultValue);
  // On only when the parameter is exactly "1".
  static bool getConfigFlag(const std::string& key);
  // The named parameters of the table, with their own defaults.
  static int getConfigInt(const OnlineParam& param) { return getConfigInt(param.key, param.defaultValue); }
  static bool getConfigFlag(const OnlineParam& param) { return getConfigFlag(param.key); }
  static std::string getConfigString(const OnlineParam& param) { return getConfigString(param.key); }

  // Nothing on this platform.
  static void setUserLevel(const std::string& text);
  // Console only.
  static void userBuyItem(const std::string& name, int amount, float price);
  static void userUseItem(const std::string& name, int amount, float price);
  static void getBounsCoin(int bonus, int source);
  static void getBounsItem(const std::string& name, int amount, float price, int source);
};

// The leading decimal number of a text, as getConfigInt reads it: false when
// the text holds no digits there (value 0). Outside the int range the value
// is clamped and `clamped` is set.
bool parseLeadingInt(const std::string& text, int& value, bool& clamped);

}  // namespace Corvale
