#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

// A node with one texture for its sprite children. It draws like a plain
// node; the renderer merges the children's quads into one draw because they
// share the texture. A sprite child of another texture is logged (it draws,
// in a draw of its own).
class SpriteBatchNode : public Node {
 public:
  // The file's texture through the cache, or the placeholder.
  static SpriteBatchNode* create(const std::string& file);
  static SpriteBatchNode* createWithTexture(Texture* texture);

  bool init(Texture* texture);
  ~SpriteBatchNode() override;

  Texture* getTexture() const { return m_texture; }

  using Node::addChild;
  void addChild(Node* child, int z, int tag) override;

 private:
  Texture* m_texture = nullptr;
};

}  // namespace engine
