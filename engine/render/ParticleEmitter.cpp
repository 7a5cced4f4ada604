/*
 * Simulates and draws a pool of particles held in one array, whose first m_alive entries are the
 * living ones. Play, Emit and Update add particles through Spawn, Update ages, moves and removes
 * them, and Draw turns the living ones into textured quads. Positions are in world space, so
 * particles already out do not follow the emitter when it moves. Reserve sizes the pool and runs
 * before anything is spawned, because Spawn does not check for room.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace loo {

LOO_REGISTER(ParticleEmitter)

namespace {
constexpr int kMaxParticlesCap = 10000;
constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

void ParticleEmitter::Bind(TypeBuilder<ParticleEmitter>& b) {
    b.field("playOnAwake", &ParticleEmitter::playOnAwake)
        .field("loop", &ParticleEmitter::loop)
        .field("duration", &ParticleEmitter::duration)
        .field("rate", &ParticleEmitter::rate)
        .field("burst", &ParticleEmitter::burst)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("lifetimeVariance", &ParticleEmitter::lifetimeVariance)
        .field("speed", &ParticleEmitter::speed)
        .field("speedVariance", &ParticleEmitter::speedVariance)
        .field("angle", &ParticleEmitter::angle)
        .field("spread", &ParticleEmitter::spread)
        .field("radius", &ParticleEmitter::radius)
        .field("gravity", &ParticleEmitter::gravity)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("sprite", &ParticleEmitter::sprite)
        .readonly("isPlaying", &ParticleEmitter::isPlaying)
        .readonly("aliveCount", &ParticleEmitter::aliveCount)
        .op("Play", &ParticleEmitter::Play)
        .op("Stop", &ParticleEmitter::Stop)
        .op("Clear", &ParticleEmitter::Clear)
        .op("Emit", &ParticleEmitter::Emit);
}

void ParticleEmitter::Reserve() {
    // The cap bounds memory whatever maxParticles says, and a negative value gives an empty pool.
    size_t cap = size_t(std::clamp(maxParticles, 0, kMaxParticlesCap));
    if (m_particles.size() == cap) return;
    m_particles.resize(cap);
    // Shrinking drops the particles beyond the new end, so m_alive must shrink too.
    m_alive = std::min(m_alive, int(cap));
    m_verts.reserve(cap * 4);
    m_idx.resize(cap * 6);
    for (size_t i = 0; i < cap; ++i) {
        // The index pattern depends only on the slot, so it is built here once and Draw reuses it.
        // Slot 1 gets 4, 5, 6, 4, 6, 7.
        int v = int(i * 4);
        int* p = &m_idx[i * 6];
        p[0] = v, p[1] = v + 1, p[2] = v + 2, p[3] = v, p[4] = v + 2, p[5] = v + 3;
    }
}

void ParticleEmitter::Awake() {
    Reserve();
    if (playOnAwake) Play();
}

// Restarts the cycle and fires the burst at once. Living particles stay; Clear removes them.
void ParticleEmitter::Play() {
    Reserve();
    m_playing = true;
    m_cycleTime = 0;
    m_emitAccum = 0;
    Emit(burst);
}

// Ends emission only; living particles play out their lives in Update.
void ParticleEmitter::Stop() {
    m_playing = false;
}

void ParticleEmitter::Clear() {
    m_alive = 0;
}

void ParticleEmitter::Emit(int count) {
    Reserve();
    // When the pool is full the rest of the request is dropped, not queued.
    for (int i = 0; i < count && m_alive < int(m_particles.size()); ++i) Spawn();
}

void ParticleEmitter::Spawn() {
    Particle& p = m_particles[size_t(m_alive++)];
    Vec2 origin = transform()->position().xy();
    if (radius > 0) {
        // The square root spreads points evenly over the disc; a plain random radius would crowd
        // the centre. A random value of 0.25 lands at half the radius.
        float r = radius * std::sqrt(Random::Value());
        float a = Random::Range(0.0f, 360.0f) * kDegToRad;
        origin += Vec2{std::cos(a), std::sin(a)} * r;
    }
    float dir = (angle + Random::Range(-spread * 0.5f, spread * 0.5f)) * kDegToRad;
    float sp = speed + Random::Range(-speedVariance, speedVariance);
    p.pos = origin;
    p.vel = Vec2{std::cos(dir), std::sin(dir)} * sp;
    p.age = 0;
    // The lower bound keeps life positive, since Draw divides by it.
    p.life = std::max(0.01f, lifetime + Random::Range(-lifetimeVariance, lifetimeVariance));
}

void ParticleEmitter::Update() {
    Reserve();
    float dt = world().time().deltaTime;
    Vec2 g{0, -kGravity * gravity};
    for (int i = 0; i < m_alive;) {
        Particle& p = m_particles[size_t(i)];
        p.age += dt;
        if (p.age >= p.life) {
            // The index does not advance, so the particle swapped in gets its own step this frame.
            p = m_particles[size_t(--m_alive)];  // order does not matter: swap the last in
            continue;
        }
        p.vel += g * dt;
        p.pos += p.vel * dt;
        ++i;
    }
    // Placed after the loop so that a stopped emitter still finishes its living particles.
    if (!m_playing) return;
    m_emitAccum += std::max(0.0f, rate) * dt;
    // Carries the fraction over to later frames. A rate of 30 at 60 frames per second adds 0.5 a
    // frame, so one particle appears every second frame.
    int n = int(m_emitAccum);
    m_emitAccum -= float(n);
    Emit(n);
    m_cycleTime += dt;
    if (duration > 0 && m_cycleTime >= duration) {
        if (loop) {
            // Subtracting keeps the overshoot, so cycles do not drift: with a duration of 2, a
            // time of 2.01 continues from 0.01.
            m_cycleTime -= duration;
            Emit(burst);
        } else {
            m_playing = false;
        }
    }
}

void ParticleEmitter::Draw(const DrawView& view) {
    if (m_alive == 0) return;
    const TexturePtr* tex = &view.ctx.DotTexture();
    // Declared outside the block because tex may point to it until the draw call.
    TexturePtr spriteTex;
    if (!sprite.empty()) {
        // Asks for the larger of the two end sizes, in pixels, as one texture serves particles of
        // all ages.
        float px = std::max(startSize, endSize) * view.ppu;
        spriteTex = view.ctx.sprites().Texture(sprite.path, px, px);
        if (!spriteTex) return;
        tex = &spriteTex;
    }
    m_verts.clear();
    for (int i = 0; i < m_alive; ++i) {
        const Particle& p = m_particles[size_t(i)];
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        Color c = Color::Lerp(startColor, endColor, t);
        float h = Lerp(startSize, endSize, t) * 0.5f * view.ppu;
        Vec2 at = view.ToPixel(p.pos);
        m_verts.push_back({{at.x - h, at.y - h}, c, {0, 0}});
        m_verts.push_back({{at.x + h, at.y - h}, c, {1, 0}});
        m_verts.push_back({{at.x + h, at.y + h}, c, {1, 1}});
        m_verts.push_back({{at.x - h, at.y + h}, c, {0, 1}});
    }
    // The index buffer covers the whole pool, so the count limits drawing to the quads just
    // written.
    view.ctx.DrawGeometry(m_verts.data(), int(m_verts.size()), m_idx.data(), m_alive * 6, *tex);
}

}  // namespace loo
