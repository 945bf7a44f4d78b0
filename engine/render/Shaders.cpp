/*
 * GLSL ES sources for the built-in programs. The vertex stages apply the projection and pass the
 * colour, and where needed the texture coordinate, on to fragment stages that differ in how they
 * sample. The attribute names, u_projection and u_texture must match the constants in
 * RenderTypes.h.
 */
#include "engine/render/Shaders.h"

namespace engine {
namespace shaders {

const char* const kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = u_projection * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

const char* const kPositionTextureColorFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* const kPositionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_projection;
varying lowp vec4 v_color;
void main() {
  gl_Position = u_projection * a_position;
  v_color = a_color;
}
)";

const char* const kPositionColorFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
  gl_FragColor = v_color;
}
)";

// The test looks at the texel's alpha before the vertex colour is applied, so a faded node keeps
// its shape. A discarded fragment leaves the stencil untouched too.
const char* const kPositionTextureColorAlphaTestFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
  vec4 texel = texture2D(u_texture, v_texCoord);
  if (texel.a <= u_alphaValue) discard;
  gl_FragColor = v_color * texel;
}
)";

const char* const kPositionTextureColorRepeatXFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = v_color * texture2D(u_texture, vec2(fract(v_texCoord.x), v_texCoord.y));
}
)";

}  // namespace shaders
}  // namespace engine
