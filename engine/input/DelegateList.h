#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Keeps a delegate that is a Ref alive through a call that may release it
// (a layer removed from its parent inside its own handler).
class DelegateCallGuard {
 public:
  template <class Delegate>
  explicit DelegateCallGuard(Delegate* delegate) : m_guard(dynamic_cast<Ref*>(delegate)) {}

 private:
  RefGuard m_guard;
};

// The registrations of one dispatcher, kept in calling order: lower priorities
// first, equal priorities in order of registration.
//
// A dispatch walks a snapshot, so registrations made during it wait for the
// next dispatch; a removal marks the entry, so a removed delegate gets nothing
// more even from a snapshot taken before. Entry names its Delegate type and
// has `delegate`, `priority` and `removed` members.
template <class Entry>
class DelegateList {
 public:
  using EntryPtr = std::shared_ptr<Entry>;

  Entry* find(const typename Entry::Delegate* delegate) const {
    auto it = locate(delegate);
    return it == m_entries.end() ? nullptr : it->get();
  }

  Entry* add(Entry entry) {
    auto place = std::upper_bound(m_entries.begin(), m_entries.end(), entry.priority,
                                  [](int priority, const EntryPtr& e) { return priority < e->priority; });
    return m_entries.insert(place, std::make_shared<Entry>(std::move(entry)))->get();
  }

  // Answers whether the delegate was registered.
  bool remove(const typename Entry::Delegate* delegate) {
    auto it = locate(delegate);
    if (it == m_entries.end()) return false;
    (*it)->removed = true;
    m_entries.erase(it);
    return true;
  }

  void clear() {
    for (const EntryPtr& e : m_entries) e->removed = true;
    m_entries.clear();
  }

  std::vector<EntryPtr> snapshot() const { return m_entries; }
  size_t size() const { return m_entries.size(); }

 private:
  typename std::vector<EntryPtr>::const_iterator locate(const typename Entry::Delegate* delegate) const {
    return std::find_if(m_entries.begin(), m_entries.end(),
                        [delegate](const EntryPtr& e) { return e->delegate == delegate; });
  }

  std::vector<EntryPtr> m_entries;
};

}  // namespace engine
