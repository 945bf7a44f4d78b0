#pragma once

#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/effects/ArmatureData.h"
#include "engine/sprite/Sprite.h"

namespace engine {

class Armature;
class SpriteFrame;

// The sprite a bone shows. It is no child of the armature: the armature draws
// it on its bone, in bone z order. Code may hide it (the bone then draws
// nothing) or tint it.
class BoneDisplay : public Sprite {
 public:
  static BoneDisplay* create() { return createRef<BoneDisplay>(); }
  // The quad mapped by `toArmature` (bone space to armature space), in `color`.
  void drawOnBone(const AffineTransform& toArmature, const Color4B& color);
  // The quad's extent in armature space.
  Rect boundsOnBone(const AffineTransform& toArmature) const;
};

// One bone of an armature: its data, its current pose, its own opacity and
// colour (multiplied into the display) and its display. Owned by its armature.
class Bone {
 public:
  Bone(Armature* armature, const BoneData& data, Bone* parent);
  ~Bone();
  Bone(const Bone&) = delete;
  Bone& operator=(const Bone&) = delete;

  const std::string& getName() const { return m_data.name; }
  Bone* getParentBone() const { return m_parent; }
  Armature* getArmature() const { return m_armature; }
  BoneDisplay* getDisplay() const { return m_display; }
  BlendMode getBlend() const { return m_data.blend; }

  void setOpacity(uint8_t opacity) { m_opacity = opacity; }
  uint8_t getOpacity() const { return m_opacity; }
  void setColor(const Color3B& color) { m_color = color; }
  const Color3B& getColor() const { return m_color; }

  // The pose the movement shows now (rest pose before any).
  const BonePose& getPose() const { return m_pose; }
  int getDisplayIndex() const { return m_pose.displayIndex; }
  int getZOrder() const { return m_pose.z; }

  // Bone space to armature space, as a node's additional transform takes it.
  const AffineTransform& nodeToArmatureTransform() const { return m_toArmature; }
  // Bone space to world space.
  AffineTransform nodeToWorldTransform() const;

  // Called by the armature, parents first.
  void setPose(const BonePose& pose);
  // The display's colour for drawing: pose × bone × display (armature tint included).
  Color4B drawColor() const;
  // True when the bone shows a picture now.
  bool isShowing() const;
  // Appends the display names the sprite-frame cache lacked when the bone was made.
  void appendMissingFrames(std::vector<std::string>& names) const;

 private:
  void showDisplay(int index);

  Armature* m_armature;
  BoneData m_data;
  Bone* m_parent;
  BonePose m_pose;
  AffineTransform m_toArmature;
  uint8_t m_opacity = 255;
  Color3B m_color = Color3B(255, 255, 255);
  BoneDisplay* m_display = nullptr;
  std::vector<SpriteFrame*> m_frames;  // per display name; null for a frame the cache lacks
  int m_shownIndex = -2;               // the display index set on m_display
};

}  // namespace engine
