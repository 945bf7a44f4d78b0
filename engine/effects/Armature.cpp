/*
 * Builds bones from registered data, poses them from the animation and draws them in z order.
 * init() creates the bones, points the animation at a first movement and then poses, because
 * posing needs both. Each update advances the time, poses the bones and delivers events last, so
 * listeners see bones that match the new time. m_bones and m_restPoses are filled together and
 * indexed by the data's bone order; m_drawOrder holds the same indexes, rearranged by draw().
 */
#include "engine/effects/Armature.h"

#include <algorithm>
#include <new>

#include "engine/base/Log.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Shaders.h"

namespace engine {
namespace {

const Rect kPlaceholderBox(-50, -50, 100, 100);

// Names already reported as having no data, so each is logged once.
std::set<std::string>& placeholderNamesLogged() {
  static std::set<std::string> names;
  return names;
}

// Names already reported as lacking frames, so each is logged once.
std::set<std::string>& missingFrameNamesLogged() {
  static std::set<std::string> names;
  return names;
}

// A failed init() drops the new object with release(), while success leaves it to autorelease(),
// so a caller that keeps the armature has to retain it.
Armature* createNamed(const std::string& name, Bone* parentBone) {
  Armature* armature = new (std::nothrow) Armature();
  if (armature == nullptr) return nullptr;
  if (!armature->init(name.c_str(), parentBone)) {
    armature->release();
    return nullptr;
  }
  armature->autorelease();
  return armature;
}

}  // namespace

Armature* Armature::create() { return createRef<Armature>(); }

Armature* Armature::create(const std::string& name) { return createNamed(name, nullptr); }

Armature* Armature::create(const std::string& name, Bone* parentBone) {
  return createNamed(name, parentBone);
}

Armature::Armature() : m_animation(std::make_unique<ArmatureAnimation>(this)) {}

Armature::~Armature() {
  if (m_program) m_program->release();
}

bool Armature::init() { return init(nullptr); }

bool Armature::init(const char* name, Bone* parentBone) {
  m_parentBone = parentBone;
  return init(name);
}

bool Armature::init(const char* name) {
  m_name = name ? name : "";
  m_bones.clear();
  m_data = nullptr;
  m_placeholder = false;
  // Node's version is named because this class overrides setAnchorPoint() to ignore its argument.
  Node::setAnchorPoint(Point(0, 0));
  if (!m_name.empty()) {
    m_data = ArmatureDataManager::getInstance()->getArmatureData(m_name);
    if (!m_data) {
      m_placeholder = true;
      if (placeholderNamesLogged().insert(m_name).second)
        ENGINE_LOG_WARNING("armature '%s' has no data; using a timed placeholder", m_name.c_str());
    }
  }
  if (GLProgram* program = ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor)) {
    // Retaining before releasing matters when a repeated init() gets the same program back: its
    // count never dips in between.
    program->retain();
    if (m_program) m_program->release();
    m_program = program;
  }
  // Comes after the program is stored, since each bone's display takes it while being built.
  buildBones();
  // Needs the new m_data: it replaces the animation's movement pointer, which may still point into
  // the data dropped above, and pose() reads through it next.
  m_animation->showFirstFrame();
  pose();
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  scheduleUpdate();
  return true;
}

void Armature::buildBones() {
  m_restPoses.clear();
  m_drawOrder.clear();
  if (!m_data) return;
  for (size_t i = 0; i < m_data->bones.size(); ++i) {
    int parent = m_data->parents[i];
    // Parents must precede their children, as m_bones grows during this loop. With parents -1, 0,
    // 1, bone 2 finds bone 1 already made.
    Bone* parentBone = parent >= 0 ? m_bones[size_t(parent)].get() : nullptr;
    m_bones.push_back(std::make_unique<Bone>(this, m_data->bones[i], parentBone));
    if (m_program) m_bones.back()->getDisplay()->setShaderProgram(m_program);
    m_restPoses.push_back(m_data->bones[i].rest);
    m_drawOrder.push_back(i);
  }
  reportMissingFrames();
  // The new displays have missed any earlier cascade, so colour and opacity are pushed to them
  // again. Without a cascading parent, white and 255 serve as neutral values.
  updateDisplayedColor(getParent() && getParent()->isCascadeColorEnabled() ? getParent()->getDisplayedColor()
                                                                           : Color3B(255, 255, 255));
  updateDisplayedOpacity(
      getParent() && getParent()->isCascadeOpacityEnabled() ? getParent()->getDisplayedOpacity() : 255);
}

void Armature::reportMissingFrames() const {
  std::vector<std::string> missing;
  for (const auto& bone : m_bones) bone->appendMissingFrames(missing);
  // The emptiness test runs first, so a name is recorded only when frames are missing. An armature
  // built complete now does not silence a report for a later one of the same name.
  if (missing.empty() || !missingFrameNamesLogged().insert(m_name).second) return;
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "'" : ", '") + name + "'";
  ENGINE_LOG_WARNING("armature '%s' lacks the frames %s; their bones draw nothing (frame lists not loaded?)",
                     m_name.c_str(), names.c_str());
}

void Armature::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void Armature::update(float dt) {
  // A handler run by deliverEvents() may release the last outside reference; the guard keeps the
  // armature alive until this method returns.
  RefGuard guard(this);
  m_animation->advance(dt);
  pose();
  m_animation->deliverEvents();
}

void Armature::pose() {
  if (m_bones.empty()) {
    updateBox();
    return;
  }
  // Sizes m_poses to the number of rest poses, which buildBones() keeps equal to the number of
  // bones, so the indexing below stays in range.
  m_animation->computePoses(m_restPoses, m_poses);
  for (size_t i = 0; i < m_bones.size(); ++i) m_bones[i]->setPose(m_poses[i]);
  updateBox();
}

void Armature::currentPoses(std::vector<BonePose>& out) const {
  out.clear();
  for (const auto& bone : m_bones) out.push_back(bone->getPose());
}

void Armature::updateBox() {
  if (m_placeholder || m_bones.empty()) {
    m_box = m_placeholder ? kPlaceholderBox : Rect();
  } else {
    bool any = false;
    Rect box;
    for (const auto& bone : m_bones) {
      if (!bone->isShowing()) continue;
      Rect r = bone->getDisplay()->boundsOnBone(bone->nodeToArmatureTransform());
      // The first shown bone replaces the default rectangle instead of being merged with it. Bones
      // spanning x 10 to 20 and 30 to 40 give 10 to 40, not a box stretched back to 0.
      box = any ? box.unionWithRect(r) : r;
      any = true;
    }
    m_box = box;
  }
  // This runs at each pose, so the content size is written only when it differs.
  if (!(getContentSize() == m_box.size)) Node::setContentSize(m_box.size);
}

Rect Armature::boundingBox() const { return nodeToParentTransform().apply(m_box); }

void Armature::setAnchorPoint(const Point&) {}

Bone* Armature::getBone(const std::string& name) const {
  for (const auto& bone : m_bones) {
    if (bone->getName() == name) return bone.get();
  }
  if (m_missingBonesLogged.insert(name).second)
    ENGINE_LOG_WARNING("armature '%s' has no bone '%s'", m_name.c_str(), name.c_str());
  return nullptr;
}

Bone* Armature::boneAt(int index) const {
  return index >= 0 && index < int(m_bones.size()) ? m_bones[size_t(index)].get() : nullptr;
}

void Armature::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  // Node has just computed this armature's displayed colour, which the bone displays now take as
  // their parent colour.
  for (const auto& bone : m_bones) bone->getDisplay()->updateDisplayedColor(getDisplayedColor());
}

void Armature::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  for (const auto& bone : m_bones) bone->getDisplay()->updateDisplayedOpacity(getDisplayedOpacity());
}

void Armature::draw() {
  // Bone z order, then bone order. The order rarely changes, so an insertion
  // sort is near one pass (and allocates nothing).
  auto before = [this](size_t a, size_t b) {
    int za = m_bones[a]->getZOrder(), zb = m_bones[b]->getZOrder();
    // Equal z falls back to the bone index, so ties keep a fixed order from frame to frame.
    return za != zb ? za < zb : a < b;
  };
  for (size_t i = 1; i < m_drawOrder.size(); ++i) {
    // Shifts later entries up until this bone's place is free. With z values 0, 2, 1 the order 0,
    // 1, 2 becomes 0, 2, 1. The result is kept as the next frame's starting order.
    size_t bone = m_drawOrder[i];
    size_t j = i;
    for (; j > 0 && before(bone, m_drawOrder[j - 1]); --j) m_drawOrder[j] = m_drawOrder[j - 1];
    m_drawOrder[j] = bone;
  }
  for (size_t i : m_drawOrder) {
    Bone& bone = *m_bones[i];
    if (!bone.isShowing()) continue;
    Color4B color = bone.drawColor();
    if (color.a == 0) continue;
    bone.getDisplay()->drawOnBone(bone.nodeToArmatureTransform(), color);
  }
}

}  // namespace engine
