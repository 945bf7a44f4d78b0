#pragma once

namespace engine {
namespace shaders {

// The built-in programs' sources (GLSL ES 1.00). The standard vertex shader
// passes v_color and v_texCoord on; a game's own fragment shader pairs with it
// and samples u_texture.
extern const char* const kPositionTextureColorVert;
extern const char* const kPositionTextureColorFrag;
extern const char* const kPositionColorVert;
extern const char* const kPositionColorFrag;
// Discards fragments whose alpha is at or below the float uniform u_alphaValue.
extern const char* const kPositionTextureColorAlphaTestFrag;
// Samples at u modulo 1: a texture that repeats in x, whatever its size.
extern const char* const kPositionTextureColorRepeatXFrag;

}  // namespace shaders

// Keys of the built-in programs in the shader cache.
constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
constexpr const char* kShaderPositionColor = "ShaderPositionColor";
constexpr const char* kShaderPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
constexpr const char* kShaderPositionTextureColorRepeatX = "ShaderPositionTextureColorRepeatX";
constexpr const char* kUniformAlphaTestValueName = "u_alphaValue";

}  // namespace engine
