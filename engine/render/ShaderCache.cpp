/*
 * Hands out shared programs by key, building the built-in ones from the kBuiltIns table when they
 * are first asked for. programForKey() looks in m_programs, links a cached program that is still
 * unlinked, or goes to makeBuiltIn(), which stores its result through addProgram(). The
 * constructor subscribes to the renderer's device change, so the cache follows device swaps from
 * its creation on.
 */
#include "engine/render/ShaderCache.h"

#include "engine/base/Log.h"
#include "engine/base/RefMap.h"
#include "engine/render/ActiveRenderDevice.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"

namespace engine {
namespace {

ShaderCache* s_instance = nullptr;

struct BuiltIn {
  const char* key;
  const char* vertex;
  const char* fragment;
};

// Three entries share one vertex shader and differ in the fragment stage.
const BuiltIn kBuiltIns[] = {
    {kShaderPositionTextureColor, shaders::kPositionTextureColorVert, shaders::kPositionTextureColorFrag},
    {kShaderPositionColor, shaders::kPositionColorVert, shaders::kPositionColorFrag},
    {kShaderPositionTextureColorAlphaTest, shaders::kPositionTextureColorVert,
     shaders::kPositionTextureColorAlphaTestFrag},
    {kShaderPositionTextureColorRepeatX, shaders::kPositionTextureColorVert,
     shaders::kPositionTextureColorRepeatXFrag},
};

}  // namespace

ShaderCache* ShaderCache::getInstance() {
  if (s_instance == nullptr) s_instance = new ShaderCache();
  return s_instance;
}

// Pointers got from getInstance() dangle after this; the next getInstance() makes an empty cache.
void ShaderCache::destroyInstance() {
  delete s_instance;
  s_instance = nullptr;
}

ShaderCache::ShaderCache() { Renderer::deviceChanged().connect(this, &ShaderCache::relinkAllPrograms); }

ShaderCache::~ShaderCache() { removeAllPrograms(); }

void ShaderCache::removeAllPrograms() { releaseAll(m_programs); }

void ShaderCache::relinkAllPrograms() {
  // Links in place, so the nodes' program pointers need no update.
  for (auto& entry : m_programs) entry.second->link();
}

GLProgram* ShaderCache::programForKey(const std::string& key) {
  auto it = m_programs.find(key);
  if (it == m_programs.end()) return makeBuiltIn(key);
  // Made before there was a device: link it now that there is one.
  if (!it->second->isLinked() && activeRenderDevice() != nullptr) it->second->link();
  return it->second;
}

GLProgram* ShaderCache::makeBuiltIn(const std::string& key) {
  for (const BuiltIn& b : kBuiltIns) {
    if (key != b.key) continue;
    GLProgram* program = GLProgram::create(b.vertex, b.fragment, key);
    // Nothing is cached on failure, so the next ask tries again.
    if (program == nullptr) return nullptr;
    if (key == kShaderPositionTextureColorAlphaTest) {
      // Starting threshold: at 0 the shader drops just the texels with no alpha at all, until a
      // caller sets another value.
      program->setUniformLocationWith1f(program->getUniformLocationForName(kUniformAlphaTestValueName), 0);
    }
    addProgram(program, key);
    return program;
  }
  ENGINE_LOG_ERROR("ShaderCache: no program '%s'", key.c_str());
  return nullptr;
}

void ShaderCache::addProgram(GLProgram* program, const std::string& key) {
  if (program == nullptr) return;
  retainInto(m_programs, key, program);
}

}  // namespace engine
