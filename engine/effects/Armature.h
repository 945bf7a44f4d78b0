#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/effects/ArmatureAnimation.h"
#include "engine/effects/ArmatureData.h"
#include "engine/effects/Bone.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgram;

// A skeletal armature made from registered data (ArmatureDataManager): bones
// with sprite-frame displays, posed by its animation every frame while it is
// in the running scene, drawn as quads in bone z order (then bone order).
// The origin is at the position: the anchor point never moves the bones.
// Opacity and colour cascade to every bone display and to child nodes. A
// display frame the sprite-frame cache lacks draws nothing; the names missing
// are logged once per armature name.
//
// A name no registered file defines gives the placeholder armature: no bones,
// 100 x 100 points centred on its origin, every movement an 80-frame one at
// 60 frames a second, so whatever waits for its events still hears them.
class Armature : public Node {
 public:
  // An empty armature.
  static Armature* create();
  // Never null: an unknown name gives the placeholder (logged once per name).
  static Armature* create(const std::string& name);
  static Armature* create(const std::string& name, Bone* parentBone);

  Armature();
  ~Armature() override;

  bool init() override;
  // Bones from the data, the first frame of the first movement, the default
  // textured program, the per-frame update, opacity and colour cascading.
  virtual bool init(const char* name);
  // Records the parent bone, then init(name).
  virtual bool init(const char* name, Bone* parentBone);
  // Schedules the update again, so an armature removed with cleanup and
  // added back still keeps time.
  void onEnter() override;
  // Advances the animation, poses the bones, then delivers the events.
  void update(float dt) override;
  void draw() override;

  ArmatureAnimation* getAnimation() const { return m_animation.get(); }
  const std::string& getName() const { return m_name; }
  bool isPlaceholder() const { return m_placeholder; }
  Bone* getParentBone() const { return m_parentBone; }

  // Null, with one log line per armature and name, for a name it lacks.
  Bone* getBone(const std::string& name) const;
  size_t getBoneCount() const { return m_bones.size(); }
  // By the data's bone order (parents first); null out of range.
  Bone* boneAt(int index) const;

  // The union of the shown bone displays in the current pose, in the
  // armature's space (the placeholder: 100 x 100 centred); its size is the
  // content size.
  const Rect& getBoundingBoxInArmature() const { return m_box; }
  // The same box in the parent's space.
  Rect boundingBox() const;

  // The anchor is kept at zero: the armature's origin is its position.
  void setAnchorPoint(const Point& anchor) override;

  GLProgram* getShaderProgram() const { return m_program; }
  void updateDisplayedColor(const Color3B& parentColor) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;

  // --- for the animation
  const ArmatureData* getArmatureData() const { return m_data.get(); }
  void currentPoses(std::vector<BonePose>& out) const;

 private:
  void buildBones();
  // One line per armature name listing the display frames the cache lacks.
  void reportMissingFrames() const;
  // Poses every bone from the animation and refreshes the box.
  void pose();
  void updateBox();

  std::string m_name;
  ArmatureDataPtr m_data;
  bool m_placeholder = false;
  Bone* m_parentBone = nullptr;
  std::vector<std::unique_ptr<Bone>> m_bones;
  std::vector<BonePose> m_restPoses;
  std::vector<BonePose> m_poses;  // scratch of pose()
  std::vector<size_t> m_drawOrder;
  std::unique_ptr<ArmatureAnimation> m_animation;
  GLProgram* m_program = nullptr;
  Rect m_box;
  mutable std::set<std::string> m_missingBonesLogged;
};

}  // namespace engine
