/*
 * Checks how sprites are grouped into device draws and what ends up on screen. The null-device
 * tests read the recorded draws of the last frame, with their vertex counts, textures, blend modes
 * and uniforms, while the GLES tests read back pixels. A small sprite class with its own shader
 * program supplies a uniform that differs from sprite to sprite. In both kinds of test the nodes
 * go into the scene first, then frames() draws them, and the results are read after that.
 */
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Color4B;
using engine::Sprite;
using engine::UniformValue;

// The grey card shader: the sample as it is, or its luminance when isGray is 1;
// the vertex colour is not applied.
const char* const kGreyFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform int isGray;
void main() {
  vec4 c = texture2D(u_texture, v_texCoord);
  if (isGray == 1) {
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(g, g, g, c.a);
  } else {
    gl_FragColor = c;
  }
}
)";

// A sprite that can draw grey the way game code makes one: its own program
// from the standard vertex shader, and a uniform set before each draw.
class GreySprite : public Sprite {
 public:
  static GreySprite* create(const std::string& file) {
    return createInitialized<GreySprite>([&](GreySprite* s) { return s->initWithFile(file); });
  }
  // Builds a program for this sprite once the base has accepted the texture. A failed link returns
  // false, so creation fails instead of leaving a sprite whose draw() has no isGray to set.
  bool initWithTexture(engine::Texture* texture, const engine::Rect& rect) override {
    if (!Sprite::initWithTexture(texture, rect)) return false;
    auto* program = new engine::GLProgram();
    program->initWithVertexShaderByteArray(engine::shaders::kPositionTextureColorVert, kGreyFragment);
    // Attribute locations are bound before link(), because OpenGL applies such bindings when a
    // program is linked.
    program->addAttribute(engine::kAttribPositionName, engine::kAttribPosition);
    program->addAttribute(engine::kAttribColorName, engine::kAttribColor);
    program->addAttribute(engine::kAttribTexCoordName, engine::kAttribTexCoord);
    bool linked = program->link();
    if (linked) {
      // Uniform locations exist only after a successful link, so this has to follow it.
      program->updateUniforms();
      setShaderProgram(program);
    }
    // Runs on both paths and gives up the reference from new. After a good link the sprite keeps
    // using the program through setShaderProgram(); after a failed one nothing else was given it.
    program->release();
    return linked;
  }
  void draw() override {
    engine::GLProgram* p = getShaderProgram();
    // OpenGL sets uniforms on the program in use, so use() comes before the value, and the value
    // before the base class draws.
    p->use();
    p->setUniformLocationWith1i(p->getUniformLocationForName("isGray"), isGray ? 1 : 0);
    Sprite::draw();
  }
  // Read at draw time, so it can be changed after creation and takes effect the next time the
  // sprite is drawn.
  bool isGray = false;
};

// Returns a pointer into the list, or null when the name is missing. It must not be used after the
// list changes, for example after another frame is recorded.
const UniformValue* uniformNamed(const std::vector<UniformValue>& list, const std::string& name) {
  for (const UniformValue& u : list) {
    if (u.name == name) return &u;
  }
  return nullptr;
}

class BatchingTest : public enginetest::NullDeviceTest {};

TEST_F(BatchingTest, SpritesOfOneAtlasDrawInOneDeviceDrawAndAnotherTextureSplitsIt) {
  std::string atlas = picture("atlas.png", 64, 64);
  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(atlas);
  scene->addChild(batch);
  for (int i = 0; i < 2000; ++i) {
    // Cycles through four 16-pixel cells at x 0, 16, 32 and 48. Different rectangles and rotations
    // of one texture must not split the batch.
    Sprite* s = Sprite::create(atlas, engine::Rect(float(i % 4) * 16, 0, 16, 16));
    s->setPosition(float(i % 500), float(i / 500) * 20);
    s->setRotation(float(i));
    batch->addChild(s);
  }
  frames(1);
  ASSERT_EQ(lastFrame().draws.size(), 1u);
  // 2000 sprites with 4 vertices each.
  EXPECT_EQ(lastFrame().draws[0].vertexCount, 8000u);
  EXPECT_EQ(lastFrame().draws[0].texture, atlas);
  EXPECT_EQ(lastFrame().draws[0].program, "ShaderPositionTextureColor");
  EXPECT_EQ(director()->getRenderer()->getLastFrameDrawCalls(), 1u);

  Sprite* other = Sprite::create(picture("other.png", 8, 8));
  // Hung under a sprite in the middle of the batch, so the atlas sprites are cut into a run before
  // it and a run after it, giving three draws.
  batch->getChildren()[1000]->addChild(other);
  frames(1);
  ASSERT_EQ(lastFrame().draws.size(), 3u);
  EXPECT_EQ(lastFrame().draws[1].texture, "other.png");
  // The two atlas runs together must still hold the full 8000 vertices. Where the cut falls is not
  // checked.
  EXPECT_EQ(lastFrame().draws[0].vertexCount + lastFrame().draws[2].vertexCount, 8000u);

  // Additive blending is a state of its own too.
  other->setTexture(atlas);
  // The texture is now the atlas again, so the blend mode alone has to keep this sprite in a draw
  // of its own.
  other->setBlendFunc(engine::BlendMode::Additive);
  frames(1);
  ASSERT_EQ(lastFrame().draws.size(), 3u);
  EXPECT_EQ(lastFrame().draws[1].blend, engine::BlendMode::Additive);
}

TEST_F(BatchingTest, GreyAndColourSpritesOfOneProgramDrawWithTheirOwnUniformValues) {
  std::string file = picture("red.png", 4, 4, Color4B(255, 0, 0, 255));
  GreySprite* grey = GreySprite::create(file);
  GreySprite* colour = GreySprite::create(file);
  ASSERT_TRUE(grey && colour);
  grey->isGray = true;
  scene->addChild(grey);
  scene->addChild(colour);
  frames(1);
  // The sprites share a picture but carry different isGray values, so they may not merge. The grey
  // one was added first and is draw 0.
  ASSERT_EQ(lastFrame().draws.size(), 2u);
  const UniformValue* first = uniformNamed(lastFrame().draws[0].uniforms, "isGray");
  const UniformValue* second = uniformNamed(lastFrame().draws[1].uniforms, "isGray");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->values[0], 1);
  EXPECT_EQ(second->values[0], 0);
  EXPECT_EQ(first->type, UniformValue::Type::Int);
}

TEST_F(BatchingTest, ScreenshotsNeedPixels) {
  frames(1);
  enginetest::LogCapture log(engine::LogLevel::Info);
  // The null device has no pixels to read, so saving must return false and log the path it could
  // not write.
  EXPECT_FALSE(engine::saveScreenshot(scratch.file("shot.png")));
  EXPECT_GE(log.count("shot.png"), 1u);
}

class GlesBatchingTest : public enginetest::GlesDeviceTest {};

TEST_F(GlesBatchingTest, AGreySpriteReadsItsLuminanceAndAColourSpriteItsColour) {
  enginetest::writePicture(scratch.file("red.png"), 16, 16, Color4B(255, 0, 0, 255));
  GreySprite* grey = GreySprite::create("red.png");
  GreySprite* colour = GreySprite::create("red.png");
  ASSERT_TRUE(grey && colour);
  grey->isGray = true;
  grey->setPosition(100, 100);
  colour->setPosition(200, 100);
  scene->addChild(grey);
  scene->addChild(colour);
  frames(1);
  EXPECT_EQ(director()->getRenderer()->getLastFrameDrawCalls(), 2u);
  // Pure red has luminance 0.299 * 255 = 76.2, which is stored as 76 in the three colour channels.
  // Alpha is kept.
  EXPECT_EQ(pixelAt(100, 100), Color4B(76, 76, 76, 255));
  EXPECT_EQ(pixelAt(200, 100), Color4B(255, 0, 0, 255));
  EXPECT_EQ(pixelAt(300, 100), Color4B(0, 0, 0, 255));
}

TEST_F(GlesBatchingTest, SpritesDrawTintedAtTheirRectanglesAndTheScreenshotShowsThemTopRowFirst) {
  // A picture with a blue mark at its top-left pixel, shown 4x so a flip or a
  // misplaced row shows in the corners.
  enginetest::writePicture(scratch.file("mark.png"), 8, 8, Color4B(255, 255, 255, 255),
                           Color4B(0, 0, 255, 255), 0, 0);
  Sprite* s = Sprite::create("mark.png");
  s->setAnchorPoint(engine::Point(0, 0));
  s->setScale(4);
  // 8 pixels at scale 4 cover 32, so with the anchor at the bottom left the sprite's top edge
  // meets the top of the frame.
  s->setPosition(0, float(kHeight) - 32);  // the top-left corner of the frame
  scene->addChild(s);
  Sprite* tinted = Sprite::create("mark.png");
  tinted->setColor(engine::Color3B(255, 128, 0));
  tinted->setPosition(300, 100);
  scene->addChild(tinted);
  Sprite* repeat = Sprite::create("mark.png", engine::Rect(4, 0, 8, 8));  // runs past the right edge
  // The rectangle covers u from 0.5 to 1.5, so its right half shows the left half of the picture
  // only when the texture repeats.
  repeat->getTexture()->setRepeatX(true);
  repeat->setAnchorPoint(engine::Point(0, 0));
  repeat->setPosition(100, 100);
  scene->addChild(repeat);
  frames(1);
  // pixelAt counts y from the bottom. The mark's single pixel covers 4x4 here, from kHeight - 4
  // up, so this point lies inside it.
  EXPECT_EQ(pixelAt(1, kHeight - 2), Color4B(0, 0, 255, 255));
  EXPECT_EQ(pixelAt(20, kHeight - 20), Color4B(255, 255, 255, 255));
  // The white picture multiplied by the tint gives the tint itself. The point avoids the mark,
  // which lies at the sprite's top-left corner.
  EXPECT_EQ(pixelAt(301, 101), Color4B(255, 128, 0, 255));
  EXPECT_EQ(pixelAt(104, 107), Color4B(0, 0, 255, 255));  // u 1.0 wraps to the mark at the left
  EXPECT_EQ(pixelAt(101, 107), Color4B(255, 255, 255, 255));

  std::string path = scratch.file("shot.png");
  ASSERT_TRUE(engine::saveScreenshot(path));
  engine::Image shot;
  std::string bytes = testsupport::readFileBytes(path);
  ASSERT_TRUE(shot.initWithImageData(bytes.data(), bytes.size(), path));
  ASSERT_EQ(shot.width(), kWidth);
  ASSERT_EQ(shot.height(), kHeight);
  // Image rows run from the top, so row 1, column 1 is the point read above as (1, kHeight - 2).
  // Using bytesPerPixel() keeps the index right with or without an alpha channel.
  const uint8_t* topLeft = &shot.pixels()[size_t(1 * kWidth + 1) * size_t(shot.bytesPerPixel())];
  EXPECT_EQ(Color4B(topLeft[0], topLeft[1], topLeft[2], 255), Color4B(0, 0, 255, 255));
}

TEST_F(GlesBatchingTest, AShaderThatDoesNotCompileIsLoggedWithTheDriversTextAndNotMade) {
  enginetest::LogCapture log(engine::LogLevel::Info);
  EXPECT_EQ(engine::GLProgram::create(engine::shaders::kPositionTextureColorVert, "void main() { nope; }"),
            nullptr);
  ASSERT_EQ(log.count("does not compile"), 1u);
  // The prefix has 18 characters, so the line must be longer than 58. The fixed words alone cannot
  // pass; the driver's own text has to follow them.
  EXPECT_GT(log.texts()[0].size(), std::string("does not compile: ").size() + 40);
}

}  // namespace
