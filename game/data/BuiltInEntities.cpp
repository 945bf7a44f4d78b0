/*
 * Builds entities in code and stores them by name in EntityInfoManager. Each animation is a
 * texture path plus frame rectangles in fractions of that texture, so no pixel sizes are needed.
 * addEntity drives it all through three lambdas that refill one EntityInfo, and its twins look
 * their sources up by name in the same registry.
 */
#include "game/data/BuiltInEntities.h"

#include "engine/base/Assert.h"
#include "engine/base/Format.h"

namespace {

using Corvale::EntityInfo;
using Corvale::EntityInfoManager;
using engine::formatString;

const char* const kStatic = "Static";
// The theme numbers of the per-theme entities; 0 is none.
const int kThemes[] = {-2, -1, 1, 2, 3, 4, 5, 6, 7, 8};
// The picture variant whose twins are made.
const int kTwinVariant = 1;
// The picture entities P1 to P20 of the atlas catalogue.
const int kPictureEntities = 20;

}  // namespace

Corvale::AnimationInfo createAnimationInfo(const std::string& texture, int frames) {
  // Zero frames would divide by zero below.
  ENGINE_ASSERT(frames > 0);
  Corvale::AnimationInfo animation;
  animation.texture = texture;
  const float w = 1.0f / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    // With 4 frames w is 0.25, so frame 2 (counting from 0) spans 0.5 to 0.75 of the width.
    const float left = static_cast<float>(i) * w;
    animation.frames.push_back(Corvale::makeFromRect(left, 0, left + w, 1));
  }
  return animation;
}

void addStaticEntity(const std::string& name, const std::string& texture) {
  EntityInfo entity;
  entity.addAnimationInfo(kStatic, createAnimationInfo(texture, 1));
  EntityInfoManager::getSingleton().addEntityInfo(name, entity);
}

void addStaticEntity(const std::string& texture) { addStaticEntity(texture, texture); }

void addEntity() {
  EntityInfoManager& registry = EntityInfoManager::getSingleton();
  EntityInfo entity;
  auto animated = [&](const std::string& name, const std::string& texture, int frames) {
    // The lambdas share this one object, so each clears it first; otherwise animations of the
    // entity before could carry over, such as a player's Walk.
    entity.clear();
    entity.addAnimationInfo(kStatic, createAnimationInfo(texture, frames));
    registry.addEntityInfo(name, entity);
  };
  auto player = [&](const std::string& name, const std::string& walk, const std::string& idle) {
    entity.clear();
    entity.addAnimationInfo("Walk", createAnimationInfo(walk, 4));
    entity.addAnimationInfo("Idle", createAnimationInfo(idle, 7));
    registry.addEntityInfo(name, entity);
  };
  // A missing source leaves its twin registered empty.
  auto twin = [&](const std::string& name, const std::string& source, const std::string& texture) {
    entity.clear();
    entity.setFromExistInfo(registry.getEntityInfoByName(source), texture);
    registry.addEntityInfo(name, entity);
  };

  animated("Star", "UI/star.png", 2);
  animated("Counter", "UI/counter.png", 3);
  player("StartPlayer", "start/char_move.png", "start/char_idle.png");
  player("StartPlayerChristmas", "start/christmas/char_move.png", "start/christmas/char_idle.png");
  for (int i : kThemes) {
    // The sign goes into the names too: theme -2 registers Block-2 from level/game/block-2.png.
    animated(formatString("Block%d", i), formatString("level/game/block%d.png", i), 2);
    addStaticEntity(formatString("GameBG%d", i), formatString("level/game/bg%d_alpha.png", i));
    addStaticEntity(formatString("level/start/%d.jpg", i));
    addStaticEntity(formatString("Shit_Effect_%d", i), formatString("effect/shit%d.png", i));
  }
  const int t = kTwinVariant;
  // P1 stands outside the loop because its file name follows another pattern: P1_1 uses
  // tex/s_1.png.
  twin(formatString("P1_%d", t), "P1", formatString("tex/s_%d.png", t));
  // The file number is one below the entity number: j = 1 makes P2_1 from P2 on tex/1_1.png, and j
  // = 19 ends with P20_1.
  for (int j = 1; j < kPictureEntities; ++j)
    twin(formatString("P%d_%d", j + 1, t), formatString("P%d", j + 1), formatString("tex/%d_%d.png", j, t));
}
