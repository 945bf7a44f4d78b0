#pragma once
// Level effects on the null device, with armature descriptions written as the
// test needs them: named bones at the origin without pictures, and movements
// of a number of frames, looped or not as the data says.

#include <string>
#include <vector>

#include "engine/effects/ArmatureDataManager.h"
#include "tests/engine/RenderTestSupport.h"
#include "tests/support/ScratchDirectory.h"

namespace gametest {

struct MovementSpec {
  std::string name;
  int frames;
  bool loop = false;
};

inline std::string armatureJson(const std::string& name, const std::vector<std::string>& bones,
                                const std::vector<MovementSpec>& movements) {
  std::string json = R"({"format": "armature", "version": 1, "frameRate": 60, "frameLists": [],)";
  json += R"("armatures": [{"name": ")" + name + R"(", "bones": [)";
  for (size_t i = 0; i < bones.size(); ++i) {
    if (i) json += ",";
    json += R"({"name": ")" + bones[i] + R"(", "parent": "", "z": )" + std::to_string(i) + "}";
  }
  json += R"(], "movements": [)";
  for (size_t i = 0; i < movements.size(); ++i) {
    if (i) json += ",";
    json += R"({"name": ")" + movements[i].name + R"(", "frames": )" + std::to_string(movements[i].frames) +
            R"(, "loop": )" + (movements[i].loop ? "true" : "false") + R"(, "bones": {}})";
  }
  return json + "]}]}";
}

class EffectsTest : public enginetest::NullDeviceTest {
 protected:
  void TearDown() override {
    engine::ArmatureDataManager::destroyInstance();
    enginetest::NullDeviceTest::TearDown();
  }
  // Writes the description under the path the code registers.
  void armature(const std::string& path, const std::string& name, const std::vector<std::string>& bones,
                const std::vector<MovementSpec>& movements) {
    testsupport::writeFileBytes(scratch.file(path), armatureJson(name, bones, movements));
  }
  // The ordinary and gold boards of the 3-2-1 and the count, short.
  void countArmatures() {
    armature("animation/Ani_Ordinary321_Board.ExportJson", "Ani_Ordinary321_Board", {"1", "2", "3"},
             {{"Ani_Ordinary321_Board_begin", 10},
              {"Ani_Ordinary321_Board_Continued", 20, true},
              {"Ani_Ordinary321_Board_End", 30},
              {"Ani_Ordinary321_Board_Boundence", 10}});
    armature(
        "animation/Ani_GoldOff321.ExportJson", "Ani_GoldOff321", {},
        {{"Ani_GoldOff321_Begin", 10}, {"Ani_GoldOff321_Continued", 20, true}, {"Ani_GoldOff321_End", 10}});
    armature("animation/Ani_common321.ExportJson", "Ani_common321", {},
             {{"Ani_common321_Begin", 40}, {"Ani_common321_End", 10}});
  }
};

}  // namespace gametest
