/*
 * Builds a node from a picture and a caption 50 units below it, then scales both together through
 * the node.
 */
#include "game/panels/RewardIconSprite.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprite/Sprite.h"

namespace Corvale {

RewardIconSprite* RewardIconSprite::create(const std::string& file, const std::string& caption, float scale) {
  return engine::createRef<RewardIconSprite>(file, caption, scale);
}

bool RewardIconSprite::init(const std::string& file, const std::string& caption, float scale) {
  if (!engine::Node::init()) return false;
  m_file = file;
  m_caption = caption;
  engine::Sprite* picture = engine::Sprite::create(file);
  // When the picture cannot be made the node still succeeds and shows the caption alone.
  if (picture != nullptr) addChild(picture);
  engine::LabelTTF* label = engine::LabelTTF::create(caption, "fzmmt", 18);
  label->setPosition(0, -50);
  addChild(label);
  setScale(scale);
  return true;
}

}  // namespace Corvale
