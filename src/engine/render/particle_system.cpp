// CPU simulation of ParticleSystem: cycles, emission by rate and bursts, shapes, ageing.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/particle_simulation_system.h"

namespace engine {
namespace {

// Times within this of a cycle's end or a burst count as reached, so that steps of 0.02 s land
// on whole seconds despite rounding.
constexpr double kTimeEpsilon = 1e-7;
// Ages are summed in floats; a particle this close to its lifetime has lived it.
constexpr float kAgeEpsilon = 1e-4f;

// Picks a direction evenly over the unit sphere: slices of equal height have equal area, so z can
// be drawn uniformly. The ring radius then keeps the length at 1, for example z = 0.6 gives 0.8.
Vec3 RandomDirection(ParticleRandom& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, 2.0f * math::kPi);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

}  // namespace

Color ParticleGradient::Evaluate(float time) const {
  if (keys.empty()) return Color::White();
  if (time <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& from = keys[i - 1];
    const Key& to = keys[i];
    // The first key at or after `time` ends the segment, which relies on keys in ascending order
    // of time. With keys at 0 and 0.5, time 0.25 blends them half and half.
    if (time > to.time) continue;
    const float span = to.time - from.time;
    return span > 0.0f ? math::Lerp(from.color, to.color, (time - from.time) / span) : to.color;
  }
  return keys.back().color;
}

void ParticleSystem::Play() {
  if (system_ == nullptr) {
    system_ = world().GetSystem<ParticleSimulationSystem>();
    if (system_ != nullptr && IsActiveAndEnabled()) system_->Register(*this);
  }
  if (system_ == nullptr) {
    world().logOnce().Warning(
        "A ParticleSystem was played in a world without a ParticleSimulationSystem, so its particles never "
        "move; add one with world.AddSystem<engine::ParticleSimulationSystem>().");
  }
  // A call during emission changes nothing. A one-shot system that has finished emitting but still
  // has live particles passes this test and starts a new cycle, keeping those particles.
  if (playing_ && emitting_) return;
  reseedPending_ = true;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0;
  rateCarry_ = 0.0;
}

// Live particles stay and go on ageing, because Simulate calls Age before it looks at playing_.
void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
  if (settings.simulationSpace == ParticleSimulationSpace::World) return particle.position;
  return transform().TransformPoint(particle.position);
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
  const float fraction = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
  const Color tint = settings.colorOverLifetime.Evaluate(fraction);
  const Color& start = particle.color;
  return {start.r * tint.r, start.g * tint.g, start.b * tint.b, start.a * tint.a};
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(double seconds, const Vec3& gravity) {
  if (seconds <= 0.0) return;
  // Ageing comes before emission, so particles born in this call keep age zero and their starting
  // position until the next one.
  Age(static_cast<float>(seconds), gravity);
  if (!playing_) return;
  // The lower bound keeps the loop moving: with a zero duration, a looping system would take steps
  // of zero forever.
  const double duration = std::max(static_cast<double>(settings.duration), 1e-3);
  double remaining = seconds;
  while (emitting_ && remaining > kTimeEpsilon) {
    // Steps are cut at the end of the cycle. With a duration of 1, a looping system at 0.9 that
    // advances by 0.3 emits over 0.9 to 1.0 and then over 0.0 to 0.2.
    const double step = std::min(remaining, duration - cycleTime_);
    EmitOver(cycleTime_, cycleTime_ + step, step);
    cycleTime_ += step;
    remaining -= step;
    if (cycleTime_ < duration - kTimeEpsilon) continue;
    if (settings.looping) {
      // rateCarry_ is kept here, so a fraction of a particle still owed passes into the next
      // cycle.
      cycleTime_ = 0.0;
    } else {
      cycleTime_ = duration;
      emitting_ = false;
    }
  }
  // A one-shot system counts as playing until its last particle is gone.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  if (system_ == nullptr) system_ = world().GetSystem<ParticleSimulationSystem>();
  if (system_ != nullptr) system_->Register(*this);
  if (settings.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
  if (system_ != nullptr) system_->Unregister(*this);
}

void ParticleSystem::EmitOver(double from, double to, double seconds) {
  // Fractions carry over between steps: at 10 per second and steps of 0.04 s the carry runs 0.4,
  // 0.8, 1.2, so the third step emits one particle and keeps 0.2.
  rateCarry_ += std::max(static_cast<double>(settings.rateOverTime), 0.0) * seconds;
  const double whole = std::floor(rateCarry_ + kTimeEpsilon);
  // The epsilon above can round a carry just short of a whole number up, which would leave it
  // slightly negative.
  rateCarry_ = std::max(rateCarry_ - whole, 0.0);
  Emit(static_cast<int>(whole));
  for (const ParticleBurst& burst : settings.bursts) {
    for (int cycle = 0; cycle < burst.cycles; ++cycle) {
      const double at = burst.time + static_cast<double>(cycle) * burst.interval;
      // The window includes its start and excludes its end, both shifted by the same epsilon, so a
      // burst on the border of two steps fires once, in the later one. A burst timed at or after
      // the duration does not fire.
      if (at >= from - kTimeEpsilon && at < to - kTimeEpsilon) Emit(burst.count);
    }
  }
}

void ParticleSystem::EmitOne() {
  // Particles over the limit are dropped and not made up for later, since EmitOver has already
  // taken them off the carry.
  if (particleCount() >= settings.maxParticles) return;
  // Seeded at the first draw after Play, so a seed set right after Play (or OnEnable) still counts.
  if (reseedPending_) {
    random_.Seed(settings.randomSeed);
    reseedPending_ = false;
  }
  const ParticleShape& shape = settings.shape;
  Vec3 position(0.0f);
  Vec3 direction(0.0f, 0.0f, 1.0f);
  switch (shape.type) {
    case ParticleShapeType::Point:
      direction = RandomDirection(random_);
      break;
    case ParticleShapeType::Sphere:
      direction = RandomDirection(random_);
      // The cube root spreads particles evenly through the volume: half the radius encloses an
      // eighth of it, and a draw of 0.125 gives 0.5.
      position = direction * shape.radius * std::cbrt(random_.Value());
      break;
    case ParticleShapeType::Cone: {
      // The square root does the same for a disc, where half the radius covers a quarter of the
      // area.
      const float reach = std::sqrt(random_.Value());
      const float around = random_.Range(0.0f, 2.0f * math::kPi);
      position = Vec3(std::cos(around), std::sin(around), 0.0f) * (shape.radius * reach);
      // Particles further out on the disc tilt further, up to the cone's angle at its rim.
      const float tilt = shape.angle * math::kDegToRad * (shape.radius > 0.0f ? reach : random_.Value());
      direction = Vec3(std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt));
      break;
    }
    case ParticleShapeType::Box: {
      // One draw per statement: the order of constructor arguments is left to the compiler.
      const float x = random_.Value() - 0.5f;
      const float y = random_.Value() - 0.5f;
      const float z = random_.Value() - 0.5f;
      position = Vec3(x, y, z) * shape.boxSize;
      break;
    }
  }
  Particle particle;
  // The order of these draws is part of what a seed looks like; moving, adding or removing one
  // changes every later particle.
  particle.lifetime = settings.startLifetime.Draw(random_);
  particle.velocity = direction * settings.startSpeed.Draw(random_);
  particle.size = settings.startSize.Draw(random_);
  particle.color = settings.startColor.Draw(random_);
  particle.position = position;
  if (settings.simulationSpace == ParticleSimulationSpace::World) {
    // World-space particles are placed through the transform once, at birth, and don't follow the
    // object afterwards.
    particle.position = transform().TransformPoint(position);
    particle.velocity = transform().TransformDirection(particle.velocity);
  }
  if (particle.lifetime <= kAgeEpsilon) return;  // would die before it is seen
  particles_.push_back(particle);
}

void ParticleSystem::Age(float seconds, const Vec3& gravity) {
  std::erase_if(particles_, [&](Particle& particle) {
    particle.age += seconds;
    return particle.age >= particle.lifetime - kAgeEpsilon;
  });
  if (particles_.empty()) return;
  Vec3 pull = gravity * settings.gravityModifier;
  // Local particles store velocity in the object's frame, so world gravity is turned into that
  // frame to keep pulling the same way when the object is rotated.
  if (settings.simulationSpace == ParticleSimulationSpace::Local) pull = transform().InverseTransformDirection(pull);
  for (Particle& particle : particles_) {
    // Velocity is updated before position, so the new speed already counts in this step: from
    // rest, a pull of -10 over 0.1 s gives velocity -1 and a move of -0.1.
    particle.velocity += pull * seconds;
    particle.position += particle.velocity * seconds;
  }
}

}  // namespace engine
