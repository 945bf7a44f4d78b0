/*
 * Keeps texture frames grouped into animations, animations into entities, and entities in one
 * registry, each level looked up by name. Lookups return pointers into the maps, so they last only
 * while the entry does. A second entity can reuse the frames of a first one with another texture.
 */
#include "framework/EntityInfo.h"

#include "engine/base/Log.h"

namespace Corvale {

bool RectTexCoordInfo::operator==(const RectTexCoordInfo& o) const {
  for (int i = 0; i < 4; ++i) {
    // The floats are compared exactly, so coordinates computed in two ways can differ here while
    // looking the same.
    if (corners[i].u != o.corners[i].u || corners[i].v != o.corners[i].v) return false;
  }
  return true;
}

RectTexCoordInfo makeFromRect(float a, float b, float c, float d) {
  RectTexCoordInfo r;
  r.corners[0] = {a, b};
  r.corners[1] = {c, b};
  r.corners[2] = {a, d};
  r.corners[3] = {c, d};
  return r;
}

bool AnimationInfo::operator==(const AnimationInfo& o) const {
  return frames == o.frames && texture == o.texture && textureWidth == o.textureWidth &&
         textureHeight == o.textureHeight;
}

void EntityInfo::addAnimationInfo(const std::string& name, const AnimationInfo& animation) {
  m_animations.emplace(name, animation);
}

const AnimationInfo* EntityInfo::getAnimationInfoByName(const std::string& name) const {
  auto it = m_animations.find(name);
  return it == m_animations.end() ? nullptr : &it->second;
}

engine::Size EntityInfo::getAnimationFrameSizeByName(const std::string& name) const {
  const AnimationInfo* animation = getAnimationInfoByName(name);
  if (animation == nullptr || animation->frames.empty()) {
    ENGINE_LOG_WARNING("entity: no frame of animation '%s'; its size is zero", name.c_str());
    return engine::Size();
  }
  const RectTexCoordInfo& first = animation->frames.front();
  // Corners 0 and 1 differ in u, corners 0 and 2 in v: makeFromRect(0.25, 0.5, 0.75, 1) gives 0.5
  // by 0.5.
  return engine::Size(first.corners[1].u - first.corners[0].u, first.corners[2].v - first.corners[0].v);
}

void EntityInfo::setFromExistInfo(const EntityInfo* other, const std::string& texture) {
  if (other == nullptr) return;
  // Editing a full copy leaves the other entity untouched and also works when other is this
  // entity. The old animations here are dropped, and the copies keep the source's texture size.
  Animations copies = other->m_animations;
  for (auto& entry : copies) entry.second.texture = texture;
  m_animations = std::move(copies);
}

EntityInfoManager* EntityInfoManager::create() {
  if (EntityInfoManager* existing = getSingletonPtr()) return existing;
  return new EntityInfoManager();
}

void EntityInfoManager::destroy() { delete getSingletonPtr(); }

void EntityInfoManager::addEntityInfo(const std::string& name, const EntityInfo& entity) {
  // Assignment keeps the address of an existing entry, so entity pointers handed out earlier see
  // the new content; pointers to its animations must be fetched again.
  m_entities[name] = entity;
}

EntityInfo* EntityInfoManager::getEntityInfoByName(const std::string& name) {
  auto it = m_entities.find(name);
  return it == m_entities.end() ? nullptr : &it->second;
}

const EntityInfo* EntityInfoManager::getEntityInfoByName(const std::string& name) const {
  auto it = m_entities.find(name);
  return it == m_entities.end() ? nullptr : &it->second;
}

}  // namespace Corvale
