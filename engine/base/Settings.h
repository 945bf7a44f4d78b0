#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace engine {

// The named settings of the engine and the game, kept as text. The host fills
// them in before launch (from its settings file and the environment); tests set
// the values they need and clear them afterwards.
//
// Thread-safe: any thread may read or write. Values are read when they are
// used, so a change reaches the next use, not work already under way.
//
// The typed getters answer the fallback when the name is unset; a value that
// does not parse as the type also answers the fallback, with a warning naming
// the setting and the type, never the value: the store holds secrets (the
// archive password, the analytics key). getString never logs.
//
// Names in use:
//   httpTimeoutSeconds  whole-request time-out of the HTTP client (15)
//   httpMaxReplyBytes   largest HTTP reply body accepted (1048576)
//   httpCaFile          PEM file of a certificate authority trusted beside the system's
//   hostCallWaitSeconds longest wait of a host callback with a result posted from another thread (1)
//   fixedStep, seed     a JVM host's run: "1" for exact 1/60 s frames; the fixed random seed
//   language            a JVM host's device language as a locale name ("en", "zh_CN", "zh_TW"); English when
//   unset engineDebugLog      debug log lines on ("1") desktopVideoFails   the desktop host's rewarded videos
//   fail ("1")
class Settings {
 public:
  static Settings& getInstance();

  void set(const std::string& name, const std::string& value);
  void remove(const std::string& name);
  void clear();
  bool has(const std::string& name) const;

  std::string getString(const std::string& name, const std::string& fallback = std::string()) const;
  // Decimal integers; an out-of-range value is a bad value.
  int getInt(const std::string& name, int fallback) const;
  int64_t getInt64(const std::string& name, int64_t fallback) const;
  // Finite numbers only.
  double getDouble(const std::string& name, double fallback) const;
  // 1/0, true/false, yes/no, on/off, in any case.
  bool getBool(const std::string& name, bool fallback) const;

 private:
  bool lookup(const std::string& name, std::string& value) const;

  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_values;
};

}  // namespace engine
