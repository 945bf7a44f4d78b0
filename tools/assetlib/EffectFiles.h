#pragma once

#include <string>
#include <vector>

#include "tools/assetlib/Manifest.h"

namespace assetlib {

// The frame name of a bone's picture in the armature's frame list (index
// among the bone's pictures for a flip).
std::string boneFrameName(const ArmatureItem& armature, const BoneItem& bone, int picture);

// The armature description (engine/effects/armature-format.md) of a manifest
// armature, its frame list named relative to the description.
// otherLists: the frame lists, as package paths, whose frames bones show
// instead of their own pictures.
std::string armatureDescriptionText(const ArmatureItem& armature, const std::string& frameListFile,
                                    const std::vector<std::string>& otherLists = {});

// The particle file (engine/effects/particle-format.md), its picture named
// relative to the file.
std::string particleFileText(const ParticleItem& particles, const std::string& pictureFile);

}  // namespace assetlib
