/*
 * Answers an Init once with the configured code, in two steps: a Timeline timer waits out the
 * delay, then the listener call is posted to the NativeQueue. Each step compares its captured
 * number with m_generation, because a Release or a new Init can come in between.
 */
#include "engine/native/AntiAddiction.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/native/NativeQueue.h"
#include "engine/native/Timeline.h"

namespace loo {

AntiAddiction::AntiAddiction(const AntiAddictionSettings& settings, NativeQueue& queue, Timeline& timeline)
    : m_settings(settings), m_queue(queue), m_timeline(timeline) {}

AntiAddiction::~AntiAddiction() {
    Release();
}

void AntiAddiction::Init(const AntiAddictionParams& params, Listener listener) {
    // A second Init drops the first one's pending answer.
    if (m_initialised) Release();
    m_initialised = true;
    m_gameId = params.gameId;
    m_orientation = params.orientation;
    m_hasPassword = !params.defaultPassword.empty();
    m_passed = false;
    if (!m_hasPassword) Log::Warn("anti-addiction: no default password configured");
    Log::Info("anti-addiction: init for game \"{}\", answering {} in {} s", m_gameId, m_settings.code,
              m_settings.delay);
    // If the first Init gets 1, a second releases it (2) and takes 3, so callbacks holding 1 no
    // longer match.
    uint64_t gen = ++m_generation;
    // Copied now, so later changes to settings() affect the next Init, not this answer.
    int code = m_settings.code;
    std::string message = m_settings.message;
    m_timer = m_timeline.Schedule(m_settings.delay, [this, gen, code, message, listener] {
        if (gen != m_generation) return;
        m_timer = 0;
        // Set before the listener is posted, so User() is already verified when the listener runs.
        if (code == 100) m_passed = true;
        if (!listener) return;
        // The SDK's answer is handled on the main thread like every native event;
        // a Release before it is delivered drops it.
        m_queue.Post([this, gen, code, message, listener] {
            if (gen == m_generation) listener(code, message);
        });
    });
}

void AntiAddiction::Release() {
    if (m_timer) m_timeline.Cancel(m_timer);
    m_timer = 0;
    // Cancel covers the timer; the new number also drops an answer already waiting in the queue.
    ++m_generation;
    if (m_initialised) Log::Info("anti-addiction: released");
    m_initialised = false;
    m_passed = false;
}

AntiAddictionUser AntiAddiction::User() const {
    if (!m_passed) return {};
    return {"desktop-player", true};
}

}  // namespace loo
