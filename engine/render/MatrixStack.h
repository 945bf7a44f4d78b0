#pragma once

#include <vector>

#include "engine/base/Mat4.h"

namespace engine {

// The model-view stack that visit() pushes, multiplies and pops. The renderer
// owns one; its top is the node's current node-to-world matrix while it draws.
class MatrixStack {
 public:
  MatrixStack() : m_stack(1) {}
  void push() { m_stack.push_back(m_stack.back()); }
  // The bottom entry stays; popping it is a programming error that is logged.
  void pop();
  void load(const Mat4& m) { m_stack.back() = m; }
  // top = top · m (m applies first to a point).
  void multiply(const Mat4& m) { m_stack.back() = m_stack.back() * m; }
  const Mat4& top() const { return m_stack.back(); }
  size_t depth() const { return m_stack.size(); }
  void reset() { m_stack.assign(1, Mat4()); }

 private:
  std::vector<Mat4> m_stack;
};

}  // namespace engine
