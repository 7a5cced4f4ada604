#pragma once
// A small particle effect: bursts and a steady rate, straight-line motion under
// gravity, colour and size blended over each particle's life. Particles live in
// world space (moving the emitter does not drag them). Every random draw goes
// through loo::Random. Storage is sized once from maxParticles: nothing is
// allocated per frame while it runs.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

namespace loo {

class ParticleEmitter : public Drawable {
    LOO_COMPONENT(ParticleEmitter, Drawable)
public:
    static void Bind(TypeBuilder<ParticleEmitter>& b);

    bool playOnAwake = true;
    bool loop = true;
    float duration = 1;  // seconds of one emission cycle
    float rate = 10;     // particles per second while emitting
    int burst = 0;       // particles at the start of each cycle
    int maxParticles = 100;
    float lifetime = 1;
    float lifetimeVariance = 0;  // +- seconds
    float speed = 2;
    float speedVariance = 0;  // +- units/s
    float angle = 90;         // emission direction, degrees counter-clockwise from +x
    float spread = 360;       // width of the emission cone, degrees
    float radius = 0;         // particles start within this distance of the emitter
    float gravity = 0;        // multiplier of (0, -9.81)
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float startSize = 0.2f;  // world units
    float endSize = 0.05f;
    SpriteRef sprite;  // empty: a soft round dot

    void Play();
    void Stop();   // no new particles; the live ones finish their lives
    void Clear();  // removes every live particle
    void Emit(int count);
    bool isPlaying() const { return m_playing; }
    int aliveCount() const { return m_alive; }

    struct Particle {
        Vec2 pos, vel;
        float age, life;
    };
    const Particle* particles() const { return m_particles.data(); }

    void Awake() override;
    void Update() override;
    void Draw(const DrawView& view) override;

private:
    void Reserve();
    void Spawn();

    std::vector<Particle> m_particles;  // [0, m_alive) are alive
    int m_alive = 0;
    bool m_playing = false;
    float m_cycleTime = 0;
    float m_emitAccum = 0;
    std::vector<Vertex> m_verts;
    std::vector<int> m_idx;
};

}  // namespace loo
