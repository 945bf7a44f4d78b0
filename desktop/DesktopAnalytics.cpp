/*
 * Registers one logging handler for each analytics method in the list; each handler joins its
 * arguments into a line and returns an empty value.
 */
#include "desktop/DesktopAnalytics.h"

#include <string>

#include "desktop/HostRegistration.h"
#include "engine/base/Log.h"

namespace desktop {

void registerDesktopAnalytics(engine::NativeHostBackend& backend) {
  namespace M = Corvale::HostMethod;
  for (const Corvale::HostMethodName* method :
       {&M::kLogEvent, &M::kLogEventWithLabelAndAcc, &M::kAddParam, &M::kLogParam, &M::kStartLevel,
        &M::kFinishLevel, &M::kFailLevel}) {
    const char* name = method->name;
    // Captures the name pointer by value, because the loop variables are gone when the handler
    // runs.
    registerHostMethod(backend, *method, [name](const HostArguments& arguments) {
      std::string line = name;
      for (const engine::HostValue& argument : arguments) {
        line += ' ';
        // Every type except Int is read through asString.
        line +=
            argument.type() == engine::HostType::Int ? std::to_string(argument.asInt()) : argument.asString();
      }
      ENGINE_LOG_INFO("analytics: %s", line.c_str());
      return engine::HostValue();
    });
  }
}

}  // namespace desktop
