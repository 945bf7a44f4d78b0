#include "engine/actions/Repeat.h"

#include "engine/actions/ActionParts.h"

namespace engine {

namespace {

// Passes one step may run through, so a very short inner action under a long
// step cannot stall the frame.
constexpr int kMaxPassesPerStep = 1000;

}  // namespace

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) { return createRef<Repeat>(inner, times); }

bool Repeat::init(FiniteTimeAction* inner, unsigned times) {
  if (!holdInner(inner, m_inner, "Repeat")) return false;
  m_times = times;
  return initWithDuration(inner->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
  if (m_inner) m_inner->release();
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_pass = 0;
  m_innerRunning = m_times > 0;
  if (m_innerRunning) m_inner->startWithTarget(target);
}

void Repeat::update(float t) {
  if (m_target == nullptr || !m_innerRunning) return;
  const float d = m_inner->getDuration();
  // Position in passes: whole passes ended, and the fraction of the current one.
  float passes = t >= 1 || d <= 0 ? static_cast<float>(m_times) : t * static_cast<float>(m_times);
  while (m_innerRunning && passes >= static_cast<float>(m_pass + 1)) {
    m_inner->update(1);
    m_inner->stop();
    ++m_pass;
    m_innerRunning = m_pass < m_times;
    if (m_innerRunning) m_inner->startWithTarget(m_target);
  }
  if (m_innerRunning) m_inner->update(passes - static_cast<float>(m_pass));
}

void Repeat::stop() {
  if (m_innerRunning) {
    m_innerRunning = false;
    m_inner->stop();
  }
  ActionInterval::stop();
}

Action* Repeat::copyWithZone() {
  FiniteTimeAction* copy = copyInner(m_inner, "Repeat");
  return copy ? create(copy, m_times) : nullptr;
}

RepeatForever* RepeatForever::create(ActionInterval* inner) { return createRef<RepeatForever>(inner); }

bool RepeatForever::init(ActionInterval* inner) { return holdInner(inner, m_inner, "RepeatForever"); }

RepeatForever::~RepeatForever() {
  if (m_inner) m_inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  if (m_target == nullptr) return;
  m_inner->step(dt);
  for (int pass = 0; pass < kMaxPassesPerStep && m_inner->isDone(); ++pass) {
    const float excess = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    // A zero-length pass waits for the next frame, or it would loop here.
    if (m_inner->getDuration() <= 0) break;
    m_inner->step(0);  // the first tick of the new pass
    if (!(excess > 0)) break;
    m_inner->step(excess);
  }
}

void RepeatForever::stop() {
  m_inner->stop();
  Action::stop();
}

Action* RepeatForever::copyWithZone() {
  ActionInterval* copy = copyInner(m_inner, "RepeatForever");
  return copy ? create(copy) : nullptr;
}

}  // namespace engine
