#pragma once

// ENGINE_ASSERT: an impossible state. Prints the condition, the file and the
// line, then stops the program, in every build type.
// ENGINE_CHECK: a programming error the program survives. Prints
// "check failed: <condition> (<file>:<line>) <message>" and goes on; the
// expression's value is the condition, so callers can take a safe path.

namespace engine {

[[noreturn]] void assertFailed(const char* condition, const char* file, int line);
void checkFailed(const char* condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

}  // namespace engine

#define ENGINE_ASSERT(cond) \
  ((cond) ? static_cast<void>(0) : ::engine::assertFailed(#cond, __FILE__, __LINE__))

#define ENGINE_CHECK(cond, ...) \
  ((cond) ? true : (::engine::checkFailed(#cond, __FILE__, __LINE__, __VA_ARGS__), false))
