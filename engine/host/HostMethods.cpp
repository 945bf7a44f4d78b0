#include "engine/host/HostMethods.h"

#include <mutex>

#include "engine/base/Assert.h"
#include "engine/host/HostBackend.h"
#include "engine/host/HostSignature.h"

namespace engine {

namespace {

std::mutex s_backendMutex;
std::shared_ptr<HostBackend> s_backend;

// The call with its arguments checked; the answer is the signature's type.
HostValue callChecked(const HostMethodId& id, const std::vector<HostValue>& arguments,
                      const HostSignature& signature) {
  bool argumentsMatch = arguments.size() == signature.parameters.size();
  if (!ENGINE_CHECK(argumentsMatch, "host method %s.%s%s: %zu arguments for %zu parameters",
                    id.classPath.c_str(), id.name.c_str(), id.signature.c_str(), arguments.size(),
                    signature.parameters.size())) {
    return HostValue::neutral(signature.answer);
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    argumentsMatch = arguments[i].type() == signature.parameters[i];
    if (!ENGINE_CHECK(argumentsMatch, "host method %s.%s%s: argument %zu is %s, the signature wants %s",
                      id.classPath.c_str(), id.name.c_str(), id.signature.c_str(), i,
                      hostTypeName(arguments[i].type()), hostTypeName(signature.parameters[i]))) {
      return HostValue::neutral(signature.answer);
    }
  }

  std::shared_ptr<HostBackend> backend = HostMethods::getBackend();
  if (!backend) return HostValue::neutral(signature.answer);
  std::optional<HostValue> answer = backend->callStatic(id, signature, arguments);
  if (!answer || signature.answer == HostType::Void) return HostValue::neutral(signature.answer);
  const bool answerMatches = answer->type() == signature.answer;
  if (!ENGINE_CHECK(answerMatches, "host method %s.%s%s answered %s", id.classPath.c_str(), id.name.c_str(),
                    id.signature.c_str(), hostTypeName(answer->type()))) {
    return HostValue::neutral(signature.answer);
  }
  return *answer;
}

std::optional<HostSignature> parseChecked(const HostMethodId& id) {
  std::optional<HostSignature> parsed = HostSignature::parse(id.signature);
  ENGINE_CHECK(parsed.has_value(), "host method %s.%s: unsupported signature %s", id.classPath.c_str(),
               id.name.c_str(), id.signature.c_str());
  return parsed;
}

// A typed call: the signature must answer the type asked for.
HostValue callAs(HostType wanted, const HostMethodId& id, const std::vector<HostValue>& arguments) {
  std::optional<HostSignature> parsed = parseChecked(id);
  if (!parsed) return HostValue::neutral(wanted);
  const bool answersWanted = parsed->answer == wanted;
  if (!ENGINE_CHECK(answersWanted, "host method %s.%s%s called for a %s answer", id.classPath.c_str(),
                    id.name.c_str(), id.signature.c_str(), hostTypeName(wanted))) {
    return HostValue::neutral(wanted);
  }
  return callChecked(id, arguments, *parsed);
}

}  // namespace

void HostMethods::setBackend(std::shared_ptr<HostBackend> backend) {
  std::lock_guard<std::mutex> lock(s_backendMutex);
  s_backend = std::move(backend);
}

std::shared_ptr<HostBackend> HostMethods::getBackend() {
  std::lock_guard<std::mutex> lock(s_backendMutex);
  return s_backend;
}

bool HostMethods::hasMethod(const std::string& classPath, const std::string& name,
                            const std::string& signature) {
  std::shared_ptr<HostBackend> backend = getBackend();
  return backend && backend->hasMethod(HostMethodId{classPath, name, signature});
}

HostValue HostMethods::call(const std::string& classPath, const std::string& name,
                            const std::string& signature, const std::vector<HostValue>& arguments) {
  HostMethodId id{classPath, name, signature};
  std::optional<HostSignature> parsed = parseChecked(id);
  return parsed ? callChecked(id, arguments, *parsed) : HostValue();
}

void HostMethods::callVoid(const std::string& classPath, const std::string& name,
                           const std::string& signature, const std::vector<HostValue>& arguments) {
  callAs(HostType::Void, HostMethodId{classPath, name, signature}, arguments);
}

bool HostMethods::callBool(const std::string& classPath, const std::string& name,
                           const std::string& signature, const std::vector<HostValue>& arguments) {
  return callAs(HostType::Bool, HostMethodId{classPath, name, signature}, arguments).asBool();
}

int HostMethods::callInt(const std::string& classPath, const std::string& name, const std::string& signature,
                         const std::vector<HostValue>& arguments) {
  return callAs(HostType::Int, HostMethodId{classPath, name, signature}, arguments).asInt();
}

std::string HostMethods::callString(const std::string& classPath, const std::string& name,
                                    const std::string& signature, const std::vector<HostValue>& arguments) {
  return callAs(HostType::String, HostMethodId{classPath, name, signature}, arguments).asString();
}

}  // namespace engine
