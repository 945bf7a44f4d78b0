#include "framework/BWSprite.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/Shaders.h"

namespace Pim {
namespace {

const char* const kGrayUniform = "isGray";

// Pairs with the engine's position-texture-colour vertex shader.
const char* const kGrayFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform int isGray;
void main() {
  vec4 texel = texture2D(u_texture, v_texCoord);
  if (isGray == 1) {
    float g = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(g, g, g, texel.a);
  } else {
    gl_FragColor = texel;
  }
}
)";

}  // namespace

BWSprite* BWSprite::create(const std::string& file) {
  return Sprite::createInitialized<BWSprite>([&](BWSprite* s) { return s->initWithFile(file); });
}

BWSprite::~BWSprite() = default;

bool BWSprite::initWithTexture(engine::Texture* texture, const engine::Rect& rect) {
  if (!Sprite::initWithTexture(texture, rect)) return false;
  initShader();
  return true;
}

bool BWSprite::initWithSpriteFrame(engine::SpriteFrame* frame) {
  if (!Sprite::initWithSpriteFrame(frame)) return false;
  initShader();
  return true;
}

void BWSprite::initShader() {
  if (m_grayProgram != nullptr) return;  // made by an earlier initialisation
  // Binds a_position, a_color and a_texCoord to 0, 1 and 2, links and finds the built-ins.
  engine::GLProgram* program =
      engine::GLProgram::create(engine::shaders::kPositionTextureColorVert, kGrayFrag, "Pim::BWSprite");
  ENGINE_CHECK_GL_ERROR_DEBUG();
  if (program == nullptr) return;
  m_grayLocation = program->getUniformLocationForName(kGrayUniform);
  m_grayProgram = program;
  setShaderProgram(program);
}

void BWSprite::draw() {
  // Uniform values ride with the quad, so the flag is set before it is taken.
  if (m_grayProgram != nullptr && getShaderProgram() == m_grayProgram)
    m_grayProgram->setUniformLocationWith1i(m_grayLocation, m_isGray ? 1 : 0);
  Sprite::draw();
  ENGINE_CHECK_GL_ERROR_DEBUG();
}

}  // namespace Pim
