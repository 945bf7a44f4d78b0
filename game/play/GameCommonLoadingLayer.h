#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace Corvale {

// The pieces of every loading screen: the full-screen background, the
// animated title, a random tip and the spinning loading mark. Scene changes
// outside a level pass level -1.
class GameCommonLoadingLayer {
 public:
  // The theme background of the big level, or the front page for a negative
  // level, stretched over the play field (the whole design for the front page).
  static engine::Sprite* createCommonLoading(int level);
  // The space background over the play field, for the online VS loading.
  static engine::Sprite* createMutiPlayLoading();
  // The title (not for level -1), a tip in the colour and the loading mark.
  static engine::Node* createCommonLoadingAnimation(int level, const engine::Color3B& colour);
  static void createLoadingTitle(const engine::Size& size, engine::Node* node);
  // The "Loading" plate with its spinner in the lower right corner of size.
  static void createAnimation(const engine::Size& size, engine::Node* node);
};

}  // namespace Corvale
