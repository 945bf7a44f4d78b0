/*
 * Opens one guide talk at a time as a box on the caller's layer and steps it forward. addGuideTalk
 * closes the former talk, then looks up and attaches the new one; checkStoryFinish advances it,
 * and talkOver or destruction ends it through close.
 */
#include "game/data/GuideManager.h"

#include "engine/scene/Layer.h"
#include "game/data/LevelTalkInfoManager.h"
#include "game/data/TalkFrame.h"

namespace Corvale {

GuideManager* GuideManager::init() {
  if (GuideManager* existing = getSingletonPtr()) return existing;
  return new GuideManager();
}

void GuideManager::destroy() { delete getSingletonPtr(); }

GuideManager::~GuideManager() { close(false); }

void GuideManager::addStory(const Story& story) { m_stories.push_back(story); }

bool GuideManager::addGuideTalk(int big, int small, int stage, engine::Layer* layer) {
  close(true);
  m_big = big;
  m_small = small;
  m_stage = stage;
  const LevelTalkInfoManager* talks = LevelTalkInfoManager::getSingletonPtr();
  const LevelTalkInfo* talk = talks == nullptr ? nullptr : talks->getGuideTalkInfo(big, small, stage, false);
  if (talk == nullptr || layer == nullptr) return false;
  TalkFrame* box = TalkFrame::getLayer(talk, true);
  if (box == nullptr) return false;
  box->setTalkFrameDelegate(this);
  layer->addChild(box);
  box->retain();
  layer->retain();
  m_talkBox = box;
  m_hostLayer = layer;
  return true;
}

bool GuideManager::checkStoryFinish() {
  if (m_talkBox == nullptr || m_talkBox->isFinish()) return true;
  // This touch may end the talk and clear m_talkBox through talkOver; the answer is still false,
  // and the next call gives true.
  m_talkBox->onTouchDown(engine::Point(0, 0));
  return false;
}

void GuideManager::talkOver() { close(true); }

void GuideManager::close(bool deferred) {
  TalkFrame* box = m_talkBox;
  engine::Layer* host = m_hostLayer;
  // Both members are cleared before the box is removed, so a nested close finds nothing to release
  // twice.
  m_talkBox = nullptr;
  m_hostLayer = nullptr;
  if (box != nullptr) {
    box->removeFromParent();
    deferred ? static_cast<void>(box->autorelease()) : box->release();
  }
  if (host != nullptr) deferred ? static_cast<void>(host->autorelease()) : host->release();
}

}  // namespace Corvale
