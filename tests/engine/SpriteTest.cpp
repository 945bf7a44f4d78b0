/*
 * Checks sprites, frame lists and frame animations against pictures and lists written into a
 * scratch directory. A list is put together as XML, loaded into the frame cache and turned into
 * sprites, whose size, texture coordinates and recorded draws are then compared. The frame,
 * texture, animation and shader caches are shared instances, so what a test loads stays until it
 * is purged or the fixture drops it. Several tests depend on the order of those purges, because
 * animations hold frames. The last fixture starts without a device and attaches one later.
 */
#include "engine/render/GLProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteActions.h"
#include "engine/sprite/SpriteFrame.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;

// The frame-list layout of assets/README.md, one frame a string of its dictionary.
std::string frameList(const std::string& picture, const std::vector<std::string>& frames) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
      "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
  for (const std::string& f : frames) xml += f + "\n";
  // The picture is named relative to the list's own folder: atlas.png in sheet/atlas.plist is
  // loaded as sheet/atlas.png.
  xml += "</dict>\n<key>picture</key>\n<dict><key>file</key><string>" + picture +
         "</string></dict>\n</dict>\n</plist>\n";
  return xml;
}

// One entry: the key with the name, then its dictionary. `extra` is pasted into the dictionary as
// raw XML for the optional keys, and nothing is escaped.
std::string frame(const std::string& name, int x, int y, int w, int h, const std::string& extra = "") {
  auto integer = [](const char* key, int v) {
    return std::string("<key>") + key + "</key><integer>" + std::to_string(v) + "</integer>";
  };
  return "<key>" + name + "</key><dict>" + integer("x", x) + integer("y", y) + integer("width", w) +
         integer("height", h) + extra + "</dict>";
}

class SpriteTest : public enginetest::NullDeviceTest {
 protected:
  // Three usable frames on a 64 x 32 picture and four that must be refused: outside.png ends at x
  // 60 + 10 = 70, nowidth.png has no width, farright.png ends at 2147484000, beyond the int limit
  // of 2147483647, and wrapped.png has x = 2^32 + 2. A failed assertion in here ends only this
  // method, not the test that called it.
  void writeAtlas() {
    picture("sheet/atlas.png", 64, 32);
    ASSERT_TRUE(testsupport::writeFileBytes(
        scratch.file("sheet/atlas.plist"),
        frameList("atlas.png",
                  {frame("ok.png", 2, 2, 40, 20), frame("small.png", 48, 0, 16, 8),
                   frame("trimmed.png", 0, 24, 10, 8,
                         "<key>offsetX</key><integer>3</integer><key>sourceWidth</key>"
                         "<integer>20</integer><key>sourceHeight</key><integer>12</integer>"),
                   frame("outside.png", 60, 30, 10, 10), frame("nowidth.png", 1, 1, 0, 5),
                   // Edges past the int range, and a value that would wrap to 2.
                   frame("farright.png", 2147483000, 0, 1000, 4),
                   "<key>wrapped.png</key><dict><key>x</key><integer>4294967298</integer><key>y</key>"
                   "<integer>0</integer><key>width</key><integer>4</integer><key>height</key>"
                   "<integer>4</integer></dict>"})));
  }
};

TEST_F(SpriteTest, ARectangleInPixelsFromTheTopMapsToTextureCoordinates) {
  // In a 64 x 32 picture u runs from 16 / 64 = 0.25 to 48 / 64 = 0.75, and v from 8 / 32 = 0.25 to
  // 24 / 32 = 0.75.
  Sprite* s = Sprite::create(picture("strip.png", 64, 32), Rect(16, 8, 32, 16));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(32, 16));
  EXPECT_EQ(s->getAnchorPoint(), engine::Point(0.5f, 0.5f));
  const engine::Quad& q = s->getQuad();
  EXPECT_FLOAT_EQ(q.corners[engine::Quad::kTopLeft].u, 0.25f);
  EXPECT_FLOAT_EQ(q.corners[engine::Quad::kTopLeft].v, 0.25f);  // 8 pixels down from the top
  EXPECT_FLOAT_EQ(q.corners[engine::Quad::kBottomRight].u, 0.75f);
  EXPECT_FLOAT_EQ(q.corners[engine::Quad::kBottomRight].v, 0.75f);
  EXPECT_EQ(q.corners[engine::Quad::kTopRight].x, 32);
  // Vertex positions count y upward, so the top is at the full height of 16, while v counts
  // downward.
  EXPECT_EQ(q.corners[engine::Quad::kTopRight].y, 16);

  s->setFlipX(true);
  s->setFlipY(true);
  // Flipped both ways, the top left corner takes the coordinates that the bottom right one had.
  EXPECT_FLOAT_EQ(s->getQuad().corners[engine::Quad::kTopLeft].u, 0.75f);
  EXPECT_FLOAT_EQ(s->getQuad().corners[engine::Quad::kTopLeft].v, 0.75f);

  s->setColor(engine::Color3B(10, 20, 30));
  s->setOpacity(128);
  // The colour must reach all four corners, with the opacity as their alpha.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s->getQuad().corners[i].color, Color4B(10, 20, 30, 128));
}

TEST_F(SpriteTest, SetTextureByFileResizesToTheNewPicture) {
  Sprite* s = Sprite::create(picture("a.png", 10, 20));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(10, 20));
  s->setTexture(picture("b.png", 30, 6));
  EXPECT_EQ(s->getContentSize(), Size(30, 6));
  // The rectangle has to follow the new picture too; keeping the old 10 x 20 would show only a
  // part of it.
  EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 30, 6));
  EXPECT_FLOAT_EQ(s->getQuad().corners[engine::Quad::kTopRight].u, 1.0f);
}

TEST_F(SpriteTest, AMissingOrBrokenFileGivesThePlaceholderWithOneLogLinePerPath) {
  // The PNG signature is right but no image data follows, so this file is found and fails only
  // when it is decoded.
  ASSERT_TRUE(testsupport::writeFileBytes(scratch.file("broken.png"), "\x89PNG\r\n\x1a\nnot really"));
  enginetest::LogCapture log(engine::LogLevel::Info);
  for (const char* file : {"missing.png", "broken.png"}) {
    SCOPED_TRACE(file);
    for (int i = 0; i < 3; ++i) {
      // The third sprite asks for a 4 x 4 rectangle and must still come out at the placeholder's
      // full 32 x 32.
      Sprite* s = i == 2 ? Sprite::create(file, Rect(0, 0, 4, 4)) : Sprite::create(file);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->getTexture(), engine::TextureCache::getInstance()->getPlaceholderTexture());
      EXPECT_EQ(s->getContentSize(), Size(32, 32));
    }
    EXPECT_EQ(log.count(file), 1u);
  }
}

TEST_F(SpriteTest, FrameListsGiveFramesOfTheirRectanglesAndSkipBrokenEntries) {
  writeAtlas();
  enginetest::LogCapture log(engine::LogLevel::Info);
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile("sheet/atlas.plist");
  EXPECT_EQ(cache->getFrameCount(), 3u);
  EXPECT_EQ(log.count("outside.png"), 1u);
  EXPECT_EQ(log.count("nowidth.png"), 1u);
  EXPECT_EQ(log.count("farright.png"), 1u);
  EXPECT_EQ(log.count("wrapped.png"), 1u);

  Sprite* ok = Sprite::createWithSpriteFrameName("ok.png");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getContentSize(), Size(40, 20));
  // The rectangle stays in pixels of the whole atlas, not relative to the frame.
  EXPECT_EQ(ok->getTextureRect(), Rect(2, 2, 40, 20));
  EXPECT_EQ(ok->getTexture()->getPath(), "sheet/atlas.png");

  // A trimmed frame: the untrimmed size, the rectangle at its offset inside it.
  Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->getContentSize(), Size(20, 12));
  // The 10 x 8 rectangle is centred in the 20 x 12 source and then shifted by its offset: x is (20
  // - 10) / 2 + 3 = 8, and y is (12 - 8) / 2 + 0 = 2.
  EXPECT_EQ(trimmed->getQuad().corners[engine::Quad::kBottomLeft].x, 3 + 5);
  EXPECT_EQ(trimmed->getQuad().corners[engine::Quad::kBottomLeft].y, 2);

  log.clear();
  EXPECT_EQ(cache->spriteFrameByName("nope.png"), nullptr);
  // An unknown frame name gives null, unlike a missing picture file, which gives a placeholder
  // sprite; callers have to check.
  EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
  EXPECT_EQ(log.count("nope.png"), 2u);  // one line each ask

  cache->removeSpriteFramesFromFile("sheet/atlas.plist");
  EXPECT_EQ(cache->getFrameCount(), 0u);
  EXPECT_EQ(ok->getContentSize(), Size(40, 20));  // sprites keep what they show
}

TEST_F(SpriteTest, AFrameListWithAMissingPictureAddsNothing) {
  ASSERT_TRUE(testsupport::writeFileBytes(scratch.file("lost.plist"),
                                          frameList("lost.png", {frame("a.png", 0, 0, 4, 4)})));
  // This list breaks off in the middle of its XML, while the one above is well formed and lacks
  // only its picture.
  ASSERT_TRUE(testsupport::writeFileBytes(scratch.file("bad.plist"), "<plist><dict><key>frames</key>"));
  enginetest::LogCapture log(engine::LogLevel::Info);
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lost.plist");
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bad.plist");
  EXPECT_EQ(SpriteFrameCache::getInstance()->getFrameCount(), 0u);
  EXPECT_EQ(log.count("lost.plist"), 1u);
  EXPECT_EQ(log.count("bad.plist"), 1u);
}

// The game frees unused art between levels (frames, then textures); the next
// level loads the same lists and must find every frame again. A sprite keeps
// its picture, not the frame object; whoever holds a frame keeps that object.
TEST_F(SpriteTest, AFrameListAPurgeThinnedLoadsAgainAndKeepsWhatIsStillHeld) {
  writeAtlas();
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  struct Case {
    const char* what;
    bool spriteLives, frameHeld;
    size_t kept;  // frames the purge leaves
  } cases[] = {{"nothing held", false, false, 0},
               {"a sprite lives on", true, false, 0},
               {"a sprite and its frame held", true, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cache->addSpriteFramesWithFile("sheet/atlas.plist");
    engine::SpriteFrame* ok = cache->spriteFrameByName("ok.png");
    ASSERT_NE(ok, nullptr);
    // This reference keeps the frame object through the purge; it is released at the end of the
    // round.
    if (c.frameHeld) ok->retain();
    Sprite* s = Sprite::createWithSpriteFrame(ok);
    if (c.spriteLives) scene->addChild(s);
    frames(1);  // an unheld sprite goes with the frame's autorelease pool
    // Frames go first: one that stayed in the cache would keep its texture in use, and the texture
    // purge would pass it over.
    cache->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(cache->getFrameCount(), c.kept);

    // The list was loaded before, yet the frames that the purge removed have to come back.
    cache->addSpriteFramesWithFile("sheet/atlas.plist");
    EXPECT_EQ(cache->getFrameCount(), 3u);
    for (const char* name : {"ok.png", "small.png", "trimmed.png"})
      ASSERT_NE(cache->spriteFrameByName(name), nullptr) << name;
    if (c.spriteLives) {
      // Where only the sprite lived on, this frame is a newly made object, so the match has to
      // rest on what is shown and not on the object's address.
      EXPECT_TRUE(s->isFrameDisplayed(cache->spriteFrameByName("ok.png")));
      EXPECT_EQ(cache->spriteFrameByName("small.png")->getTexture(), s->getTexture());  // one picture
      s->removeFromParent();
    }
    if (c.frameHeld) {
      // The reload must leave a held frame in place; a replacement would split its holders from
      // the cache.
      EXPECT_EQ(cache->spriteFrameByName("ok.png"), ok);
      ok->release();
    }
    scene->addChild(Sprite::createWithSpriteFrameName("small.png"));
    frames(1);
    // The sprite from above has left the scene, so the new one is the only quad.
    EXPECT_EQ(lastFrame().quads.size(), 1u);
    scene->removeAllChildren();
    // The cache outlives the round, and the next row's count has to start from an empty one.
    cache->removeSpriteFrames();
  }
}

// Nothing changes for callers while a purge drops nothing of a list: it is
// read once. Animations in the animation cache hold their frames, so they
// keep them through a frame purge; the game purges animations first.
TEST_F(SpriteTest, AFrameListIsReadOnceUntilAPurgeDropsOneOfItsFrames) {
  writeAtlas();
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile("sheet/atlas.plist");
  // These are plain pointers without a reference of their own; the cache holds the frames, and
  // later the animation does as well.
  std::vector<engine::SpriteFrame*> all = {cache->spriteFrameByName("ok.png"),
                                           cache->spriteFrameByName("small.png"),
                                           cache->spriteFrameByName("trimmed.png")};
  // The list on disk gains a frame: a new reading would show it.
  ASSERT_TRUE(testsupport::writeFileBytes(
      scratch.file("sheet/atlas.plist"),
      frameList("atlas.png", {frame("ok.png", 2, 2, 40, 20), frame("small.png", 48, 0, 16, 8),
                              frame("trimmed.png", 0, 24, 10, 8), frame("extra.png", 0, 0, 4, 4)})));
  cache->addSpriteFramesWithFile("sheet/atlas.plist");
  // Still three, although the file now lists four: the list was not read again.
  EXPECT_EQ(cache->getFrameCount(), 3u);

  engine::AnimationCache* animations = engine::AnimationCache::getInstance();
  animations->addAnimation(engine::Animation::createWithSpriteFrames(all), "walk");
  frames(1);
  cache->removeUnusedSpriteFrames();
  cache->addSpriteFramesWithFile("sheet/atlas.plist");
  EXPECT_EQ(cache->getFrameCount(), 3u);
  // The same objects are expected here, not equal copies made by a second reading.
  EXPECT_EQ(animations->animationByName("walk")->getFrames(), all);
  EXPECT_EQ(cache->spriteFrameByName("small.png"), all[1]);

  // With the animation gone nothing else holds the frames, so the purge below empties the cache.
  // The next load then reads the changed file, and extra.png makes it four.
  engine::AnimationCache::purgeSharedAnimationCache();
  cache->removeUnusedSpriteFrames();
  EXPECT_EQ(cache->getFrameCount(), 0u);
  cache->addSpriteFramesWithFile("sheet/atlas.plist");
  EXPECT_EQ(cache->getFrameCount(), 4u);
}

TEST_F(SpriteTest, AnimateShowsFramesByTimeAndEndsOnTheLastOrTheFirstPicture) {
  writeAtlas();
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet/atlas.plist");
  auto* cache = SpriteFrameCache::getInstance();
  std::vector<engine::SpriteFrame*> list = {cache->spriteFrameByName("ok.png"),
                                            cache->spriteFrameByName("small.png"),
                                            cache->spriteFrameByName("trimmed.png")};
  struct Case {
    unsigned loops;
    bool restore;
    std::vector<Size> shown;  // after each 0.25 s step of a 0.75 s-a-loop animation
    Size atEnd;
  };
  // The sizes tell the pictures apart: each frame has its own, trimmed.png counts with its
  // untrimmed size, and 64 x 32 is the whole atlas the sprite starts with.
  const Size ok(40, 20), small(16, 8), trimmed(20, 12), start(64, 32);
  const Case cases[] = {
      {1, false, {small, trimmed}, trimmed},
      {2, false, {small, trimmed, ok, small, trimmed}, trimmed},
      {1, true, {small, trimmed}, start},
  };
  // The first step counts as time 0, so two loops of 0.75 s take one step plus 1.5 / 0.25 = 6
  // more: five sizes in `shown` and the final one.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops, restore " << c.restore);
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(list, 0.25f, c.loops);
    animation->setRestoreOriginalFrame(c.restore);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.75f * float(c.loops));
    // The sprite starts on the whole atlas, so a restored picture cannot be mistaken for one of
    // the frames.
    Sprite* s = Sprite::create("sheet/atlas.png");
    scene->addChild(s);
    s->runAction(engine::Animate::create(animation));
    frames(1, 0.25f);  // the first step shows frame 0
    EXPECT_EQ(s->getContentSize(), ok);
    for (const Size& size : c.shown) {
      frames(1, 0.25f);
      EXPECT_EQ(s->getContentSize(), size);
    }
    frames(1, 0.25f);
    EXPECT_EQ(s->getContentSize(), c.atEnd);
    // A finished action must be taken off the sprite by the step that ends it.
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
    s->removeFromParent();
  }
  Sprite* s = Sprite::create("sheet/atlas.png");
  scene->addChild(s);
  s->runAction(engine::FlipX::create(true));
  // The flip has no duration, so a single frame is enough.
  frames(1);
  EXPECT_TRUE(s->isFlipX());
}

// Logic tests of other areas make sprites with no device at all.
class SpriteWithoutDeviceTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    director()->getRenderer()->setDevice(nullptr);
  }
  // This fixture does not build on NullDeviceTest, so it drops the caches and resets the search
  // path itself.
  void TearDown() override {
    EngineTest::TearDown();
    enginetest::dropRenderCaches();
    engine::FileUtils::getInstance()->setSearchPath("");
  }
  testsupport::ScratchDirectory scratch;
};

TEST_F(SpriteWithoutDeviceTest, SpritesWorkQuietlyAndTheirProgramLinksOnceADeviceIsThere) {
  enginetest::writePicture(scratch.file("a.png"), 6, 4, Color4B(1, 2, 3, 255));
  engine::FileUtils::getInstance()->setSearchPath(scratch.path());
  enginetest::LogCapture log(engine::LogLevel::Info);
  Sprite* s = Sprite::create("a.png");
  scene->addChild(s);
  frames(1);
  // Having no device is no error: nothing is logged, and the size still comes from the picture
  // file.
  EXPECT_EQ(log.size(), 0u);
  EXPECT_EQ(s->getContentSize(), Size(6, 4));
  ASSERT_NE(s->getShaderProgram(), nullptr);
  // The program object exists already, so the sprite can hold it, but linking needs a device.
  EXPECT_FALSE(s->getShaderProgram()->isLinked());

  engine::NullRenderDevice device;
  director()->getRenderer()->setDevice(&device);
  // Asking for the program by its key now links it. The sprite was not touched in between, so the
  // object it already holds must be the one that gets linked.
  engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor);
  EXPECT_TRUE(s->getShaderProgram()->isLinked());
  frames(1);
  ASSERT_EQ(device.lastFrame().draws.size(), 1u);
  EXPECT_EQ(device.lastFrame().draws[0].program, "ShaderPositionTextureColor");
  // The device is a local and is gone before TearDown runs, so the sprite and the caches have to
  // let go of its objects here, and the renderer of the device itself.
  s->removeFromParent();
  enginetest::dropRenderCaches();
  director()->getRenderer()->setDevice(nullptr);
}

}  // namespace
