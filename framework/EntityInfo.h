#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "framework/PimSingleton.h"

namespace Corvale {

// The texture coordinates of one frame; v runs upward (a frame at the top of
// the atlas picture has v near 1).
struct RectTexCoordInfo {
  struct Corner {
    float u = 0, v = 0;
  };
  // 0 (left u, lower v), 1 (right u, lower v), 2 (left u, upper v), 3 (right u, upper v).
  Corner corners[4];

  bool operator==(const RectTexCoordInfo& o) const;
  bool operator!=(const RectTexCoordInfo& o) const { return !(*this == o); }
};

// The corners (a, b), (c, b), (a, d), (c, d).
RectTexCoordInfo makeFromRect(float a, float b, float c, float d);

// A texture file and the frames on it, in play order. The size is the atlas's
// in pixels, 0 while unset.
struct AnimationInfo {
  std::vector<RectTexCoordInfo> frames;
  std::string texture;
  int textureWidth = 0;
  int textureHeight = 0;

  bool operator==(const AnimationInfo& o) const;
  bool operator!=(const AnimationInfo& o) const { return !(*this == o); }
};

// A named set of animations; copied by value.
class EntityInfo {
 public:
  using Animations = std::map<std::string, AnimationInfo>;

  // Stores a copy; a name already present keeps its old animation.
  void addAnimationInfo(const std::string& name, const AnimationInfo& animation);
  // Null for an unknown name.
  const AnimationInfo* getAnimationInfoByName(const std::string& name) const;
  // The first frame's extent in texture coordinates. A zero size, logged, for
  // an unknown name or an animation without frames: callers read it as "no
  // such picture".
  engine::Size getAnimationFrameSizeByName(const std::string& name) const;
  // The other's animations on another atlas: copies of all of them with the
  // texture replaced. Nothing for a null other.
  void setFromExistInfo(const EntityInfo* other, const std::string& texture);
  void clear() { m_animations.clear(); }

  const Animations& getAnimations() const { return m_animations; }
  bool operator==(const EntityInfo& o) const { return m_animations == o.m_animations; }
  bool operator!=(const EntityInfo& o) const { return !(*this == o); }

 private:
  Animations m_animations;
};

// The registry of entities by name. The data init makes it and never
// destroys it; the atlas loader and the built-in entities fill it.
class EntityInfoManager : public Singleton<EntityInfoManager> {
 public:
  using Entities = std::map<std::string, EntityInfo>;

  // The existing instance, else a new one.
  static EntityInfoManager* create();
  // For tests: the game keeps the registry until the process ends.
  static void destroy();

  // Registers a copy; an entity already under the name is overwritten.
  void addEntityInfo(const std::string& name, const EntityInfo& entity);
  // Null for an unknown name.
  EntityInfo* getEntityInfoByName(const std::string& name);
  const EntityInfo* getEntityInfoByName(const std::string& name) const;

  const Entities& getEntities() const { return m_entities; }

 private:
  EntityInfoManager() = default;
  ~EntityInfoManager() = default;

  Entities m_entities;
};

}  // namespace Corvale
