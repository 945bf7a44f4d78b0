#pragma once

#include <map>
#include <string>

namespace engine {

class GLProgram;

// Programs by key. The built-ins (Shaders.h: kShaderPositionTextureColor,
// kShaderPositionColor, kShaderPositionTextureColorAlphaTest,
// kShaderPositionTextureColorRepeatX) are made on the first ask, on the
// director's render device, which must outlive the cache.
class ShaderCache {
 public:
  static ShaderCache* getInstance();
  static void destroyInstance();

  // Null (logged) for an unknown key or a built-in that cannot be made.
  GLProgram* programForKey(const std::string& key);
  // Retained; replaces a program of the same key.
  void addProgram(GLProgram* program, const std::string& key);

 private:
  ShaderCache() = default;
  ~ShaderCache();
  GLProgram* makeBuiltIn(const std::string& key);

  std::map<std::string, GLProgram*> m_programs;
};

}  // namespace engine
