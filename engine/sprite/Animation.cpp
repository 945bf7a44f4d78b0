/*
 * Holds an ordered list of sprite frames with their timing. The ways of adding a frame end in
 * addSpriteFrame, which takes one reference per entry, and the destructor gives each back.
 */
#include "engine/sprite/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrame.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
  return createRef<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
  // Frames are appended to those already held. Null ones are left out and so shorten the duration:
  // five entries with one null at 0.1 s last 0.4 s per loop.
  for (SpriteFrame* frame : frames) addSpriteFrame(frame);
  m_delay = delayPerUnit;
  m_loops = loops;
  return true;
}

Animation::~Animation() {
  for (SpriteFrame* frame : m_frames) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) {
    ENGINE_LOG_WARNING("Animation: a null frame skipped");
    return;
  }
  frame->retain();
  m_frames.push_back(frame);
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
  Texture* texture = TextureCache::getInstance()->addImage(file);
  if (texture == nullptr) return;  // the cache logged it
  // The frame spans the whole picture, starting at its origin.
  addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Point(), texture->getContentSize())));
}

}  // namespace engine
