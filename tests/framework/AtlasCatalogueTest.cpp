/*
 * Feeds atlas descriptions in XML to PackTextureInfoManager and checks what lands in the
 * EntityInfoManager registry: an entity for each set name, holding its animations by image name,
 * with frames kept as quads of texture coordinates. The helpers build the XML from the inside out,
 * an image within a set within the root. Both managers and FileUtils are singletons that outlive a
 * test, so the fixture destroys them after each one; otherwise entities of one test would show up
 * in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "framework/EntityInfo.h"
#include "framework/PackTextureInfoManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using Corvale::AnimationInfo;
using Corvale::EntityInfo;
using Corvale::EntityInfoManager;
using Corvale::PackTextureInfoManager;

std::string atlas(const std::string& body) { return "<Imagesets>\n" + body + "</Imagesets>\n"; }

// A set of 256 x 128 pixels holding the given images.
std::string set(const std::string& name, const std::string& images, const std::string& file = "tex/a.png") {
  return "  <Imageset Name=\"" + name + "\" Imagefile=\"" + file + "\" Width=\"256\" Height=\"128\">\n" +
         images + "  </Imageset>\n";
}

// The attributes go in as raw text, so a case can leave one out or give it a bad value.
std::string image(const std::string& name, const std::string& attributes) {
  return "    <Image Name=\"" + name + "\" " + attributes + "/>\n";
}

const char* const kFrame = "XPos=\"10\" YPos=\"20\" Width=\"30\" Height=\"40\"";

class AtlasCatalogueTest : public ::testing::Test {
 protected:
  // init() looks for image.xml on this path; loadFromText() gets its text directly and needs no
  // file.
  void SetUp() override { engine::FileUtils::getInstance()->setSearchPath(scratch.path()); }
  void TearDown() override {
    PackTextureInfoManager::destroy();
    EntityInfoManager::destroy();
    engine::FileUtils::destroyInstance();
  }
  // Asks the manager again on each call, because tests destroy it midway. The reference holds only
  // until the next destroy().
  static const EntityInfoManager::Entities& registry() { return EntityInfoManager::create()->getEntities(); }
  // Null for an unknown name. The entity belongs to the registry, so the pointer must not be used
  // after a destroy().
  static const EntityInfo* entity(const std::string& name) {
    return EntityInfoManager::create()->getEntityInfoByName(name);
  }

  testsupport::ScratchDirectory scratch;
};

TEST_F(AtlasCatalogueTest, FramesLieSideBySideWithVRunningUp) {
  EXPECT_EQ(PackTextureInfoManager::loadFromText(
                atlas(set("P2", image("walk", std::string(kFrame) + " AnimNum=\"3\""))), "image.xml"),
            1);
  ASSERT_NE(entity("P2"), nullptr);
  const AnimationInfo* walk = entity("P2")->getAnimationInfoByName("walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->texture, "tex/a.png");
  EXPECT_EQ(walk->textureWidth, 256);
  EXPECT_EQ(walk->textureHeight, 128);
  ASSERT_EQ(walk->frames.size(), 3u);
  // Each frame starts where the one before it ends: frame 0 covers pixels 10 to 40, frame 1 covers
  // 40 to 70 and frame 2 covers 70 to 100, all with the same v.
  for (int i = 0; i < 3; ++i) {
    const auto& c = walk->frames[i].corners;
    const float left = (10.0f + 30.0f * i) / 256.0f, right = (40.0f + 30.0f * i) / 256.0f;
    // YPos counts down from the top of the picture while v runs up, so rows 20 to 60 of 128 become
    // v 0.84375 down to 0.53125. The corners go lower left, lower right, upper left, upper right.
    const float lower = 1.0f - 60.0f / 128.0f, upper = 1.0f - 20.0f / 128.0f;
    EXPECT_FLOAT_EQ(c[0].u, left) << i;
    EXPECT_FLOAT_EQ(c[0].v, lower) << i;
    EXPECT_FLOAT_EQ(c[1].u, right) << i;
    EXPECT_FLOAT_EQ(c[1].v, lower) << i;
    EXPECT_FLOAT_EQ(c[2].u, left) << i;
    EXPECT_FLOAT_EQ(c[2].v, upper) << i;
    EXPECT_FLOAT_EQ(c[3].u, right) << i;
    EXPECT_FLOAT_EQ(c[3].v, upper) << i;
  }
  // The size is a fraction of the texture, not pixels: 30 / 256 is about 0.117 and 40 / 128 is
  // 0.3125.
  const engine::Size size = entity("P2")->getAnimationFrameSizeByName("walk");
  EXPECT_FLOAT_EQ(size.width, 30.0f / 256.0f);
  EXPECT_FLOAT_EQ(size.height, 40.0f / 128.0f);
}

TEST_F(AtlasCatalogueTest, ALaterSetReplacesAFirstImageStaysAndCrLfReadsLikeLf) {
  const std::string text =
      atlas(set("A", image("x", kFrame), "tex/old.png") +
            set("A", image("x", kFrame) + image("x", "XPos=\"0\" YPos=\"0\" Width=\"8\" Height=\"8\""),
                "tex/new.png") +
            set("B", image("y", kFrame)));
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

  // The result counts the sets read, so it is 3 although the second A replaces the first and only
  // two entities remain.
  EXPECT_EQ(PackTextureInfoManager::loadFromText(text, "image.xml"), 3);
  // A copy, not a reference: the registry is destroyed below and this has to outlast it for the
  // comparison.
  const EntityInfoManager::Entities lf = registry();
  ASSERT_EQ(lf.size(), 2u);
  const AnimationInfo* x = entity("A")->getAnimationInfoByName("x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->texture, "tex/new.png");
  EXPECT_FLOAT_EQ(x->frames.at(0).corners[0].u, 10.0f / 256.0f);  // the first of the two x

  // Without this the second load would be compared against entities left by the first.
  EntityInfoManager::destroy();
  EXPECT_EQ(PackTextureInfoManager::loadFromText(crlf, "image.xml"), 3);
  EXPECT_EQ(registry(), lf);
}

TEST_F(AtlasCatalogueTest, AMissingOrMalformedFileIsOneErrorLineAndNoAtlas) {
  struct Case {
    const char* what;
    const char* text;  // null: no file
    const char* line;
  };
  // The missing case has to come first, since the image.xml written by a later case stays in the
  // scratch directory. The cut text breaks off in its third row, where column 4 is the letter
  // after the opening bracket.
  const Case cases[] = {
      {"missing", nullptr, "atlas description image.xml is missing; no atlases registered"},
      {"cut", "<Imagesets>\n  <Imageset Name=\"A\" Imagefile=\"a.png\" Width=\"64\" Height=\"64\">\n  <Image",
       "atlas description image.xml is malformed at row 3, column 4: "},
      {"empty", "", "atlas description image.xml is malformed at row 0, column 0: "},
  };
  for (const Case& c : cases) {
    if (c.text) {
      ASSERT_TRUE(testsupport::writeFileBytes(scratch.file("image.xml"), c.text));
    }
    // Capturing from Info up makes the count of one also prove that no success message follows the
    // error.
    enginetest::LogCapture log(engine::LogLevel::Info);
    PackTextureInfoManager::init();
    ASSERT_EQ(log.size(), 1u) << c.what;
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error) << c.what;
    // Only the start of the line is compared, so the parser's own wording after the position may
    // change.
    EXPECT_EQ(log.texts()[0].rfind(c.line, 0), 0u) << log.texts()[0];
    EXPECT_TRUE(registry().empty()) << c.what;
    PackTextureInfoManager::destroy();
  }
}

TEST_F(AtlasCatalogueTest, ABadImageOrSetIsSkippedWithAWarningAndTheRestLoads) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> entities;  // "set/image" of what stays
  };
  const std::string good = image("ok", kFrame);
  // Each case puts one bad image or set beside a good one. "4px" must be refused as a whole, not
  // read as 4. An AnimNum of 2000000000 at 30 pixels a frame would need a texture 60 billion
  // pixels wide. A bad set takes its good image with it, still with a single warning.
  const Case cases[] = {
      {"no Width", set("S", image("a", "XPos=\"1\" YPos=\"1\" Height=\"4\"") + good), {"S/ok"}},
      {"Width not a number",
       set("S", image("a", "XPos=\"1\" YPos=\"1\" Width=\"4px\" Height=\"4\"") + good),
       {"S/ok"}},
      {"Height 0", set("S", image("a", "XPos=\"1\" YPos=\"1\" Width=\"4\" Height=\"0\"") + good), {"S/ok"}},
      {"no Name", set("S", "    <Image " + std::string(kFrame) + "/>\n" + good), {"S/ok"}},
      {"AnimNum past any texture",
       set("S", image("a", std::string(kFrame) + " AnimNum=\"2000000000\"") + good),
       {"S/ok"}},
      {"set without Imagefile",
       "  <Imageset Name=\"T\" Width=\"64\" Height=\"64\">" + good + "</Imageset>\n" + set("S", good),
       {"S/ok"}},
      {"set of Width 0",
       "  <Imageset Name=\"T\" Imagefile=\"t.png\" Width=\"0\" Height=\"64\">" + good + "</Imageset>\n" +
           set("S", good),
       {"S/ok"}},
  };
  for (const Case& c : cases) {
    // Empties the registry, so what is collected below comes from this case alone.
    EntityInfoManager::destroy();
    enginetest::LogCapture log(engine::LogLevel::Warning);
    PackTextureInfoManager::loadFromText(atlas(c.text), "image.xml");
    ASSERT_EQ(log.size(), 1u) << c.what;
    EXPECT_EQ(log.texts()[0].rfind("atlas description image.xml line ", 0), 0u) << c.what;
    std::vector<std::string> kept;
    for (const auto& [name, e] : registry())
      for (const auto& a : e.getAnimations()) kept.push_back(name + "/" + a.first);
    EXPECT_EQ(kept, c.entities) << c.what;
  }
}

TEST_F(AtlasCatalogueTest, AFrameCountThatIsNoIntegerIsOneAndAnUnknownOrEmptyAnimationHasNoSize) {
  PackTextureInfoManager::loadFromText(
      atlas(set("S", image("one", std::string(kFrame) + " AnimNum=\"two\"") +
                         image("none", std::string(kFrame) + " AnimNum=\"0\""))),
      "image.xml");
  const EntityInfo* s = entity("S");
  ASSERT_NE(s, nullptr);
  // "two" is not an integer and falls back to one frame, but 0 is an integer and is kept, which
  // leaves an animation without frames.
  EXPECT_EQ(s->getAnimationInfoByName("one")->frames.size(), 1u);
  EXPECT_EQ(s->getAnimationInfoByName("none")->frames.size(), 0u);
  EXPECT_EQ(s->getAnimationInfoByName("other"), nullptr);
  // "none" exists but has no frame to measure, and "other" does not exist. Both give the default
  // size and one warning that carries the name.
  for (const char* name : {"none", "other"}) {
    enginetest::LogCapture log(engine::LogLevel::Warning);
    EXPECT_EQ(s->getAnimationFrameSizeByName(name), engine::Size()) << name;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.texts()[0].find(name), std::string::npos);
  }
}

TEST_F(AtlasCatalogueTest, EntitiesCopyTheirAnimationsOntoAnotherTexture) {
  EntityInfo source;
  AnimationInfo walk;
  walk.texture = "tex/1_1.png";
  walk.frames.push_back(Corvale::makeFromRect(0.1f, 0.2f, 0.3f, 0.4f));
  source.addAnimationInfo("walk", walk);
  AnimationInfo other = walk;
  other.texture = "elsewhere.png";
  source.addAnimationInfo("walk", other);  // the first stays
  EXPECT_EQ(source.getAnimationInfoByName("walk")->texture, "tex/1_1.png");

  EntityInfo twin;
  twin.addAnimationInfo("old", other);
  // A null source changes nothing, so "old" is still there.
  twin.setFromExistInfo(nullptr, "tex/2_1.png");
  EXPECT_NE(twin.getAnimationInfoByName("old"), nullptr);
  // A real source replaces the whole list, so "old" goes. The copied animations keep their frames
  // but take the texture passed in.
  twin.setFromExistInfo(&source, "tex/2_1.png");
  EXPECT_EQ(twin.getAnimationInfoByName("old"), nullptr);
  ASSERT_NE(twin.getAnimationInfoByName("walk"), nullptr);
  EXPECT_EQ(twin.getAnimationInfoByName("walk")->texture, "tex/2_1.png");
  EXPECT_EQ(twin.getAnimationInfoByName("walk")->frames, walk.frames);

  // The registry keeps a copy, and a second entity under the name overwrites it.
  EntityInfoManager& registry = *EntityInfoManager::create();
  registry.addEntityInfo("P2", source);
  // Emptying the source after it was added shows that the registry does not refer back to it.
  source.clear();
  EXPECT_NE(registry.getEntityInfoByName("P2")->getAnimationInfoByName("walk"), nullptr);
  registry.addEntityInfo("P2", twin);
  EXPECT_EQ(registry.getEntityInfoByName("P2")->getAnimationInfoByName("walk")->texture, "tex/2_1.png");
  EXPECT_EQ(registry.getEntityInfoByName("P3"), nullptr);
}

}  // namespace
