/*
 * Serves calls to static host methods through two paths that share one backend pointer and one
 * mutex. Calls with string ids parse the signature each time and end in the backend's
 * callStatic(). Calls with a HostMethodName go through callByName(), which keeps the parsed
 * signature and the resolved method per name. Both check signature, wanted type and arguments
 * before the host code runs, and the answer's type after it. A failed step yields a neutral value,
 * so the typed wrappers read the result directly.
 */
#include "engine/host/HostMethods.h"

#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "engine/base/Assert.h"
#include "engine/host/HostBackend.h"
#include "engine/host/HostSignature.h"

namespace engine {

namespace {

// Guards the backend pointer and the name cache. It is not recursive, so host code must run with
// it released; a host function that calls HostMethods again would otherwise deadlock.
std::mutex s_backendMutex;
std::shared_ptr<HostBackend> s_backend;

// The arguments against the signature; false after a check line.
bool argumentsMatch(const HostMethodId& id, const std::vector<HostValue>& arguments,
                    const HostSignature& signature) {
  bool match = arguments.size() == signature.parameters.size();
  if (!ENGINE_CHECK(match, "host method %s.%s%s: %zu arguments for %zu parameters", id.classPath.c_str(),
                    id.name.c_str(), id.signature.c_str(), arguments.size(), signature.parameters.size())) {
    return false;
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    match = arguments[i].type() == signature.parameters[i];
    if (!ENGINE_CHECK(match, "host method %s.%s%s: argument %zu is %s, the signature wants %s",
                      id.classPath.c_str(), id.name.c_str(), id.signature.c_str(), i,
                      hostTypeName(arguments[i].type()), hostTypeName(signature.parameters[i]))) {
      return false;
    }
  }
  return true;
}

// The backend's answer as the signature's type.
HostValue checkedAnswer(const HostMethodId& id, const HostSignature& signature,
                        const std::optional<HostValue>& answer) {
  // A void signature drops whatever the backend answered, and a missing method takes the same way
  // out without a log line.
  if (!answer || signature.answer == HostType::Void) return HostValue::neutral(signature.answer);
  const bool answerMatches = answer->type() == signature.answer;
  // No conversion is tried: for "(I)Z" an int answer of 1 fails the check and the caller gets
  // false, not true.
  if (!ENGINE_CHECK(answerMatches, "host method %s.%s%s answered %s", id.classPath.c_str(), id.name.c_str(),
                    id.signature.c_str(), hostTypeName(answer->type()))) {
    return HostValue::neutral(signature.answer);
  }
  return *answer;
}

// The call with its arguments checked; the answer is the signature's type.
HostValue callChecked(const HostMethodId& id, const std::vector<HostValue>& arguments,
                      const HostSignature& signature) {
  if (!argumentsMatch(id, arguments, signature)) return HostValue::neutral(signature.answer);
  // This copy of the pointer keeps the backend alive through the call even if setBackend()
  // replaces it meanwhile.
  std::shared_ptr<HostBackend> backend = HostMethods::getBackend();
  if (!backend) return HostValue::neutral(signature.answer);
  return checkedAnswer(id, signature, backend->callStatic(id, signature, arguments));
}

std::optional<HostSignature> parseChecked(const HostMethodId& id) {
  std::optional<HostSignature> parsed = HostSignature::parse(id.signature);
  ENGINE_CHECK(parsed.has_value(), "host method %s.%s: unsupported signature %s", id.classPath.c_str(),
               id.name.c_str(), id.signature.c_str());
  return parsed;
}

// A typed call: the signature must answer the type asked for.
bool answersWanted(HostType wanted, const HostMethodId& id, const HostSignature& signature) {
  const bool answers = signature.answer == wanted;
  return ENGINE_CHECK(answers, "host method %s.%s%s called for a %s answer", id.classPath.c_str(),
                      id.name.c_str(), id.signature.c_str(), hostTypeName(wanted));
}

HostValue callAs(HostType wanted, const HostMethodId& id, const std::vector<HostValue>& arguments) {
  std::optional<HostSignature> parsed = parseChecked(id);
  // The neutral value is of the wanted type, not the signature's: callInt() on "(I)Z" reports the
  // mismatch, calls nothing and gets 0.
  if (!parsed || !answersWanted(wanted, id, *parsed)) return HostValue::neutral(wanted);
  return callChecked(id, arguments, *parsed);
}

// A method called by name, resolved once. Entries live as long as the process.
struct CachedMethod {
  HostMethodId id;
  // Empty when the signature did not parse; that failure is cached as well, so later calls only
  // repeat the check.
  std::optional<HostSignature> signature;
  // What the backend of `generation` resolved (null: missing there).
  uint64_t generation = 0;
  std::shared_ptr<const ResolvedHostMethod> resolved;
};

// Compares the three pointers, not the text. The same text at two addresses just gets two entries,
// but a buffer reused for another name would find the old entry, hence the need for literals.
struct NameKey {
  const char* classPath;
  const char* name;
  const char* signature;
  bool operator==(const NameKey& o) const {
    return classPath == o.classPath && name == o.name && signature == o.signature;
  }
};

struct NameKeyHash {
  std::size_t operator()(const NameKey& k) const {
    const std::hash<const void*> h;
    // The multipliers keep equal pointers from cancelling out: with a plain XOR, the same address
    // as class path and name would contribute zero.
    return h(k.classPath) ^ (h(k.name) * 31) ^ (h(k.signature) * 131);
  }
};

// Under s_backendMutex.
std::unordered_map<NameKey, CachedMethod*, NameKeyHash> s_cache;
// Owns the entries the map points to. A deque's emplace_back leaves existing elements in place, so
// those pointers, and the references callByName() uses after unlocking, stay valid.
std::deque<CachedMethod> s_cachedMethods;

// The answer type asked for, or Void with `any` for an untyped call.
HostValue callByName(const HostMethodName& m, const std::vector<HostValue>& arguments, HostType wanted,
                     bool any) {
  CachedMethod* entry = nullptr;
  std::shared_ptr<HostBackend> backend;
  std::shared_ptr<const ResolvedHostMethod> resolved;
  {
    std::lock_guard<std::mutex> lock(s_backendMutex);
    const NameKey key{m.classPath, m.name, m.signature};
    auto it = s_cache.find(key);
    if (it == s_cache.end()) {
      s_cachedMethods.emplace_back();
      entry = &s_cachedMethods.back();
      entry->id = HostMethodId{m.classPath, m.name, m.signature};
      entry->signature = HostSignature::parse(entry->id.signature);
      s_cache.emplace(key, entry);
    } else {
      entry = it->second;
    }
    backend = s_backend;
    if (backend && backend->resolves()) {
      // Read before resolve(): if the methods change in between, the entry carries the older
      // number and the next call resolves again. The other order could file an old method under
      // the new number.
      const uint64_t generation = backend->generation();
      // A fresh entry holds 0, so a resolving backend must report a nonzero generation to be asked
      // at all. A null result is kept too, so a missing method costs one lookup per generation.
      if (entry->generation != generation) {
        entry->resolved = backend->resolve(entry->id);
        entry->generation = generation;
      }
      resolved = entry->resolved;
    }
  }
  const HostMethodId& id = entry->id;
  const bool parsed =
      ENGINE_CHECK(entry->signature.has_value(), "host method %s.%s: unsupported signature %s",
                   id.classPath.c_str(), id.name.c_str(), id.signature.c_str());
  // Without a parsed signature an untyped call has no answer type to be neutral in, so it gets
  // nothing.
  if (!parsed) return any ? HostValue() : HostValue::neutral(wanted);
  const HostSignature& signature = *entry->signature;
  if (!any && !answersWanted(wanted, id, signature)) return HostValue::neutral(wanted);
  if (!argumentsMatch(id, arguments, signature) || !backend) return HostValue::neutral(signature.answer);
  if (!backend->resolves())
    return checkedAnswer(id, signature, backend->callStatic(id, signature, arguments));
  if (!resolved) return HostValue::neutral(signature.answer);
  // The local shared_ptr keeps the method alive if it is unregistered during the call.
  return checkedAnswer(id, signature, resolved->call(arguments));
}

}  // namespace

void HostMethods::setBackend(std::shared_ptr<HostBackend> backend) {
  std::lock_guard<std::mutex> lock(s_backendMutex);
  // If this drops the last reference, the old backend is destroyed with the lock held, so its
  // destructor must not call HostMethods.
  s_backend = std::move(backend);
}

std::shared_ptr<HostBackend> HostMethods::getBackend() {
  std::lock_guard<std::mutex> lock(s_backendMutex);
  return s_backend;
}

bool HostMethods::hasMethod(const std::string& classPath, const std::string& name,
                            const std::string& signature) {
  std::shared_ptr<HostBackend> backend = getBackend();
  // The signature is not parsed here, and having no backend counts as the method missing.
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

HostValue HostMethods::call(const HostMethodName& method, const std::vector<HostValue>& arguments) {
  // Void is only a filler: with the last argument true, the wanted type is not looked at.
  return callByName(method, arguments, HostType::Void, true);
}

void HostMethods::callVoid(const HostMethodName& method, const std::vector<HostValue>& arguments) {
  callByName(method, arguments, HostType::Void, false);
}

bool HostMethods::callBool(const HostMethodName& method, const std::vector<HostValue>& arguments) {
  return callByName(method, arguments, HostType::Bool, false).asBool();
}

int HostMethods::callInt(const HostMethodName& method, const std::vector<HostValue>& arguments) {
  return callByName(method, arguments, HostType::Int, false).asInt();
}

std::string HostMethods::callString(const HostMethodName& method, const std::vector<HostValue>& arguments) {
  return callByName(method, arguments, HostType::String, false).asString();
}

}  // namespace engine
