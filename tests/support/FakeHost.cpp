/*
 * Stands in for the phone by registering lambdas on a NativeHostBackend and installing it for the
 * engine. Each registration goes through add(), which wraps the answer so that a call is first
 * recorded in m_calls and then answered. Store and parameter lookups read the public maps at call
 * time, so a test may change them between calls. The lambdas hold a pointer to this object, which
 * is why it cannot be copied and withdraws its backend when it ends.
 */
#include "tests/support/FakeHost.h"

#include "engine/host/HostMethods.h"

namespace testsupport {

using engine::HostValue;
using Args = std::vector<HostValue>;

// Strings are quoted but not escaped. A call with "a" and 2 reads name("a", 2), and one without
// arguments reads name().
std::string HostCall::describe() const {
  std::string line = name + "(";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) line += ", ";
    const HostValue& a = arguments[i];
    switch (a.type()) {
      case engine::HostType::String: line += "\"" + a.asString() + "\""; break;
      case engine::HostType::Int: line += std::to_string(a.asInt()); break;
      case engine::HostType::Bool: line += a.asBool() ? "true" : "false"; break;
      case engine::HostType::Void: break;
    }
  }
  return line + ")";
}

// The saving methods answer with an empty HostValue, as their V signatures return nothing. A key
// that was not saved reads as an empty string or 0, and looking it up does not add it to the map.
FakeHost::FakeHost() : m_backend(std::make_shared<engine::NativeHostBackend>()) {
  engine::HostMethods::setBackend(m_backend);
  add(kGameHelper, "getConfigString", "(Ljava/lang/String;)Ljava/lang/String;", [this](const Args& a) {
    auto found = strings.find(a[0].asString());
    return HostValue(found == strings.end() ? std::string() : found->second);
  });
  add(kGameHelper, "saveConfigString", "(Ljava/lang/String;Ljava/lang/String;)V", [this](const Args& a) {
    strings[a[0].asString()] = a[1].asString();
    return HostValue();
  });
  add(kGameHelper, "getConfigInt", "(Ljava/lang/String;)I", [this](const Args& a) {
    auto found = ints.find(a[0].asString());
    return HostValue(found == ints.end() ? 0 : found->second);
  });
  add(kGameHelper, "saveConfigInt", "(Ljava/lang/String;I)V", [this](const Args& a) {
    ints[a[0].asString()] = a[1].asInt();
    return HostValue();
  });
}

FakeHost::~FakeHost() {
  // Withdraws only its own backend, so one installed later by someone else stays in place.
  if (engine::HostMethods::getBackend() == m_backend) engine::HostMethods::setBackend(nullptr);
}

void FakeHost::add(const std::string& classPath, const std::string& name, const std::string& signature,
                   engine::NativeHostMethod answer) {
  m_backend->registerMethod(classPath, name, signature,
                            [this, classPath, name, signature, answer](const Args& arguments) {
                              // Recorded before the answer runs, so the call is in the list
                              // whatever the answer does.
                              m_calls.push_back(HostCall{classPath, name, signature, arguments});
                              return answer(arguments);
                            });
}

void FakeHost::addMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                         HostValue answer) {
  // The answer is captured by value, so the same one is returned at each call.
  add(classPath, name, signature, [answer](const Args&) { return answer; });
}

void FakeHost::removeMethod(const std::string& classPath, const std::string& name,
                            const std::string& signature) {
  m_backend->unregisterMethod(classPath, name, signature);
}

void FakeHost::setDeviceId(const std::string& id) {
  addMethod(kGameHelper, "getDeviceId", "()Ljava/lang/String;", id);
}

void FakeHost::setDeviceMemorySize(int mebibytes) {
  addMethod(kGameLogicJNI, "getDeviceMemorySize", "()I", mebibytes);
}

void FakeHost::addAnalytics() {
  const std::string oneString = "(Ljava/lang/String;)V";
  for (const char* name : {"logEvent", "logParam", "startLevel", "finishLevel", "failLevel"}) {
    addMethod(kAnalyticKit, name, oneString);
  }
  addMethod(kAnalyticKit, "addParam", "(Ljava/lang/String;Ljava/lang/String;)V");
  addMethod(kAnalyticKit, "logEventWithLabelAndAcc", "(Ljava/lang/String;Ljava/lang/String;I)V");
  // Shares its name and signature with the GameHelper method; the class path alone tells them
  // apart, and this one reads onlineParams instead of strings.
  add(kAnalyticKit, "getConfigString", "(Ljava/lang/String;)Ljava/lang/String;", [this](const Args& a) {
    auto found = onlineParams.find(a[0].asString());
    return HostValue(found == onlineParams.end() ? std::string() : found->second);
  });
}

std::vector<std::string> FakeHost::callLines() const {
  std::vector<std::string> lines;
  for (const HostCall& call : m_calls) lines.push_back(call.describe());
  return lines;
}

// Matches the name alone, so "getConfigString" gives the calls to GameHelper and to AnalyticKit
// together, in the order they came.
std::vector<std::string> FakeHost::callLines(const std::string& name) const {
  std::vector<std::string> lines;
  for (const HostCall& call : m_calls) {
    if (call.name == name) lines.push_back(call.describe());
  }
  return lines;
}

}  // namespace testsupport
