/*
 * Holds a shader program's sources, its uniform handles and its uniform values, and leaves the GL
 * work to the render device. create() stores the sources and calls link(), which hands them to the
 * active device and keeps the id it returns. A uniform handle is an index into a list of names
 * held here, so handles and values can be set before the program is linked. Setters turn the
 * handle back into a name and store the value under it; nothing reaches the driver until the
 * device applies the values at a draw.
 */
#include "engine/render/GLProgram.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/ActiveRenderDevice.h"
#include "engine/render/RenderDevice.h"

namespace engine {

GLProgram* GLProgram::create(const std::string& vertexSource, const std::string& fragmentSource,
                             const std::string& name) {
  GLProgram* program = createRef<GLProgram>();
  if (program == nullptr) return nullptr;
  program->setName(name);
  program->initWithVertexShaderByteArray(vertexSource.c_str(), fragmentSource.c_str());
  // With no active device link() still answers true, so the caller gets an unlinked program here,
  // not null.
  if (!program->link()) return nullptr;  // the pool frees it
  program->updateUniforms();
  return program;
}

GLProgram::~GLProgram() {
  // The link answers null once its device is gone, and then there is nothing left to delete.
  if (RenderDevice* device = m_device.get()) device->deleteProgram(m_id);
}

bool GLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
  m_vertexSource = vertexSource ? vertexSource : "";
  m_fragmentSource = fragmentSource ? fragmentSource : "";
  return !m_vertexSource.empty() && !m_fragmentSource.empty();
}

// Binds nothing itself: it only checks that name and index form one of the fixed pairs. With
// a_color at 1, asking for a_color at 2 is logged.
void GLProgram::addAttribute(const char* name, int index) {
  const char* names[] = {kAttribPositionName, kAttribColorName, kAttribTexCoordName};
  const int indices[] = {kAttribPosition, kAttribColor, kAttribTexCoord};
  for (int i = 0; i < 3; ++i) {
    if (name != nullptr && std::strcmp(name, names[i]) == 0 && index == indices[i]) return;
  }
  ENGINE_LOG_WARNING("GLProgram '%s': attribute %s at %d is not one of the engine's bindings; ignored",
                     m_name.c_str(), name ? name : "(null)", index);
}

bool GLProgram::link() {
  RenderDevice* device = activeRenderDevice();
  if (isLinked()) {
    if (m_device.get() == device) return true;
    // Linked on another device that is still there: move to the active one.
    m_device.get()->deleteProgram(m_id);
    // Cleared before the new attempt, so a missing device or a failed build leaves the program
    // unlinked, not holding a deleted id.
    m_id = 0;
    m_device = RenderDeviceLink();
  }
  if (device == nullptr) {
    // Logic without a device: the program keeps its sources and uniforms, and
    // links when asked again on a device.
    ENGINE_LOG_DEBUG("GLProgram '%s': no render device; not linked", m_name.c_str());
    return true;
  }
  m_id = device->createProgram(m_name, m_vertexSource, m_fragmentSource);
  if (m_id == 0) return false;  // the device logged the driver's text
  m_device = RenderDeviceLink(device);
  return true;
}

void GLProgram::updateUniforms() {}

// The handle is the name's position in m_locations, and names are never removed, so a handle stays
// valid across relinking. Asking twice for a name gives the same number.
int GLProgram::getUniformLocationForName(const char* name) {
  if (name == nullptr || *name == '\0') return -1;
  for (size_t i = 0; i < m_locations.size(); ++i) {
    if (m_locations[i] == name) return int(i);
  }
  m_locations.emplace_back(name);
  return int(m_locations.size() - 1);
}

const std::string* GLProgram::nameAt(int location) const {
  if (location >= 0 && size_t(location) < m_locations.size()) return &m_locations[location];
  // -1 passes without a log, since it is what an empty name gets; other bad handles are reported.
  if (location != -1) ENGINE_LOG_WARNING("GLProgram '%s': no uniform at %d", m_name.c_str(), location);
  return nullptr;
}

void GLProgram::setValue(UniformValue value) {
  for (UniformValue& v : m_values) {
    if (v.name == value.name) {
      // Replacing in place keeps the order of first values and one entry a name.
      v = std::move(value);
      return;
    }
  }
  m_values.push_back(std::move(value));
}

void GLProgram::setUniformLocationWith1i(int location, int value) {
  if (const std::string* name = nameAt(location)) setValue(UniformValue::ofInt(*name, value));
}

void GLProgram::setUniformLocationWith1f(int location, float value) {
  if (const std::string* name = nameAt(location)) setValue(UniformValue::ofFloat(*name, value));
}

void GLProgram::setUniformLocationWith2f(int location, float x, float y) {
  if (const std::string* name = nameAt(location)) setValue(UniformValue::ofVec2(*name, x, y));
}

void GLProgram::setUniformLocationWith4f(int location, float x, float y, float z, float w) {
  if (const std::string* name = nameAt(location)) setValue(UniformValue::ofVec4(*name, x, y, z, w));
}

void GLProgram::setUniformLocationWithMatrix4fv(int location, const float* matrix, unsigned count) {
  // A larger count is only logged; the first 16 floats are still stored.
  if (count != 1) ENGINE_LOG_WARNING("GLProgram '%s': one matrix a uniform is taken", m_name.c_str());
  const std::string* name = nameAt(location);
  if (name == nullptr || matrix == nullptr) return;
  float m[16];
  std::memcpy(m, matrix, sizeof m);
  setValue(UniformValue::ofMat4(*name, m));
}

}  // namespace engine
