/*
 * Checks the entity table that the game builds in code: how a texture is cut into animation
 * frames, and what addEntity registers beside the entities of a loaded texture pack list. The
 * fixture creates the EntityInfoManager singleton before a test and destroys it afterwards, so no
 * fixture test sees another's entities. The death test does without the fixture, because its call
 * fails before a registry could matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/EntityInfo.h"
#include "framework/PackTextureInfoManager.h"
#include "game/data/BuiltInEntities.h"

namespace {

using Corvale::EntityInfo;
using Corvale::EntityInfoManager;

class BuiltInEntitiesTest : public ::testing::Test {
 protected:
  void SetUp() override { EntityInfoManager::create(); }
  void TearDown() override { EntityInfoManager::destroy(); }
  static const EntityInfo* entity(const std::string& name) {
    return EntityInfoManager::getSingleton().getEntityInfoByName(name);
  }
};

TEST_F(BuiltInEntitiesTest, ATextureIsCutIntoEqualStripsOfFullHeight) {
  const Corvale::AnimationInfo counter = createAnimationInfo("UI/counter.png", 3);
  EXPECT_EQ(counter.texture, "UI/counter.png");
  EXPECT_EQ(counter.textureWidth, 0);
  ASSERT_EQ(counter.frames.size(), 3u);
  // Three frames put the cuts at 0, 1/3, 2/3 and 1, so frame 1 runs from 0.3333 to 0.6667. The
  // tolerance of 1e-4 below covers the rounding of these literals.
  const float edges[] = {0, 0.3333f, 0.6667f, 1};
  for (int i = 0; i < 3; ++i) {
    // Corners 0 and 2 share the left u and corners 1 and 3 the right one; v goes from 0 at corner
    // 0 to 1 at corner 3.
    const auto& c = counter.frames[i].corners;
    EXPECT_NEAR(c[0].u, edges[i], 1e-4) << i;
    EXPECT_NEAR(c[3].u, edges[i + 1], 1e-4) << i;
    EXPECT_EQ(c[0].v, 0.0f);
    EXPECT_EQ(c[3].v, 1.0f);
    EXPECT_EQ(c[1].u, c[3].u);
    EXPECT_EQ(c[2].u, c[0].u);
  }
}

TEST(BuiltInEntitiesDeathTest, NoFramesIsAProgrammingError) {
  // This style starts the test binary afresh for the dying child instead of only forking, so
  // threads of the parent do not disturb it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(createAnimationInfo("UI/star.png", 0), "frames > 0");
}

TEST_F(BuiltInEntitiesTest, TheTableIsRegisteredBesideTheAtlasesAndASecondRunChangesNothing) {
  // P1 and P2 come from the atlases; P7 is missing.
  Corvale::PackTextureInfoManager::loadFromText(
      "<Imagesets>"
      "<Imageset Name=\"P1\" Imagefile=\"tex/s_9.png\" Width=\"64\" Height=\"64\">"
      "<Image Name=\"apple\" XPos=\"0\" YPos=\"0\" Width=\"32\" Height=\"32\"/></Imageset>"
      "<Imageset Name=\"P2\" Imagefile=\"tex/1_9.png\" Width=\"64\" Height=\"64\">"
      "<Image Name=\"cat\" XPos=\"32\" YPos=\"0\" Width=\"32\" Height=\"32\"/></Imageset>"
      "</Imagesets>",
      "image.xml");
  // The atlases have to be registered before this call: a twin whose source is absent comes out
  // empty, as P7_1 does below.
  addEntity();
  const EntityInfoManager::Entities first = EntityInfoManager::getSingleton().getEntities();
  // 4 figures and counters, 4 per theme of 10, 20 twins, beside the 2 atlases.
  EXPECT_EQ(first.size(), 4u + 40u + 20u + 2u);

  ASSERT_NE(entity("Counter"), nullptr);
  EXPECT_EQ(*entity("Counter")->getAnimationInfoByName("Static"), createAnimationInfo("UI/counter.png", 3));
  ASSERT_NE(entity("StartPlayerChristmas"), nullptr);
  EXPECT_EQ(entity("StartPlayerChristmas")->getAnimationInfoByName("Idle")->frames.size(), 7u);
  EXPECT_EQ(entity("StartPlayerChristmas")->getAnimationInfoByName("Walk")->texture,
            "start/christmas/char_move.png");
  // Theme numbers run on both sides of 0, and 0 itself is no theme: these four name forms exist
  // for -1, -2 or 8, and the same forms with 0 must not.
  for (const char* name : {"GameBG-1", "Shit_Effect_-2", "Block8", "level/start/-2.jpg"})
    EXPECT_NE(entity(name), nullptr) << name;
  for (const char* name : {"GameBG0", "Shit_Effect_0", "Block0", "level/start/0.jpg"})
    EXPECT_EQ(entity(name), nullptr) << name;
  EXPECT_EQ(entity("GameBG-1")->getAnimationInfoByName("Static")->texture, "level/game/bg-1_alpha.png");

  // Twins draw their source's frames from another texture; a missing source gives an empty twin.
  const Corvale::AnimationInfo* cat = entity("P2_1")->getAnimationInfoByName("cat");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->texture, "tex/1_1.png");
  EXPECT_EQ(cat->frames, entity("P2")->getAnimationInfoByName("cat")->frames);
  EXPECT_EQ(entity("P1_1")->getAnimationInfoByName("apple")->texture, "tex/s_1.png");
  ASSERT_NE(entity("P7_1"), nullptr);
  EXPECT_TRUE(entity("P7_1")->getAnimations().empty());
  ASSERT_NE(entity("P20_1"), nullptr);

  addEntity();
  EXPECT_EQ(EntityInfoManager::getSingleton().getEntities(), first);
}

}  // namespace
