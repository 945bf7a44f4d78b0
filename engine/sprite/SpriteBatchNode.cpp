/*
 * Builds a node around one retained texture and checks that sprites added to it use the same one.
 * Both ways of creating it end in init, which refuses a null texture; creation from a file avoids
 * that by falling back to the cache's placeholder.
 */
#include "engine/sprite/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file) {
  TextureCache* cache = TextureCache::getInstance();
  Texture* texture = cache->addImage(file);
  return createWithTexture(texture ? texture : cache->getPlaceholderTexture());
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture) {
  return createRef<SpriteBatchNode>(texture);
}

bool SpriteBatchNode::init(Texture* texture) {
  if (texture == nullptr) {
    ENGINE_LOG_ERROR("SpriteBatchNode: no texture");
    return false;
  }
  // Retained only after the null check, so the destructor of a node whose init failed finds no
  // texture to release.
  texture->retain();
  m_texture = texture;
  return true;
}

SpriteBatchNode::~SpriteBatchNode() {
  if (m_texture) m_texture->release();
}

void SpriteBatchNode::addChild(Node* child, int z, int tag) {
  if (auto* sprite = dynamic_cast<Sprite*>(child)) {
    // The check only warns; the child is added below in either case, and nodes that are not
    // sprites skip it.
    if (sprite->getTexture() != m_texture)
      ENGINE_LOG_WARNING("SpriteBatchNode: a child sprite of another texture ('%s', not '%s')",
                         sprite->getTexture() ? sprite->getTexture()->getPath().c_str() : "",
                         m_texture->getPath().c_str());
  }
  Node::addChild(child, z, tag);
}

}  // namespace engine
