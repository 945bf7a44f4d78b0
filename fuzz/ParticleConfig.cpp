// Particle files (property lists, TinyXML), loaded as a scene loads one, then
// a few frames of the system they describe.
#include "engine/base/AutoreleasePool.h"
#include "engine/effects/ParticleSystem.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::startEngine();
  engine::AutoreleasePool pool;
  const std::string file = fuzzsupport::writeScratchFile("fuzz.plist", data, size);
  engine::ParticleSystem* system = engine::ParticleSystem::create(file);
  if (system == nullptr) return 0;
  for (int frame = 0; frame < 4; ++frame) system->update(0.25f);
  return 0;
}
