#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// How a key's values go to the next key's.
enum class Easing { None, Linear, QuadIn, QuadOut, QuadInOut, SineIn, SineOut, SineInOut, BackOut };

// The eased share for a linear share p in [0, 1]; None holds (0 until the next key).
float applyEasing(Easing easing, float p);
// "linear", "quadIn", ...; false for an unknown name.
bool easingFromName(const std::string& name, Easing& out);

// The values a bone's pose is made of. Rotation in degrees, clockwise.
struct BonePose {
  float x = 0, y = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  float opacity = 255;
  Color3B color = Color3B(255, 255, 255);
  int displayIndex = 0;  // -1 hides the bone
  int z = 0;

  // The tweened values at share t toward `to`; the discrete ones stay this pose's.
  BonePose lerpTo(const BonePose& to, float t) const;
};

struct BoneData {
  std::string name;
  std::string parent;  // "" for the root
  BonePose rest;
  BlendMode blend = BlendMode::Normal;
  std::vector<std::string> displays;  // sprite-frame names
};

// A key frame with every value filled in: the loader carries a value that a
// key leaves out forward from the bone's previous key (or its rest pose).
struct KeyFrame {
  int frame = 0;
  BonePose pose;
  Easing easing = Easing::Linear;
  std::string event;  // "" for none
};

struct MovementData {
  std::string name;
  int frames = 1;  // the length, at least 1
  bool loop = false;
  int transition = 0;  // frames over which a new movement blends in (visual only)
  float speed = 1;
  float frameRate = 60;
  // Per bone of the armature (by the armature's bone index); empty: the rest pose.
  std::vector<std::vector<KeyFrame>> boneKeys;
};

// An armature's description, shared by every armature made from it.
struct ArmatureData {
  std::string name;
  std::string file;  // the description it came from
  float frameRate = 60;
  // Parents before children (the loader orders them so); parent index -1 for the root.
  std::vector<BoneData> bones;
  std::vector<int> parents;
  std::vector<MovementData> movements;

  int boneIndex(const std::string& name) const;
  const MovementData* movement(const std::string& name) const;
};

using ArmatureDataPtr = std::shared_ptr<const ArmatureData>;

// The movement of every name that an armature's data lacks: 80 frames at 60 a
// second, so whatever waits for its events still hears them.
MovementData nominalMovement(const std::string& name, bool loop);

}  // namespace engine
