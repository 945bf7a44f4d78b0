#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/HostValue.h"
#include "engine/host/NativeHostBackend.h"

namespace testsupport {

// One call that reached the fake host.
struct HostCall {
  std::string classPath;
  std::string name;
  std::string signature;
  std::vector<engine::HostValue> arguments;

  // "name(arg, arg)": strings quoted, ints and bools as written.
  std::string describe() const;
};

// A phone host for tests, installed as the host backend while it lives: the
// key-value store of GameHelper in memory (ints and strings apart, as the
// phone keeps them), and a recording of every call to a method it offers.
// It offers the four config-store methods; anything else is missing until a
// test adds it, so the neutral answers can be seen too.
class FakeHost {
 public:
  static constexpr const char* kGameHelper = "org/corvale/glimmerhunt2/GameHelper";
  static constexpr const char* kGameLogicJNI = "org/corvale/glimmerhunt2/GameLogicJNI";
  static constexpr const char* kGlimmerhuntII = "org/corvale/glimmerhunt2/GlimmerhuntII";
  static constexpr const char* kAnalyticKit = "org/corvale/platform/AnalyticKit";

  FakeHost();
  ~FakeHost();
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  // A method that records its calls and answers `answer` (nothing for void).
  void addMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                 engine::HostValue answer = engine::HostValue());
  void removeMethod(const std::string& classPath, const std::string& name, const std::string& signature);

  // The device facts: GameHelper.getDeviceId, GameLogicJNI.getDeviceMemorySize.
  void setDeviceId(const std::string& id);
  void setDeviceMemorySize(int mebibytes);
  // AnalyticKit's events (recorded) and its online parameters (from `onlineParams`).
  void addAnalytics();

  // The store, readable and writable by the test.
  std::map<std::string, int> ints;
  std::map<std::string, std::string> strings;
  std::map<std::string, std::string> onlineParams;

  const std::vector<HostCall>& calls() const { return m_calls; }
  // describe() of every call, or of the calls to one method name.
  std::vector<std::string> callLines() const;
  std::vector<std::string> callLines(const std::string& name) const;
  void clearCalls() { m_calls.clear(); }

  engine::NativeHostBackend& backend() { return *m_backend; }

 private:
  void add(const std::string& classPath, const std::string& name, const std::string& signature,
           engine::NativeHostMethod answer);

  std::shared_ptr<engine::NativeHostBackend> m_backend;
  std::vector<HostCall> m_calls;
};

}  // namespace testsupport
