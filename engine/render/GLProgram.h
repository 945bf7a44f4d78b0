#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// A shader program: a vertex and a fragment source in GLSL ES 1.00, linked on
// the director's render device with a_position at 0, a_color at 1 and
// a_texCoord at 2. The device sets the built-ins at each draw: u_projection
// (projection times model-view: vertices arrive in design points) and the
// sampler u_texture on unit 0.
//
// Uniform values live in the program and ride with every quad drawn with it,
// so each draw uses the values set before it: a quad pending with other
// values is flushed before the next one is taken.
//
//   GLProgram* p = GLProgram::create(shaders::kPositionTextureColorVert, myFragment);
//   int gray = p->getUniformLocationForName("isGray");
//   p->setUniformLocationWith1i(gray, 1);
class GLProgram : public Ref {
 public:
  // Sources set, attributes bound and linked; null (logged) on failure.
  static GLProgram* create(const std::string& vertexSource, const std::string& fragmentSource,
                           const std::string& name = "custom");

  bool init() { return true; }
  // Keeps the sources for link().
  bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
  void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }
  // Only the engine's bindings are possible; another index is logged and ignored.
  void addAttribute(const char* name, int index);
  // Compiles and links on the director's device. Compile and link errors are
  // logged with the driver's text and the program is not made (false).
  // Without a device it answers true and stays unlinked (id 0, drawn as the
  // device's default), so logic runs without GL; a later link() on a device
  // makes it. Linked on another device than the active one, it links anew on
  // the active one.
  bool link();
  // Finds the built-in uniforms; the device sets them at each draw.
  void updateUniforms();
  // The renderer binds the program at each draw; kept for callers that use
  // it before setting uniforms.
  void use() {}
  void setUniformsForBuiltins() {}

  // A handle for the name (made on the first ask); -1 for an empty name. A
  // name the shader lacks is ignored at draw time.
  int getUniformLocationForName(const char* name);
  void setUniformLocationWith1i(int location, int value);
  void setUniformLocationWith1f(int location, float value);
  void setUniformLocationWith2f(int location, float x, float y);
  void setUniformLocationWith4f(int location, float x, float y, float z, float w);
  void setUniformLocationWithMatrix4fv(int location, const float* matrix, unsigned count = 1);

  // 0 once the device it was linked on is gone.
  ProgramId getProgram() const { return m_device.get() ? m_id : 0; }
  bool isLinked() const { return getProgram() != 0; }
  // Only the uniforms given a value, in the order of their first value.
  const std::vector<UniformValue>& getUniformValues() const { return m_values; }

  ~GLProgram() override;

 private:
  const std::string* nameAt(int location) const;
  void setValue(UniformValue value);

  RenderDeviceLink m_device;
  ProgramId m_id = 0;
  std::string m_name = "custom";
  std::string m_vertexSource, m_fragmentSource;
  std::vector<std::string> m_locations;  // handle -> uniform name
  std::vector<UniformValue> m_values;
};

}  // namespace engine
