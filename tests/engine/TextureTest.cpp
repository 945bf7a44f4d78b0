/*
 * Checks what the texture cache shares, keeps and frees, on a render device that counts its live
 * textures and knows them by name. Textures are reference counted: the cache holds one reference,
 * a test may retain another, and the device loses the texture when the last one goes. The default
 * pixel format is a static setting that a creation picks up, so tests set it just before the call.
 * Asynchronous loads answer through the game thread's queue, so a test has to run frames while it
 * waits.
 */
#include <chrono>
#include <memory>
#include <thread>

#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameThreadQueue.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::PixelFormat;
using engine::Texture;
using engine::TextureCache;

class TextureTest : public enginetest::NullDeviceTest {
 protected:
  void TearDown() override {
    // The setting is static and would leak into the next test; a test that stops at a failed
    // assertion is covered too.
    Texture::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    NullDeviceTest::TearDown();
  }
  TextureCache* cache() { return TextureCache::getInstance(); }
  // Runs frames until `done` or a second has passed.
  template <class F>
  bool framesUntil(F done) {
    // A frame delivers what the loader has posted and the sleep gives its thread time to work.
    // `done` is asked once more after the loop, so it must be free to call repeatedly.
    for (int i = 0; i < 1000 && !done(); ++i) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
};

TEST_F(TextureTest, TexturesTakeTheDefaultFormatOfTheirCreation) {
  for (PixelFormat format : {PixelFormat::RGB565, PixelFormat::RGBA5551, PixelFormat::RGBA4444}) {
    SCOPED_TRACE(engine::pixelFormatName(format));
    // A separate file per format, since a path already in the cache would bring back its first
    // texture.
    std::string file = picture(std::string(engine::pixelFormatName(format)) + ".png", 8, 4);
    Texture::setDefaultAlphaPixelFormat(format);
    Texture* texture = cache()->addImage(file);
    // Put back before the assertions, so a failed one cannot leave the format changed.
    Texture::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelFormat(), format);
    EXPECT_EQ(texture->getContentSize(), engine::Size(8, 4));
    EXPECT_EQ(device.textureName(texture->getName()), file);
  }
  // Restored around the creations: the next one is in the old format.
  Texture* next = cache()->addImage(picture("next.png", 2, 2));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->getPixelFormat(), PixelFormat::RGBA8888);
}

TEST_F(TextureTest, ACacheHitKeepsTheFirstFormat) {
  std::string file = picture("bg.png", 4, 4);
  Texture::setDefaultAlphaPixelFormat(PixelFormat::RGB565);
  Texture* first = cache()->addImage(file);
  Texture::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
  Texture* again = cache()->addImage(file);
  EXPECT_EQ(again, first);
  // The default was RGBA4444 at the second call, but a hit creates nothing and so ignores it.
  EXPECT_EQ(again->getPixelFormat(), PixelFormat::RGB565);
  EXPECT_EQ(cache()->textureForKey(engine::FileUtils::getInstance()->fullPathForFilename(file)), first);
}

TEST_F(TextureTest, RemovalsDropOnlyWhatTheyName) {
  Texture* kept = cache()->addImage(picture("kept.png", 2, 2));
  Texture* unused = cache()->addImage(picture("unused.png", 2, 2));
  engine::Image image;
  // Three bytes for each of the 2 by 2 pixels, matching the false for alpha.
  image.initWithRawData(std::vector<uint8_t>(3 * 4, 200), 2, 2, false);
  Texture* downloaded = cache()->addImage(image, "http://host/avatar/7");
  ASSERT_TRUE(kept && unused && downloaded);
  EXPECT_EQ(cache()->textureForKey("http://host/avatar/7"), downloaded);
  // The key is known, so the empty image passed here is not used.
  EXPECT_EQ(cache()->addImage(engine::Image(), "http://host/avatar/7"), downloaded);

  // This second reference marks the texture as in use. The other two are held by the cache alone,
  // so the purge frees them and their pointers must not be followed afterwards.
  kept->retain();
  cache()->removeUnusedTextures();
  EXPECT_EQ(cache()->textureForKey("kept.png"), kept);
  EXPECT_EQ(cache()->textureForKey("unused.png"), nullptr);
  EXPECT_EQ(cache()->textureForKey("http://host/avatar/7"), nullptr);
  EXPECT_EQ(device.getTextureCount(), 1u);

  // Removal by name takes the texture out of the cache even while someone else holds it.
  cache()->removeTextureForKey("kept.png");
  EXPECT_EQ(cache()->getTextureCount(), 0u);
  EXPECT_EQ(device.getTextureCount(), 1u);  // the caller's reference keeps it alive
  kept->release();
  EXPECT_EQ(device.getTextureCount(), 0u);
}

TEST_F(TextureTest, ADeviceChangeDropsTheCachedTexturesRelinksTheProgramsAndAGoneDeviceIsNeverCalled) {
  std::string file = picture("bg.png", 4, 4);
  auto other = std::make_unique<engine::NullRenderDevice>();
  director()->getRenderer()->setDevice(other.get());
  Texture* old = cache()->addImage(file);
  engine::GLProgram* program =
      engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionColor);
  ASSERT_TRUE(old && program);
  // Keeps the texture alive when the cache lets go of it. Its address also stays taken, so the
  // later comparison with the fresh texture means something.
  old->retain();
  program->retain();

  director()->getRenderer()->setDevice(&device);
  EXPECT_EQ(cache()->getTextureCount(), 0u);
  Texture* fresh = cache()->addImage(file);
  ASSERT_NE(fresh, old);
  EXPECT_EQ(device.textureName(fresh->getName()), file);
  // The nodes holding a cached program keep it: it links again on the new device.
  EXPECT_EQ(engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionColor), program);
  EXPECT_EQ(device.programName(program->getProgram()), engine::kShaderPositionColor);

  other.reset();  // objects made on it outlive it
  // The texture object survives its device with name 0, so releasing it below has nothing to
  // delete on a device that is gone.
  EXPECT_EQ(old->getName(), 0u);
  EXPECT_TRUE(program->isLinked());
  EXPECT_EQ(device.programName(program->getProgram()), engine::kShaderPositionColor);
  old->release();
  program->release();
  // What remains is the fresh texture, held by the cache.
  EXPECT_EQ(device.getTextureCount(), 1u);
}

// A target that notes its answers in order, null included. It retains nothing, so the pointers are
// good while the cache keeps the textures.
struct Receiver : engine::Node {
  static Receiver* create() { return engine::createRef<Receiver>(); }
  void loaded(Texture* t) { textures.push_back(t); }
  std::vector<Texture*> textures;
};

TEST_F(TextureTest, AsyncRequestsForOnePathShareOneLoadAndSkipDestroyedTargets) {
  std::string file = picture("async.png", 16, 8);
  Receiver* first = Receiver::create();
  Receiver* second = Receiver::create();
  auto* gone = new Receiver();  // outside the pool: the release below destroys it
  // The frames run while waiting drain the pool, which would otherwise destroy the receivers
  // before their answers came.
  first->retain();
  second->retain();
  Texture::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
  cache()->addImageAsync(file, first, &Receiver::loaded);
  // The format is back to normal before the load finishes; the shared texture must still carry the
  // one set when the first request was made.
  Texture::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
  cache()->addImageAsync(file, second, &Receiver::loaded);
  cache()->addImageAsync(file, gone, &Receiver::loaded);
  // The request is still pending here, so its answer must be skipped instead of calling a member
  // of a destroyed node.
  gone->release();
  EXPECT_TRUE(first->textures.empty());  // never synchronously

  ASSERT_TRUE(framesUntil([&] { return !first->textures.empty(); }));
  // No further frame is run for the second receiver: both are answered together.
  ASSERT_EQ(second->textures.size(), 1u);
  EXPECT_EQ(first->textures[0], second->textures[0]);
  EXPECT_EQ(first->textures[0], cache()->textureForKey(file));
  EXPECT_EQ(first->textures[0]->getPixelFormat(), PixelFormat::RGBA4444);
  EXPECT_EQ(device.getTextureCount(), 1u);

  // A missing file answers null, on a later frame as well.
  enginetest::LogCapture log(engine::LogLevel::Info);
  // Waiting for a second entry, not for a texture, is what lets the null answer be seen.
  cache()->addImageAsync("absent.png", first, &Receiver::loaded);
  ASSERT_TRUE(framesUntil([&] { return first->textures.size() == 2; }));
  EXPECT_EQ(first->textures[1], nullptr);
  EXPECT_GE(log.count("absent.png"), 1u);
  first->release();
  second->release();
}

// A request for a texture the cache holds answers a frame later; the texture
// may be dropped meanwhile (a purge on a scene change), and is then loaded.
TEST_F(TextureTest, AnAsyncRequestOutlivesTheDropOfItsCachedTexture) {
  std::string file = picture("cached.png", 4, 4);
  ASSERT_NE(cache()->addImage(file), nullptr);
  Receiver* receiver = Receiver::create();
  receiver->retain();
  cache()->addImageAsync(file, receiver, &Receiver::loaded);
  // Nothing but the cache holds the texture, so it goes before the request is answered and has to
  // be read from the file again.
  cache()->removeUnusedTextures();

  ASSERT_TRUE(framesUntil([&] { return !receiver->textures.empty(); }));
  EXPECT_NE(receiver->textures[0], nullptr);
  EXPECT_EQ(receiver->textures[0], cache()->textureForKey(file));
  EXPECT_NE(cache()->addImage(file), nullptr);  // not marked as failing
  receiver->release();
}

// A teardown that frees the director while the loader still reads: the
// result goes to the queue the load holds, never into a freed one, and is
// dropped with it.
TEST_F(TextureTest, ALoadInFlightWhenTheDirectorGoesPostsIntoItsOwnQueue) {
  std::string file = picture("late.png", 256, 256);
  // A shared handle keeps the queue alive after the director is destroyed, so the test can watch
  // it.
  std::shared_ptr<engine::GameThreadQueue> queue = director()->getGameThreadQueueHandle();
  bool called = false;
  // With a null target there is no node whose destruction could cancel the callback, so `called`
  // shows whether it ran.
  cache()->addImageAsync(file, nullptr, [&called](Texture*) { called = true; });
  engine::Director::destroyInstance();
  // Waits up to about five seconds by looking at the queue, as there is no director left to run
  // frames.
  for (int i = 0; i < 5000 && queue->pending() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(queue->pending(), 1u);
  TextureCache::destroyInstance();
  // The result was queued but no frame took it out, so the callback did not run.
  EXPECT_FALSE(called);
}

}  // namespace
