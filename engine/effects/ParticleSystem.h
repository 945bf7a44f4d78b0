#pragma once

#include <string>
#include <vector>

#include "engine/effects/ParticleConfig.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// Particles from a property list of the project's own (particle-format.md),
// each drawn as a quad of the system's picture (colour, size and spin per
// particle). It emits from creation and updates itself every frame while it
// is in the running scene; randomness comes from the engine's stream.
//
// A missing or unreadable file gives an inert system: one log line, nothing
// emitted, never finished; its setters still work.
class ParticleSystem : public Node {
 public:
  using PositionType = ParticleConfig::PositionType;

  static ParticleSystem* create(const std::string& plist);
  static ParticleSystem* createWithConfig(const ParticleConfig& config);

  ParticleSystem();
  ~ParticleSystem() override;

  bool initWithFile(const std::string& plist);
  bool initWithConfig(const ParticleConfig& config);

  void onEnter() override;
  void update(float dt) override;
  void draw() override;

  void setBlendAdditive(bool on) { m_config.blendAdditive = on; }
  bool isBlendAdditive() const { return m_config.blendAdditive; }
  // With it on, a finished system removes itself from its parent after its update.
  void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
  bool isAutoRemoveOnFinish() const { return m_autoRemove; }
  // Seconds; -1 endless.
  void setDuration(float seconds) { m_config.duration = seconds; }
  float getDuration() const { return m_config.duration; }
  // Negative counts as 0; particles beyond the new count go.
  void setTotalParticles(int count);
  int getTotalParticles() const { return m_config.totalParticles; }
  void setLife(float seconds) { m_config.life = seconds < 0 ? 0 : seconds; }
  float getLife() const { return m_config.life; }
  // Particles a second.
  void setEmissionRate(float rate) { m_emissionRate = rate < 0 ? 0 : rate; }
  float getEmissionRate() const { return m_emissionRate; }
  void setPositionType(PositionType type) { m_config.positionType = type; }
  PositionType getPositionType() const { return m_config.positionType; }
  const ParticleConfig& getConfig() const { return m_config; }
  Texture* getTexture() const { return m_texture; }

  // Stops emitting; living particles run out.
  void stopSystem();
  // Emits again from time 0, without the living particles.
  void resetSystem();
  bool isActive() const { return m_active; }
  int getParticleCount() const { return int(m_particles.size()); }
  bool isInert() const { return m_inert; }
  // A non-endless duration has run out and no particle is left.
  bool isFinished() const;

 private:
  struct Particle {
    Point position;  // relative to `origin`
    Point origin;    // free: the emitter's world position at emission; grouped: (0, 0)
    Point velocity;
    float radialAccel = 0, tangentialAccel = 0;
    Color4F color, colorDelta;
    float size = 0, sizeDelta = 0;
    float rotation = 0, rotationDelta = 0;
    float timeToLive = 0;
  };

  void emit();
  void removeWhenFinished(float dt);

  ParticleConfig m_config;
  bool m_inert = false;
  float m_emissionRate = 0;
  bool m_active = true;
  bool m_autoRemove = false;
  bool m_removalScheduled = false;
  float m_elapsed = 0;
  float m_emitCounter = 0;
  std::vector<Particle> m_particles;
  std::vector<Quad> m_quads;  // scratch of draw()
  Texture* m_texture = nullptr;
};

}  // namespace engine
