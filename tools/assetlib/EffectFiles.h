#pragma once

#include <string>

#include "tools/assetlib/Manifest.h"

namespace assetlib {

// The frame name of a bone's picture in the armature's frame list (index
// among the bone's pictures for a flip).
std::string boneFrameName(const ArmatureItem& armature, const BoneItem& bone, int picture);

// The armature description (engine/effects/armature-format.md) of a manifest
// armature, its frame list named relative to the description.
std::string armatureDescriptionText(const ArmatureItem& armature, const std::string& frameListFile);

// The particle file (engine/effects/particle-format.md), its picture named
// relative to the file.
std::string particleFileText(const ParticleItem& particles, const std::string& pictureFile);

}  // namespace assetlib
