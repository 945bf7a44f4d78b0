#pragma once
// The fixture armature shared by the effects suites: three bones (body, arm
// hanging from body at (20, 0) turned 90 degrees, hand on the arm at (20, 0)),
// one frame list of three frames, and two movements: "once" (30 frames,
// played once, the body scaling from 1 to 2) and "cycle" (72 frames, looped,
// the arm turning from 90 to 450 degrees).

#include <string>
#include <vector>

#include "engine/effects/ArmatureDataManager.h"
#include "engine/render/PngWriter.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/ScratchDirectory.h"

namespace enginetest {

constexpr const char* kFixtureDescription = "anim/fixture.ExportJson";
constexpr const char* kFixtureArmature = "fixtureArm";

constexpr const char* kFixtureFrameList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>f_body.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>40</integer><key>height</key><integer>20</integer></dict>
    <key>f_arm.png</key><dict><key>x</key><integer>40</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>20</integer><key>height</key><integer>10</integer></dict>
    <key>f_hand.png</key><dict><key>x</key><integer>40</integer><key>y</key><integer>10</integer>
      <key>width</key><integer>10</integer><key>height</key><integer>10</integer></dict>
  </dict>
  <key>picture</key><dict><key>file</key><string>fixture.png</string></dict>
</dict></plist>
)";

constexpr const char* kFixtureJson = R"({
  "format": "armature", "version": 1, "frameRate": 60,
  "frameLists": [["fixture.plist"]],
  "armatures": [{
    "name": "fixtureArm",
    "bones": [
      {"name": "body", "parent": "", "z": 0, "displays": ["f_body.png"]},
      {"name": "arm", "parent": "body", "z": 1, "x": 20, "rotation": 90, "displays": ["f_arm.png"]},
      {"name": "hand", "parent": "arm", "z": 2, "x": 20, "blend": "additive", "displays": ["f_hand.png"]}
    ],
    "movements": [
      {"name": "once", "frames": 30, "loop": false, "transition": 0, "speed": 1,
       "bones": {"body": [{"f": 0, "scaleX": 1}, {"f": 30, "scaleX": 2}]}},
      {"name": "cycle", "frames": 72, "loop": true, "transition": 6,
       "bones": {"arm": [{"f": 0, "rotation": 90}, {"f": 72, "rotation": 450}],
                 "hand": [{"f": 0}, {"f": 36, "event": "halfway"}]}}
    ]
  }]
}
)";

// Red body, green arm, blue hand.
inline void writeFixturePicture(const std::string& path) {
  const int w = 64, h = 32;
  std::vector<uint8_t> rgba(size_t(w * h * 4), 0);
  auto fill = [&](int x0, int y0, int fw, int fh, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = y0; y < y0 + fh; ++y) {
      for (int x = x0; x < x0 + fw; ++x) {
        uint8_t* p = &rgba[size_t((y * w + x) * 4)];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
      }
    }
  };
  fill(0, 0, 40, 20, 220, 40, 40);
  fill(40, 0, 20, 10, 40, 200, 60);
  fill(40, 10, 10, 10, 60, 80, 230);
  engine::PngWriter::write(path, w, h, rgba.data(), nullptr);
}

// Writes the description, its frame list and picture under anim/.
inline void writeArmatureFixture(testsupport::ScratchDirectory& scratch) {
  testsupport::writeFileBytes(scratch.file("anim/fixture.plist"), kFixtureFrameList);
  testsupport::writeFileBytes(scratch.file(kFixtureDescription), kFixtureJson);
  writeFixturePicture(scratch.file("anim/fixture.png"));
}

}  // namespace enginetest

namespace enginetest {

// A director on the null device with the fixture registered; the armature
// data goes before the render caches.
class ArmatureTest : public NullDeviceTest {
 protected:
  void SetUp() override {
    NullDeviceTest::SetUp();
    writeArmatureFixture(scratch);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kFixtureDescription);
  }
  void TearDown() override {
    engine::ArmatureDataManager::destroyInstance();
    NullDeviceTest::TearDown();
  }
};

}  // namespace enginetest
