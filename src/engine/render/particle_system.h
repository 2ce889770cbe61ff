// ParticleSystem: a particle effect simulated on the CPU, so headless runs can count its particles.
//
// The world's ParticleSimulationSystem advances every enabled system on an active object once per
// frame by the frame's game time. In each advance, live particles age, move and fall first (a
// particle dies once its age reaches its lifetime); then new particles are emitted: rateOverTime
// per second while emitting, plus the bursts whose time the cycle passed. New particles start
// with age 0 at the emitter. Nothing is emitted beyond maxParticles live ones.
//
// Playing runs cycles of `duration` seconds; a looping system starts the next cycle (and its
// bursts) at once, a one-shot one stops emitting after the first. IsPlaying() is true from Play()
// until Stop(), or until a one-shot system's cycle is over and its last particle has died.
// Stop() ends emission and lets live particles finish; Clear() removes them at once.
// A particle is drawn in its start colour times colorOverLifetime at its age over its lifetime.
// Deactivating the object (or disabling the component) stops the system and clears it; with
// playOnAwake it plays again each time it is enabled.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/particle_random.h"

namespace engine {

class ParticleSimulationSystem;

// A value that is either constant (min == max) or drawn uniformly between min and max.
struct ParticleFloat {
  float min = 0.0f;
  float max = 0.0f;

  ParticleFloat() = default;
  ParticleFloat(float constant) : min(constant), max(constant) {}
  ParticleFloat(float low, float high) : min(low), max(high) {}
  float Draw(ParticleRandom& random) const { return min == max ? min : random.Range(min, max); }
};

// A colour that is either constant or drawn between two, with one draw for all channels.
struct ParticleColor {
  Color min = Color::White();
  Color max = Color::White();

  ParticleColor() = default;
  ParticleColor(const Color& constant) : min(constant), max(constant) {}
  ParticleColor(const Color& low, const Color& high) : min(low), max(high) {}
  Color Draw(ParticleRandom& random) const { return min == max ? min : math::Lerp(min, max, random.Value()); }
};

// A colour that changes with a particle's age: keys at fractions of its lifetime (0 to 1), with
// straight blends between them and the end keys held beyond them. No keys is plain white, so the
// start colour shows unchanged.
struct ParticleGradient {
  struct Key {
    float time = 0.0f;
    Color color = Color::White();
  };
  std::vector<Key> keys;  // in increasing time

  ParticleGradient() = default;
  ParticleGradient(std::vector<Key> sortedKeys) : keys(std::move(sortedKeys)) {}
  Color Evaluate(float time) const;
};

// How particles are drawn over what lies behind them: Alpha blends by the particle's alpha;
// Additive adds its colour (weighted by alpha), so flames and sparks brighten where they overlap.
enum class ParticleBlendMode { Alpha, Additive };

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
  int cycles = 1;
  float interval = 0.01f;
};

// Where particles start and which way they fly, in the system's own space:
// Point: at the origin, in random directions. Sphere: inside `radius`, away from the centre.
// Cone: on a disc of `radius` across +z, within `angle` degrees of +z, spreading outwards.
// Box: inside `boxSize`, along +z.
enum class ParticleShapeType { Point, Sphere, Cone, Box };

struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float radius = 1.0f;
  float angle = 25.0f;
  Vec3 boxSize{1.0f};
};

// Local: particles move with the object. World: they stay where they were emitted.
enum class ParticleSimulationSpace { Local, World };

struct ParticleSystemSettings {
  float duration = 5.0f;  // seconds per cycle
  bool looping = true;
  bool playOnAwake = true;
  ParticleFloat startLifetime = 5.0f;
  ParticleFloat startSpeed = 5.0f;
  ParticleFloat startSize = 1.0f;
  ParticleColor startColor;
  ParticleGradient colorOverLifetime;
  ParticleBlendMode blendMode = ParticleBlendMode::Alpha;
  float gravityModifier = 0.0f;  // times the simulation system's gravity
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  std::uint64_t randomSeed = 0;  // each Play from a stopped state restarts its sequence
};

struct Particle {
  Vec3 position{0.0f};  // in the simulation space
  Vec3 velocity{0.0f};
  Color color;
  float size = 1.0f;
  float lifetime = 1.0f;  // seconds it lives in all
  float age = 0.0f;
};

class ParticleSystem : public Component {
 public:
  // Authored values; changes apply to particles emitted from then on.
  ParticleSystemSettings settings;

  void Play();
  void Stop();
  void Clear();
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  double time() const { return cycleTime_; }

  // Live particles, oldest first, positions in the simulation space.
  const std::vector<Particle>& particles() const { return particles_; }
  Vec3 WorldPosition(const Particle& particle) const;
  // The colour the particle shows at its present age.
  Color CurrentColor(const Particle& particle) const;
  // Emits `count` particles now, playing or not (still capped by maxParticles).
  void Emit(int count);

  // One advance of `seconds` of game time with the given gravity (world space); the simulation
  // system calls it, tests may too.
  void Simulate(double seconds, const Vec3& gravity);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleSimulationSystem;

  void EmitOne();
  void EmitOver(double from, double to, double seconds);
  void Age(float seconds, const Vec3& gravity);

  std::vector<Particle> particles_;
  ParticleRandom random_;
  bool playing_ = false;
  bool emitting_ = false;
  bool reseedPending_ = true;
  double cycleTime_ = 0.0;
  double rateCarry_ = 0.0;
  ParticleSimulationSystem* system_ = nullptr;
};

}  // namespace engine
