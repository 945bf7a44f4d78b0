#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace Corvale {

// Stand-in for the reward icon until the reward panels land: the picture with
// its caption under it.
class RewardIconSprite : public engine::Node {
 public:
  // Null when the node cannot be made.
  static RewardIconSprite* create(const std::string& file, const std::string& caption, float scale);
  bool init(const std::string& file, const std::string& caption, float scale);

  const std::string& getFile() const { return m_file; }
  const std::string& getCaption() const { return m_caption; }

 private:
  std::string m_file;
  std::string m_caption;
};

}  // namespace Corvale
