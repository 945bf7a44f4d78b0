/*
 * Keeps named animations alive in one shared instance, made on first use. Lookups hand out the
 * stored pointer without adding a reference, so a caller that needs an animation beyond its
 * removal must retain it.
 */
#include "engine/sprite/AnimationCache.h"

#include "engine/base/Log.h"
#include "engine/base/RefMap.h"
#include "engine/render/Renderer.h"
#include "engine/sprite/Animation.h"

namespace engine {
namespace {

AnimationCache* s_instance = nullptr;

}  // namespace

AnimationCache* AnimationCache::getInstance() {
  if (s_instance == nullptr) s_instance = new AnimationCache();
  return s_instance;
}

void AnimationCache::purgeSharedAnimationCache() {
  delete s_instance;
  // Cleared so that the next getInstance builds a new, empty cache instead of returning the
  // deleted one.
  s_instance = nullptr;
}

AnimationCache::AnimationCache() {
  Renderer::deviceChanged().connect(this, &AnimationCache::removeAllAnimations);
}

// The map holds raw pointers, so its own destruction would not release the references.
AnimationCache::~AnimationCache() { removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
  if (animation == nullptr) return;
  retainInto(m_animations, name, animation);
}

Animation* AnimationCache::animationByName(const std::string& name) const {
  auto it = m_animations.find(name);
  if (it == m_animations.end()) {
    ENGINE_LOG_ERROR("AnimationCache: no animation '%s'", name.c_str());
    return nullptr;
  }
  return it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
  auto it = m_animations.find(name);
  if (it == m_animations.end()) return;
  // Released before the erase, which invalidates the iterator.
  it->second->release();
  m_animations.erase(it);
}

void AnimationCache::removeAllAnimations() { releaseAll(m_animations); }

}  // namespace engine
