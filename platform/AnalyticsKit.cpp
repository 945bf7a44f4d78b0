/*
 * Forwards events and level progress to the host through named calls, and reads the host's online
 * parameters back as text that is turned into numbers or flags here. The purchase and bonus calls
 * go no further than the log. Parameters are not cached on this side, so a getter asks the host
 * again at each call.
 */
#include "platform/AnalyticsKit.h"

#include <climits>
#include <cstdint>

#include "engine/base/Log.h"
#include "framework/HostMethodNames.h"
#include "framework/StringFormat.h"

namespace Corvale {

// Text after the digits is ignored: " -12px" gives -12, while "abc" gives false and 0.
bool parseLeadingInt(const std::string& text, int& value, bool& clamped) {
  value = 0;
  clamped = false;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  // One sign at most is taken, so "+-5" has no digits where they are expected and fails.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t digitsStart = i;
  // Saturates just past the int range, so any number of digits is safe.
  const int64_t limit = int64_t(INT_MAX) + 1;
  int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    // The limit itself must pass, as 2147483648 is the magnitude of INT_MIN. Anything larger is
    // held at 2147483649, so the next step reaches at most 21474836499, well inside 64 bits.
    if (magnitude > limit) magnitude = limit + 1;
  }
  // Comparing positions tells a text without digits from a genuine "0", which both leave the
  // magnitude at 0.
  if (i == digitsStart) return false;
  // "-2147483648" passes unchanged, while "2147483648" becomes 2147483647 and is marked as
  // clamped.
  int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT_MAX) {
    signedValue = INT_MAX;
    clamped = true;
  } else if (signedValue < INT_MIN) {
    signedValue = INT_MIN;
    clamped = true;
  }
  value = static_cast<int>(signedValue);
  return true;
}

void AnalyticsKit::create(const std::string&) {}
void AnalyticsKit::checkUpdate() {}

void AnalyticsKit::logEvent(const std::string& name) { callHostVoid(HostMethod::kLogEvent, {name}); }

void AnalyticsKit::logEventAndLabel(const std::string& name, const std::string& label, int value) {
  callHostVoid(HostMethod::kLogEventWithLabelAndAcc, {name, label, value});
}

void AnalyticsKit::logEventAttribs(const std::string& name,
                                   const std::map<std::string, std::string>& attributes) {
  // Each pair is a host call of its own and does not carry the event's name; only the order ties
  // it to the event that follows. An empty map sends just the event.
  for (const auto& attribute : attributes) {
    callHostVoid(HostMethod::kAddParam, {attribute.first, attribute.second});
  }
  callHostVoid(HostMethod::kLogParam, {name});
}

void AnalyticsKit::startLevel(const std::string& levelLabel) {
  ENGINE_LOG_INFO("startLevel:%s", levelLabel.c_str());
  callHostVoid(HostMethod::kStartLevel, {levelLabel});
}

void AnalyticsKit::finishLevel(const std::string& levelLabel) {
  ENGINE_LOG_INFO("finishLevel:%s", levelLabel.c_str());
  callHostVoid(HostMethod::kFinishLevel, {levelLabel});
}

void AnalyticsKit::failLevel(const std::string& levelLabel) {
  ENGINE_LOG_INFO("failLevel:%s", levelLabel.c_str());
  callHostVoid(HostMethod::kFailLevel, {levelLabel});
}

std::string AnalyticsKit::createLevelString(int bigLevel, int smallLevel, int divLevel) {
  // Levels 2, 5 and -1 give "bigLevel2,smallLevel5,divLevel-1".
  return createStringFromFormat("bigLevel%d,smallLevel%d,divLevel%d", bigLevel, smallLevel, divLevel);
}

std::string AnalyticsKit::getConfigString(const std::string& key) {
  return callHostString(HostMethod::kGetOnlineConfigString, {key});
}

int AnalyticsKit::getConfigInt(const std::string& key, int defaultValue) {
  const std::string text = getConfigString(key);
  // Only an empty text yields the default. A text without digits, such as "off", gives 0 even when
  // the default is something else.
  if (text.empty()) return defaultValue;
  int value = 0;
  bool clamped = false;
  parseLeadingInt(text, value, clamped);
  if (clamped) {
    ENGINE_LOG_WARNING("online parameter %s: %s is outside the int range; %d is used", key.c_str(),
                       text.c_str(), value);
  }
  return value;
}

// Stricter than getConfigInt: " 1" and "01" count as 1 there but are off here.
bool AnalyticsKit::getConfigFlag(const std::string& key) { return getConfigString(key) == "1"; }

void AnalyticsKit::setUserLevel(const std::string&) {}

void AnalyticsKit::userBuyItem(const std::string& name, int amount, float price) {
  ENGINE_LOG_INFO("buy:%s amount:%d price:%f", name.c_str(), amount, price);
}

void AnalyticsKit::userUseItem(const std::string& name, int amount, float price) {
  ENGINE_LOG_INFO("use:%s amount:%d price:%f", name.c_str(), amount, price);
}

void AnalyticsKit::getBounsCoin(int bonus, int source) {
  ENGINE_LOG_INFO("bonus:%d source:%d", bonus, source);
}

void AnalyticsKit::getBounsItem(const std::string& name, int amount, float price, int source) {
  ENGINE_LOG_INFO("bonus:%s amount:%d price:%f source:%d", name.c_str(), amount, price, source);
}

}  // namespace Corvale
