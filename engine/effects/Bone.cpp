/*
 * Places and colours the one sprite that a bone shows. Setting a pose rebuilds the bone's
 * transform from the pose and the parent's transform, and swaps the sprite's frame when the
 * display index changes. Drawing and bounds then take that transform from outside, so the sprite's
 * own position plays no part.
 */
#include "engine/effects/Bone.h"

#include "engine/effects/Armature.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

void BoneDisplay::drawOnBone(const AffineTransform& toArmature, const Color4B& color) {
  const Rect& rect = getTextureRect();
  if (rect.size.width <= 0 || rect.size.height <= 0) return;
  Point anchor = getAnchorPointInPoints();
  // Puts the anchor on the bone's origin before the bone's transform: with anchor (10, 5), the
  // corner (10, 0) enters it as (0, -5).
  AffineTransform t = AffineTransform::concat(AffineTransform::translation(-anchor.x, -anchor.y), toArmature);
  Quad quad = getQuad();
  for (Vertex& v : quad.corners) {
    Point p = t.apply(Point(v.x, v.y));
    v.x = p.x;
    v.y = p.y;
    v.color = color;
  }
  renderer().drawQuad(quad, drawState(), this);
}

Rect BoneDisplay::boundsOnBone(const AffineTransform& toArmature) const {
  Point anchor = getAnchorPointInPoints();
  AffineTransform t = AffineTransform::concat(AffineTransform::translation(-anchor.x, -anchor.y), toArmature);
  return t.apply(Rect(Point(0, 0), getContentSize()));
}

Bone::Bone(Armature* armature, const BoneData& data, Bone* parent)
    : m_armature(armature), m_data(data), m_parent(parent), m_pose(data.rest) {
  m_display = BoneDisplay::create();
  m_display->retain();
  m_display->setDebugName(data.name.c_str());
  m_display->setBlendFunc(data.blend);
  for (const std::string& name : data.displays) {
    // A name the cache lacks draws nothing; the armature reports it.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name);
    if (frame) frame->retain();
    // A null is stored as well, so m_frames keeps the same indexes as data.displays.
    m_frames.push_back(frame);
  }
  // Must come after the display and frames exist, because it may set a frame on the display.
  setPose(data.rest);
}

Bone::~Bone() {
  for (SpriteFrame* frame : m_frames) {
    if (frame) frame->release();
  }
  m_display->release();
}

void Bone::appendMissingFrames(std::vector<std::string>& names) const {
  for (size_t i = 0; i < m_frames.size(); ++i) {
    if (m_frames[i] == nullptr) names.push_back(m_data.displays[i]);
  }
}

AffineTransform Bone::nodeToWorldTransform() const {
  return AffineTransform::concat(m_toArmature, m_armature->nodeToWorldTransform());
}

void Bone::setPose(const BonePose& pose) {
  m_pose = pose;
  AffineTransform local =
      AffineTransform::translation(pose.x, pose.y).rotate(pose.rotation).scale(pose.scaleX, pose.scaleY);
  // Reads the parent's finished transform, so a parent posed later would leave this bone one pose
  // behind.
  m_toArmature = m_parent ? AffineTransform::concat(local, m_parent->m_toArmature) : local;
  if (pose.displayIndex != m_shownIndex) showDisplay(pose.displayIndex);
}

void Bone::showDisplay(int index) {
  // Recorded even when there is nothing to show. The sprite then keeps its old frame, and
  // isShowing() uses this index to tell that the bone is empty.
  m_shownIndex = index;
  if (index < 0 || index >= int(m_frames.size()) || m_frames[size_t(index)] == nullptr) return;
  m_display->setDisplayFrame(m_frames[size_t(index)]);
}

bool Bone::isShowing() const {
  return m_shownIndex >= 0 && m_shownIndex < int(m_frames.size()) &&
         m_frames[size_t(m_shownIndex)] != nullptr && m_display->isVisible() &&
         m_display->getTexture() != nullptr;
}

Color4B Bone::drawColor() const {
  const Color3B& shown = m_display->getDisplayedColor();
  // Three shares of 255 multiplied: 128, 128 and 255 give 64. The largest product, 255 cubed, fits
  // in 32 bits.
  auto mix = [](unsigned a, unsigned b, unsigned c) { return uint8_t(a * b * c / (255u * 255u)); };
  unsigned alpha = unsigned(m_pose.opacity + 0.5f);
  return Color4B(mix(shown.r, m_pose.color.r, m_color.r), mix(shown.g, m_pose.color.g, m_color.g),
                 mix(shown.b, m_pose.color.b, m_color.b),
                 mix(m_display->getDisplayedOpacity(), alpha, m_opacity));
}

}  // namespace engine
