/*
 * Steps a target's scale through numbered stages: 0, 2 and 4 each act once, while 1 and 3 wait for
 * the stage clock to pass kStageLength.
 */
#include "ui/BoundenceAction.h"

#include "engine/scene/Node.h"

namespace {

constexpr float kStageLength = 0.1f;
constexpr float kSquash = 0.75f;

}  // namespace

BoundenceAction* BoundenceAction::create(float duration, float scale) {
  return engine::createRef<BoundenceAction>(duration, scale);
}

bool BoundenceAction::init(float duration, float scale) {
  m_scale = scale;
  return initWithDuration(duration);
}

void BoundenceAction::step(float dt) {
  m_elapsed += dt;
  m_stageTime += dt;
  if (m_stageTime > kStageLength) {
    ++m_stage;
    // Starts again from zero, dropping any surplus: with steps of 0.06 s a stage lasts 0.12 s.
    m_stageTime = 0;
  }
  if (m_target) {
    if (m_stage == 0) {
      m_target->setScale(kSquash * m_scale);
      m_stage = 1;
    } else if (m_stage == 2) {
      m_target->setScale(m_scale);
      m_stage = 3;
    } else if (m_stage == 4) {
      // This action too: the manager keeps it alive until the step returns.
      m_target->stopAllActions();
    }
  }
  update(fraction());
}

engine::Action* BoundenceAction::copyWithZone() { return create(m_duration, m_scale); }
