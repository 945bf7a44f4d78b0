#pragma once

#include <map>
#include <string>

#include "engine/base/Signal.h"

namespace engine {

class Animation;

// Animations by name, retained. The game's releaseCaches purges it. A change
// of the renderer's device drops every animation (their frames' textures
// belong to the old device).
class AnimationCache : public SignalReceiver {
 public:
  static AnimationCache* getInstance();
  // Drops every animation and the cache itself.
  static void purgeSharedAnimationCache();

  // Replaces an animation of the same name.
  void addAnimation(Animation* animation, const std::string& name);
  // Null, with one log line, for an unknown name.
  Animation* animationByName(const std::string& name) const;
  void removeAnimationByName(const std::string& name);
  void removeAllAnimations();
  size_t getAnimationCount() const { return m_animations.size(); }

 private:
  AnimationCache();
  ~AnimationCache() override;

  std::map<std::string, Animation*> m_animations;
};

}  // namespace engine
