/*
 * Simulates and draws a pool of short-lived particles driven by one config. Initialising copies
 * the config, derives the emission rate, takes a reference on a texture and restarts the system.
 * Each update then ages and moves the living particles, emits new ones, and last advances the
 * system's own clock, which ends emission when the duration is over. Drawing only reads the pool
 * and makes one quad per particle. The system is finished once emission has stopped and the pool
 * is empty, and it can then remove itself from its parent.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180;
// Times that are whole frames in the file (a life of 0.5 s, a duration of 1 s)
// end on that frame, whatever the rounding of the summed frame times.
constexpr float kTimeSlack = 1e-4f;

// Gives base plus or minus up to variance: 90 with variance 10 lands between 80 and 100. The
// engine's shared random stream supplies the number, so adding or dropping a call shifts the
// values that later callers get.
float vary(float base, float variance) { return base + variance * engineRandom().nextMinus1To1(); }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

Color4F varyColor(const Color4F& base, const Color4F& variance) {
  return Color4F(clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
                 clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a)));
}

// Keeps the final slash so a file name can be appended directly: "fx/fire.plist" gives "fx/", and
// a bare name gives "".
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Shared by both factories: a failed initialisation drops the new object's reference, and a
// successful one hands it to the autorelease pool, so a caller that keeps the system must retain
// it or add it to a parent.
template <class F>
ParticleSystem* createWith(F&& initialise) {
  ParticleSystem* system = new (std::nothrow) ParticleSystem();
  if (system == nullptr) return nullptr;
  if (!initialise(system)) {
    system->release();
    return nullptr;
  }
  system->autorelease();
  return system;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plist) {
  return createWith([&](ParticleSystem* s) { return s->initWithFile(plist); });
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
  return createWith([&](ParticleSystem* s) { return s->initWithConfig(config); });
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
  if (m_texture) m_texture->release();
}

// Returns true even when the file is missing or unreadable, so create() still hands back a usable
// node; that node is merely inert.
bool ParticleSystem::initWithFile(const std::string& plist) {
  FileUtils* files = FileUtils::getInstance();
  FileData data = files->isFileExist(plist) ? files->getFileData(plist) : FileData::missing();
  ParticleConfig config;
  if (data.isMissing()) {
    ENGINE_LOG_ERROR("particle file '%s' is missing; the system stays inert", plist.c_str());
  } else if (ParticleConfig::parse(data.toString(), plist, config)) {
    // The picture: beside the file, else a package path.
    if (!config.texture.empty() && !FileUtils::isAbsolutePath(config.texture)) {
      // For "fx/fire.plist" naming "spark.png", "fx/spark.png" is tried first. If it does not
      // exist, the name stays as written for the texture cache to resolve.
      std::string beside = folderOf(plist) + config.texture;
      if (FileUtils::getInstance()->isFileExist(beside)) config.texture = beside;
    }
    if (config.texture.empty())
      ENGINE_LOG_WARNING("particle file '%s' names no picture; using the placeholder picture", plist.c_str());
    return initWithConfig(config);
  }
  // The config still holds its defaults here, as a failed parse writes nothing. Initialising with
  // it gives the inert system a texture and consistent state, so its setters and getters work.
  initWithConfig(config);
  m_inert = true;
  return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
  m_config = config;
  if (m_config.totalParticles < 0) m_config.totalParticles = 0;
  // A negative rate means the pool is spread over one life: 100 particles with a life of 2 s give
  // 50 a second. This is worked out once, so later changes to life or total leave the rate alone.
  m_emissionRate = m_config.emissionRate >= 0
                       ? m_config.emissionRate
                       : (m_config.life > 0 ? float(m_config.totalParticles) / m_config.life : 0);
  Texture* texture =
      m_config.texture.empty() ? nullptr : TextureCache::getInstance()->addImage(m_config.texture);
  if (texture == nullptr) texture = TextureCache::getInstance()->getPlaceholderTexture();
  // The new texture is retained before the old one is released, so initialising again with the
  // same picture cannot free it in between.
  if (texture) texture->retain();
  if (m_texture) m_texture->release();
  m_texture = texture;
  m_particles.reserve(size_t(m_config.totalParticles));
  resetSystem();
  return true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::setTotalParticles(int count) {
  m_config.totalParticles = count < 0 ? 0 : count;
  // Lowering the count drops particles from the end of the pool at once, which is not strictly the
  // newest, because removal in update() reorders the pool.
  if (int(m_particles.size()) > m_config.totalParticles) m_particles.resize(size_t(m_config.totalParticles));
}

// Leaves the living particles in place; update() keeps ageing them until the pool is empty.
void ParticleSystem::stopSystem() {
  m_active = false;
  m_elapsed = m_config.duration;
  m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
  m_active = true;
  m_elapsed = 0;
  m_emitCounter = 0;
  m_particles.clear();
}

bool ParticleSystem::isFinished() const {
  // An endless system is never finished, even after stopSystem() and with an empty pool, so
  // auto-remove does not act on it.
  return !m_inert && !m_active && m_config.duration != -1 && m_particles.empty();
}

void ParticleSystem::update(float dt) {
  if (m_inert) return;
  // The living particles first, so one emitted now starts at its full life.
  for (size_t i = 0; i < m_particles.size();) {
    Particle& p = m_particles[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= kTimeSlack) {
      // The last particle fills the gap and `i` stays put, so the moved one is still updated in
      // this pass. Removal is cheap but does not keep the order.
      p = m_particles.back();
      m_particles.pop_back();
      continue;
    }
    Point radial;
    float length = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y);
    // A particle exactly on its origin has no outward direction; both vectors stay zero there and
    // only gravity accelerates it.
    if (length > 0) radial = Point(p.position.x / length, p.position.y / length);
    // The outward direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
    Point tangential(-radial.y, radial.x);
    p.velocity.x += (radial.x * p.radialAccel + tangential.x * p.tangentialAccel + m_config.gravity.x) * dt;
    p.velocity.y += (radial.y * p.radialAccel + tangential.y * p.tangentialAccel + m_config.gravity.y) * dt;
    // Uses the velocity just changed above; swapping the two steps would alter every path
    // slightly.
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
    p.color = Color4F(p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                      p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt);
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    ++i;
  }
  if (m_active && m_emissionRate > 0) {
    // Carries fractions between frames: at 50 a second and 60 frames a second each frame adds
    // 0.83, so the first emits none and the second reaches 1.67, emits one and keeps 0.67.
    m_emitCounter += dt * m_emissionRate;
    while (m_emitCounter >= 1 - kTimeSlack && int(m_particles.size()) < m_config.totalParticles) {
      emit();
      // Counted even when emit() adds nothing because the life came out as 0; otherwise this loop
      // would not end.
      m_emitCounter -= 1;
    }
    if (m_emitCounter > 1) m_emitCounter = 1;  // a full pool does not bank particles
  }
  if (m_active) {
    m_elapsed += dt;
    // Tested after emission, so the frame that reaches the duration still emits its share.
    if (m_config.duration != -1 && m_elapsed >= m_config.duration - kTimeSlack) stopSystem();
  }
  if (m_autoRemove && isFinished() && !m_removalScheduled) {
    // After this update has returned, never inside it.
    m_removalScheduled = true;
    scheduleOnce(&ParticleSystem::removeWhenFinished, 0);
  }
}

void ParticleSystem::removeWhenFinished(float) {
  m_removalScheduled = false;
  // Checked again because resetSystem() or a setter may have run since scheduling. Removal may
  // destroy this object, so nothing may follow it.
  if (isFinished() && m_autoRemove) removeFromParentAndCleanup(true);
}

void ParticleSystem::emit() {
  const ParticleConfig& c = m_config;
  Particle p;
  p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVariance));
  // The rates below divide by the life, so a particle without one is dropped here.
  if (p.timeToLive <= 0) return;
  p.position = Point(vary(0, c.sourceVariance.x), vary(0, c.sourceVariance.y));
  if (c.positionType == PositionType::Free) p.origin = convertToWorldSpace(Point(0, 0));
  float angle = vary(c.angle, c.angleVariance) * kDegreesToRadians;
  float speed = vary(c.speed, c.speedVariance);
  p.velocity = Point(std::cos(angle) * speed, std::sin(angle) * speed);
  p.radialAccel = vary(c.radialAccel, c.radialAccelVariance);
  p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVariance);
  p.color = varyColor(c.startColor, c.startColorVariance);
  Color4F end = varyColor(c.endColor, c.endColorVariance);
  float life = p.timeToLive;
  // Change per second that reaches the end colour just as the life ends: alpha 1 to 0 over 2 s is
  // -0.5 a second.
  p.colorDelta = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                         (end.a - p.color.a) / life);
  p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
  float endSize = c.endSize < 0 ? p.size : std::max(0.0f, vary(c.endSize, c.endSizeVariance));
  p.sizeDelta = (endSize - p.size) / life;
  p.rotation = vary(c.startSpin, c.startSpinVariance);
  p.rotationDelta = (vary(c.endSpin, c.endSpinVariance) - p.rotation) / life;
  m_particles.push_back(p);
}

void ParticleSystem::draw() {
  if (m_particles.empty() || m_texture == nullptr) return;
  DrawState state;
  state.texture = m_texture->getName();
  state.blend = m_config.blendAdditive ? BlendMode::Additive : BlendMode::Normal;
  if (GLProgram* program = ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor)) {
    state.program = program->getProgram();
    state.uniforms = program->getUniformValues();
  }
  const bool free = m_config.positionType == PositionType::Free;
  AffineTransform worldToNode = free ? worldToNodeTransform() : AffineTransform();
  float displayed = getDisplayedOpacity();
  for (const Particle& p : m_particles) {
    Point center = p.position;
    if (free) {
      // The stored world origin is mapped back into node space on each draw, so a free particle
      // stays where it was emitted while the emitter moves on.
      Point origin = worldToNode.apply(p.origin);
      center = Point(origin.x + p.position.x, origin.y + p.position.y);
    }
    float half = p.size / 2;
    float rad = -p.rotation * kDegreesToRadians;  // clockwise positive
    // Folds the half size into the sine and cosine. At size 8 and rotation 90, cs is 0 and sn is
    // -4, so corner (1, 1) lands at (4, -4): top right turns clockwise to bottom right.
    float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
    Color4B color(uint8_t(clamp01(p.color.r) * 255), uint8_t(clamp01(p.color.g) * 255),
                  uint8_t(clamp01(p.color.b) * 255), uint8_t(clamp01(p.color.a) * displayed));
    Quad quad = Quad::fromRect(Rect(0, 0, 0, 0), color);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
      float x = corners[i][0], y = corners[i][1];
      quad.corners[i].x = center.x + x * cs - y * sn;
      quad.corners[i].y = center.y + x * sn + y * cs;
    }
    renderer().drawQuad(quad, state, this);
  }
}

}  // namespace engine
