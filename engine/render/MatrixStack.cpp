/*
 * Refuses to pop the last matrix, because top() needs one entry.
 */
#include "engine/render/MatrixStack.h"

#include "engine/base/Assert.h"

namespace engine {

void MatrixStack::pop() {
  if (ENGINE_CHECK(m_stack.size() > 1, "matrix stack pop without a push")) m_stack.pop_back();
}

}  // namespace engine
