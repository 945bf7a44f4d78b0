#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one reference per autorelease() call and releases them all at clear().
// The director drains the current pool at the end of each frame. Pools nest:
// constructing one makes it current until it is destroyed (which drains it),
// so a test can own the lifetime of what it autoreleases.
class AutoreleasePool {
 public:
  AutoreleasePool();
  ~AutoreleasePool();
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

  void addObject(Ref* object);
  // Releases every held reference; objects autoreleased meanwhile land in the
  // next drain, not this one.
  void clear();
  bool contains(const Ref* object) const;
  size_t size() const { return m_objects.size(); }

  // The innermost pool; a process-wide pool sits at the bottom.
  static AutoreleasePool& current();

 private:
  std::vector<Ref*> m_objects;
};

}  // namespace engine
