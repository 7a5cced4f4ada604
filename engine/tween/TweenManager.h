#pragma once
// Internal: the per-world tween state behind TweenHandle and the shortcuts.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace loo {

enum class TweenKind : uint8_t {
    Position,
    LocalPosition,
    Jump,
    Rotation,
    LocalRotation,
    Scale,
    Float,
    Color
};

// What a shortcut asks for.
struct TweenDef {
    TweenKind kind = TweenKind::Position;
    ObjectId target;  // the game object whose transform moves (transform kinds)
    float duration = 0;
    Vec3 to;               // position, Euler angles or scale
    uint8_t axes = 0b111;  // which of x, y, z a position tween drives
    float jumpPower = 0;
    int hops = 0;
    RotateMode mode = RotateMode::Fast;
    float floatTo = 0;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    Color colorTo;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
};

struct Tween {
    TweenDef def;
    // Recorded on the first run.
    bool started = false;
    Vec3 from;
    Vec3 delta;  // rotations: the turn to make, after the rotate mode's rule
    float floatFrom = 0;
    Color colorFrom;

    uint32_t gen = 1;
    bool alive = false;
    ObjectId link;
    Ease ease = kDefaultEase;
    std::function<void()> onComplete;
    float delay = 0;
    float delayLeft = 0;
    float elapsed = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    int64_t loopsDone = 0;
    bool autoKill = true;
    bool paused = false;
    bool complete = false;
    bool unscaled = false;
    uint64_t heldPass = 0;  // restarted by a callback in this run: waits for the next frame
};

// Per kind: read the start values, write the value at a point of the tween.
namespace tween_values {
bool TargetsAlive(const Tween& tw);
void Record(Tween& tw);
// `raw` is the linear progress of the loop, `eased` the eased one (both 1 at the end).
void Apply(Tween& tw, float raw, float eased);
}  // namespace tween_values

class TweenManager : public std::enable_shared_from_this<TweenManager> {
public:
    static std::shared_ptr<TweenManager> For(World& w);
    static std::shared_ptr<TweenManager> Find(const World& w);

    TweenHandle Create(TweenDef def);
    void Run(World& w);

    // The live tween a handle names, or null; a tween whose target died is killed here.
    Tween* Get(const TweenHandle& h);
    void Kill(const TweenHandle& h, bool complete);
    void Complete(const TweenHandle& h);
    void Restart(const TweenHandle& h);
    int KillOf(ObjectId id, bool complete);
    void KillAll(bool complete);
    size_t ActiveCount() const { return m_live; }

private:
    struct Entry {
        uint32_t slot;
        uint32_t gen;
    };
    // Callbacks and setters may run inside any of these, and may kill tweens: while
    // busy, a killed tween keeps its slot (and its functions) until the outermost call ends.
    struct Busy {
        explicit Busy(TweenManager& owner) : m(owner) { ++m.m_busy; }
        ~Busy() {
            if (--m.m_busy == 0) m.ReleasePending();
        }
        TweenManager& m;
    };

    TweenHandle HandleOf(uint32_t slot);
    Tween* Live(uint32_t slot, uint32_t gen);
    void Advance(uint32_t slot, float dt);
    void ApplyLoop(Tween& tw, float progress);
    void Finish(uint32_t slot);
    void KillSlot(uint32_t slot);
    void KillAndComplete(uint32_t slot, bool complete);
    void ReleasePending();
    void Release(uint32_t slot);

    std::deque<Tween> m_pool;  // a deque: growing it keeps references to slots valid
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_pendingFree;
    std::vector<Entry> m_order;  // creation order; stale entries are dropped after each run
    int m_busy = 0;
    size_t m_live = 0;
    uint64_t m_pass = 0;  // counts runs
    bool m_running = false;
};

}  // namespace loo
