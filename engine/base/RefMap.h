#pragma once

#include <map>

namespace engine {

// Helpers for the caches' maps of retained Refs (one reference each, the cache's).

// Releases and erases the entries only the map holds.
template <class K, class T>
void releaseUnused(std::map<K, T*>& refs) {
  for (auto it = refs.begin(); it != refs.end();) {
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = refs.erase(it);
    } else {
      ++it;
    }
  }
}

// Releases every entry and empties the map.
template <class K, class T>
void releaseAll(std::map<K, T*>& refs) {
  for (auto& entry : refs) entry.second->release();
  refs.clear();
}

// Retains `ref` under `key`, releasing what was there; true when something was replaced.
template <class K, class T>
bool retainInto(std::map<K, T*>& refs, const K& key, T* ref) {
  ref->retain();
  auto it = refs.find(key);
  if (it == refs.end()) {
    refs.emplace(key, ref);
    return false;
  }
  it->second->release();
  it->second = ref;
  return true;
}

}  // namespace engine
