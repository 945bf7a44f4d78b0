#pragma once

// An entity catalogue filled by hand with the frames of the board-picture
// packs, the phone screen profile, and the picture table built from inline
// texts. Queued draws and the live world go with the test. Beside it, the
// shipped pictures: the build's generated atlases and the authored tables.

#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileUtils.h"
#include "framework/EntityInfo.h"
#include "framework/PackTextureInfoManager.h"
#include "framework/RandomHelpers.h"
#include "framework/ScreenProfile.h"
#include "game/data/BuiltInEntities.h"
#include "game/play/PicInfoManager.h"
#include "tests/support/ScratchDirectory.h"

namespace gametest {

// The atlas file of a pack ("P1" -> "tex/s_1.png", "P<n>" -> "tex/<n-1>_1.png").
inline std::string textureOfPack(const std::string& pack) {
  return pack == "P1" ? "tex/s_1.png" : "tex/" + std::to_string(Corvale::PicInfo::packIdOf(pack)) + "_1.png";
}

// A frame of w x h pixels at (x, y), y downward, on the pack's atlas, in the
// pack's entity "<pack>" and its twin "<pack>_1", as the atlas catalogue and
// the built-in entities register them.
inline void addPictureFrame(const std::string& pack, const std::string& frame, int w, int h, int x = 0,
                            int y = 0) {
  Corvale::EntityInfoManager& registry = *Corvale::EntityInfoManager::create();
  const int size = static_cast<int>(Corvale::PicInfo::textureSizeOf(Corvale::PicInfo::packIdOf(pack)));
  const float t = static_cast<float>(size);
  Corvale::AnimationInfo animation;
  animation.texture = textureOfPack(pack);
  animation.textureWidth = animation.textureHeight = size;
  animation.frames.push_back(Corvale::makeFromRect(x / t, 1 - (y + h) / t, (x + w) / t, 1 - y / t));
  for (const std::string& name : {pack, pack + "_1"}) {
    if (registry.getEntityInfoByName(name) == nullptr) registry.addEntityInfo(name, Corvale::EntityInfo());
    registry.getEntityInfoByName(name)->addAnimationInfo(frame, animation);
  }
}

// The folder of the build's generated art: "image.xml" and the atlases "tex/...".
inline std::string generatedAssetsDir() { return GH_BUILD_GENERATED_DIR; }

// The build's atlas descriptions with the twins "P<n>_1" of the board
// pictures, registered as the start-up does; false when the build made none.
inline bool loadGeneratedAtlases() {
  const std::string xml = testsupport::readFileBytes(generatedAssetsDir() + "/image.xml");
  if (xml.empty()) return false;
  Corvale::PackTextureInfoManager::loadFromText(xml, Corvale::PackTextureInfoManager::kFileName);
  addEntity();
  return true;
}

// The picture table read from the authored files under assets/, through the
// search path as the game reads its package; the search path is left there.
inline Corvale::PicInfoManager& loadShippedPictureTable() {
  engine::FileUtils::getInstance()->setSearchPath(std::string(GH_BUILD_SOURCE_DIR) + "/assets");
  return *Corvale::PicInfoManager::init();
}

class PicTableFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance()->setSearchPath(files.path());
    setIphoneScreenSizeResource();
    Corvale::EntityInfoManager::create();
    for (const char* frame : {"coin", "shit", "bomb", "box", "time", "bean"}) addFrame("P1", frame, 64, 64);
  }
  void TearDown() override {
    Corvale::PicInfoManager::destroy();
    Corvale::EntityInfoManager::destroy();
    clearQueuedRandomDraws();
    engine::FileUtils::getInstance()->setSearchPath("");
  }

  static void addFrame(const std::string& pack, const std::string& frame, int w, int h) {
    addPictureFrame(pack, frame, w, h);
  }

  static Corvale::PicInfoManager& load(const std::string& info, const std::string& special = "",
                                       const std::string& lc = "") {
    Corvale::PicInfoManager& table = *Corvale::PicInfoManager::init();
    table.loadFromText(info, special, lc);
    return table;
  }

  testsupport::ScratchDirectory files;
};

}  // namespace gametest
