/*
 * Keeps the whole key-value store in one JSON object in memory and mirrors it to disk. The
 * constructor loads the file once; after that reads are answered from memory, and each save
 * changes the object and rewrites the file. One mutex covers both the object and the writing. The
 * registered host methods are thin handlers over the same public getters and setters.
 */
#include "desktop/DesktopConfigStore.h"

#include <climits>
#include <cstdio>

#include "desktop/HostRegistration.h"
#include "desktop/JsonFile.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/DamagedFile.h"
#include "engine/io/FileUtils.h"

namespace desktop {
namespace {

// Used only in warnings. isIntegral goes by the value, so a stored 3.0 is also called an int.
const char* typeName(const Json::Value& value) {
  if (value.isString()) return "a string";
  if (value.isIntegral()) return "an int";
  return "a value of another type";
}

}  // namespace

DesktopConfigStore::DesktopConfigStore(const std::string& docDir) : m_path(docFilePath(docDir, kFileName)) {
  load();
}

// Takes no lock: only the constructor calls it, before another thread can hold the object. On
// every path but Read, m_values stays the empty object it was initialised to.
void DesktopConfigStore::load() {
  Json::Value parsed;
  const JsonFileState state = readJsonObjectFile(m_path, parsed);
  switch (state) {
    case JsonFileState::Missing: return;
    case JsonFileState::Read: m_values = std::move(parsed); return;
    case JsonFileState::Malformed:
    case JsonFileState::TooLarge: break;
  }
  // Two damaged files in one second keep both: nothing is deleted.
  std::string aside;
  // Must happen before the first save, which would replace the file at m_path and lose the damaged
  // content.
  if (engine::moveDamagedFileAside(m_path, aside)) {
    ENGINE_LOG_ERROR("config store: %s is damaged (it %s); kept as %s, starting empty", m_path.c_str(),
                     jsonFileProblem(state), aside.c_str());
  } else {
    ENGINE_LOG_ERROR("config store: %s is damaged (it %s) and cannot be moved aside; starting empty",
                     m_path.c_str(), jsonFileProblem(state));
  }
}

int DesktopConfigStore::getInt(const std::string& key) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // find does not insert a missing key, as operator[] would. The pointer leads into m_values, so
  // it is used only while the lock is held.
  const Json::Value* value = m_values.find(key.data(), key.data() + key.size());
  if (!value) return 0;
  if (value->isInt()) return value->asInt();
  if (value->isNumeric()) {
    const double d = value->asDouble();
    // Clamped before the cast, because converting an out-of-range double to int is undefined
    // behaviour. The cast drops the fraction: 3.7 reads as 3, and 3e10 reads as INT_MAX.
    const int nearest = d >= double(INT_MAX) ? INT_MAX : d <= double(INT_MIN) ? INT_MIN : static_cast<int>(d);
    ENGINE_LOG_WARNING("config store: key %s holds a number that is no int; read as %d", key.c_str(),
                       nearest);
    return nearest;
  }
  ENGINE_LOG_WARNING("config store: key %s holds %s, read as an int: 0", key.c_str(), typeName(*value));
  return 0;
}

std::string DesktopConfigStore::getString(const std::string& key) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const Json::Value* value = m_values.find(key.data(), key.data() + key.size());
  if (!value) return std::string();
  if (value->isString()) return value->asString();
  ENGINE_LOG_WARNING("config store: key %s holds %s, read as a string: \"\"", key.c_str(), typeName(*value));
  return std::string();
}

void DesktopConfigStore::saveInt(const std::string& key, int value) { save(key, Json::Value(value)); }

void DesktopConfigStore::saveString(const std::string& key, const std::string& value) {
  save(key, Json::Value(value));
}

// Both setters end here. The lock is held through the file write, so files are written in the
// order of the changes and an older state cannot replace a newer one.
void DesktopConfigStore::save(const std::string& key, Json::Value value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const Json::Value* old = m_values.find(key.data(), key.data() + key.size());
  // Only a switch between string and non-string warns; this must run before the assignment below
  // overwrites the old value.
  if (old && old->isString() != value.isString()) {
    ENGINE_LOG_WARNING("config store: key %s held %s and now holds %s", key.c_str(), typeName(*old),
                       typeName(value));
  }
  m_values[key] = std::move(value);
  replaceFileAtomically(m_path, writeJsonCompact(m_values));
}

std::size_t DesktopConfigStore::size() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_values.size();
}

// Each handler copies the shared pointer, so the store lives at least as long as the handlers do.
void DesktopConfigStore::registerMethods(engine::NativeHostBackend& backend,
                                         std::shared_ptr<DesktopConfigStore> store) {
  using engine::HostValue;
  namespace M = Corvale::HostMethod;
  registerHostMethod(backend, M::kGetConfigString, [store](const HostArguments& a) {
    return HostValue(store->getString(a[0].asString()));
  });
  registerHostMethod(backend, M::kSaveConfigString, [store](const HostArguments& a) {
    store->saveString(a[0].asString(), a[1].asString());
    return HostValue();
  });
  registerHostMethod(backend, M::kGetConfigInt,
                     [store](const HostArguments& a) { return HostValue(store->getInt(a[0].asString())); });
  registerHostMethod(backend, M::kSaveConfigInt, [store](const HostArguments& a) {
    store->saveInt(a[0].asString(), a[1].asInt());
    return HostValue();
  });
}

}  // namespace desktop
