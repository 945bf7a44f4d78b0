#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A vector of Ref-derived pointers that owns one reference per element:
// retains on insert, releases on erase, clear and destruction. Nulls are not stored.
template <class T>
class RefVector {
 public:
  RefVector() = default;
  RefVector(const RefVector& other) : m_items(other.m_items) { retainAll(); }
  RefVector& operator=(const RefVector& other) {
    if (this != &other) {
      RefVector copy(other);
      std::swap(m_items, copy.m_items);
    }
    return *this;
  }
  ~RefVector() { clear(); }

  void pushBack(T* item) {
    if (item == nullptr) return;
    item->retain();
    m_items.push_back(item);
  }
  void insert(size_t index, T* item) {
    if (item == nullptr) return;
    item->retain();
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size())), item);
  }
  // Erases the first occurrence; answers whether there was one.
  bool eraseObject(T* item) {
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end()) return false;
    removeAt(static_cast<size_t>(it - m_items.begin()));
    item->release();
    return true;
  }
  void erase(size_t index) {
    if (index >= m_items.size()) return;
    T* item = m_items[index];
    removeAt(index);
    item->release();
  }
  T* popBack() {
    // Returned without its reference: released here, so only valid while others hold it.
    if (m_items.empty()) return nullptr;
    T* item = m_items.back();
    m_items.pop_back();
    item->release();
    return item;
  }
  void clear() {
    std::vector<T*> old;
    old.swap(m_items);
    for (T* item : old) item->release();
  }

  bool contains(const T* item) const {
    return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
  }
  T* at(size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }
  T* front() const { return m_items.empty() ? nullptr : m_items.front(); }
  T* back() const { return m_items.empty() ? nullptr : m_items.back(); }
  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
  typename std::vector<T*>::const_iterator end() const { return m_items.end(); }
  const std::vector<T*>& items() const { return m_items; }

 private:
  // A plain shift: GCC 12 at -O2 warns falsely about vector::erase on one element.
  void removeAt(size_t index) {
    for (size_t i = index; i + 1 < m_items.size(); ++i) m_items[i] = m_items[i + 1];
    m_items.pop_back();
  }
  void retainAll() {
    for (T* item : m_items) item->retain();
  }
  std::vector<T*> m_items;
};

}  // namespace engine
