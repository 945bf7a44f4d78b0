// Armature descriptions (JSON), registered as the game registers one, then
// every armature made and every movement played for a few frames.
#include "engine/effects/ArmatureDescription.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/effects/Armature.h"
#include "engine/effects/ArmatureAnimation.h"
#include "engine/effects/ArmatureDataManager.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::startEngine();
  engine::AutoreleasePool pool;
  const std::string text = fuzzsupport::text(data, size);
  engine::ArmatureDescription parsed;
  // Text the parser refuses ends the run before anything is registered, so this exit has nothing
  // to tear down.
  if (!engine::parseArmatureDescription(text, "fuzz.ExportJson", parsed)) return 0;
  const std::string file = fuzzsupport::writeScratchFile("fuzz.ExportJson", data, size);
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
  for (const engine::ArmatureDataPtr& description : parsed.armatures) {
    engine::Armature* armature = engine::Armature::create(description->name);
    // A description that yields no armature is skipped, and the rest are still tried.
    if (armature == nullptr) continue;
    engine::ArmatureAnimation* animation = armature->getAnimation();
    // Runs one index past each end of the valid range: with 2 movements it plays -1, 0, 1 and 2.
    for (int movement = -1; movement <= animation->getMovementCount(); ++movement) {
      animation->playWithIndex(movement);
      for (int frame = 0; frame < 3; ++frame) armature->update(0.4f);
      animation->getCurrentFrameIndex();
    }
  }
  // The manager outlives a run, so it is destroyed here to keep this input's armatures out of the
  // next one.
  engine::ArmatureDataManager::destroyInstance();
  return 0;
}
