#pragma once

#include <map>
#include <string>

#include "engine/base/Signal.h"

namespace engine {

class GLProgram;

// Programs by key. The built-ins (Shaders.h: kShaderPositionTextureColor,
// kShaderPositionColor, kShaderPositionTextureColorAlphaTest,
// kShaderPositionTextureColorRepeatX) are made on the first ask, on the
// director's render device. A change of the renderer's device links every
// cached program again on the new device (or leaves it unlinked without one),
// so the nodes holding them keep drawing.
class ShaderCache : public SignalReceiver {
 public:
  static ShaderCache* getInstance();
  static void destroyInstance();

  // Null (logged) for an unknown key or a built-in that cannot be made.
  GLProgram* programForKey(const std::string& key);
  // Retained; replaces a program of the same key.
  void addProgram(GLProgram* program, const std::string& key);

 private:
  ShaderCache();
  ~ShaderCache() override;
  void removeAllPrograms();
  // The renderer's device changed: the cached programs link on the new one, so
  // the nodes that hold them keep drawing.
  void relinkAllPrograms();
  GLProgram* makeBuiltIn(const std::string& key);

  std::map<std::string, GLProgram*> m_programs;
};

}  // namespace engine
