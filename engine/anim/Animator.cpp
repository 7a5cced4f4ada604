/*
 * Turns a controller's states, transitions and curves into a sprite path and transform values on
 * one renderer. Step is the main path: EnsureController loads on demand, the clock advances, Holds
 * tests transitions against m_values, Enter switches state and ApplyPose writes the result.
 * Parameter values sit in one float array indexed like the controller's own list, so the two must
 * be replaced together, as SetController does. The rest pose has to be captured before the first
 * curve write, because later poses and OnDisable start from it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace loo {

void Animator::Bind(TypeBuilder<Animator>& b) {
    b.field("controller", &Animator::controller)
        .field("target", &Animator::target)
        .field("speed", &Animator::speed)
        .readonly("state", &Animator::currentState)
        .readonly("stateTime", &Animator::stateTime)
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger)
        .op("Play", &Animator::Play);
}

LOO_REGISTER(Animator)

namespace {
const std::string kNone;
}

// The values are rebuilt because conditions index them by position, and old ones would land on
// other parameters. Recording controller.path makes EnsureController accept a controller given in
// code until that field names another path. With null the state stays -1, which Step and ApplyPose
// take as nothing to play.
void Animator::SetController(std::shared_ptr<const AnimController> c) {
    m_ctrl = std::move(c);
    m_loadedPath = controller.path;
    m_values.clear();
    m_state = -1;
    if (!m_ctrl) return;
    for (auto& p : m_ctrl->parameters) m_values.push_back(p.defaultValue);
    Enter(m_ctrl->defaultState);
}

bool Animator::EnsureController() {
    if (m_ctrl && m_loadedPath == controller.path) return true;
    // An empty field keeps whatever controller is in use, so one set from code goes on working.
    if (controller.empty()) return m_ctrl != nullptr;
    if (m_loadedPath == controller.path) return false;  // tried and failed (logged)
    SetController(AnimController::Load(controller.path));
    m_loadedPath = controller.path;
    return m_ctrl != nullptr;
}

// Posing at once shows the default state's first frame before the first Step.
void Animator::Awake() {
    if (EnsureController()) ApplyPose();
}

void Animator::OnEnable() {
    if (!m_ctrl) return;
    for (size_t i = 0; i < m_values.size(); ++i) m_values[i] = m_ctrl->parameters[i].defaultValue;
    Enter(m_ctrl->defaultState);
}

void Animator::OnDisable() {
    // Until the rest pose is known, ApplyPose has not moved the transform, so there is nothing to
    // undo.
    if (!m_restKnown || !m_ctrl || !m_ctrl->animatesTransform) return;
    SpriteRenderer* r = target.Get();
    if (!r) return;
    Transform* t = r->transform();
    t->SetLocalPosition(m_restPos);
    t->SetLocalScale(m_restScale);
    t->SetLocalEulerAngles({0, 0, m_restAngle});
    // ApplyPose compares with this cached angle, not with the transform. Left at 15 after a reset
    // to 0, it would make a next pose of 15 skip its write.
    m_lastAngle = m_restAngle;
}

void Animator::LateUpdate() {
    Step(world().time().deltaTime);
}

// Gives the parameter's index, or -1, also when there is no controller. Setters report a miss;
// getters and HasParameter ask quietly. The list of reported names is mutable so that this const
// lookup can add to it.
int Animator::Param(const std::string& name, bool report) const {
    int i = m_ctrl ? m_ctrl->FindParam(name) : -1;
    if (i < 0 && report && std::find(m_reported.begin(), m_reported.end(), name) == m_reported.end()) {
        m_reported.push_back(name);
        Log::Warn("{}: Animator has no parameter \"{}\"", this->name(), name);
    }
    return i;
}

void Animator::SetBool(const std::string& name, bool v) {
    EnsureController();
    if (int i = Param(name, true); i >= 0) m_values[size_t(i)] = v ? 1.0f : 0.0f;
}

void Animator::SetFloat(const std::string& name, float v) {
    EnsureController();
    if (int i = Param(name, true); i >= 0) m_values[size_t(i)] = v;
}

// Stored as float like the other kinds, so whole numbers are exact up to 16777216 in size;
// 16777217 becomes 16777216.
void Animator::SetInteger(const std::string& name, int v) {
    EnsureController();
    if (int i = Param(name, true); i >= 0) m_values[size_t(i)] = float(v);
}

// The end of a frame does not clear a trigger: it waits until a transition that tests it with Set
// is taken, or until it is reset.
void Animator::SetTrigger(const std::string& name) {
    EnsureController();
    if (int i = Param(name, true); i >= 0) m_values[size_t(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    EnsureController();
    if (int i = Param(name, true); i >= 0) m_values[size_t(i)] = 0;
}

bool Animator::GetBool(const std::string& name) const {
    int i = Param(name, false);
    return i >= 0 && m_values[size_t(i)] != 0;
}

float Animator::GetFloat(const std::string& name) const {
    int i = Param(name, false);
    return i >= 0 ? m_values[size_t(i)] : 0.0f;
}

int Animator::GetInteger(const std::string& name) const {
    int i = Param(name, false);
    return i >= 0 ? int(std::lround(m_values[size_t(i)])) : 0;
}

bool Animator::HasParameter(const std::string& name) const {
    return Param(name, false) >= 0;
}

// The result is a reference, so the fallback must be a lasting constant and not a temporary. A
// state's name lives only as long as its controller.
const std::string& Animator::currentState() const {
    if (!m_ctrl || m_state < 0) return kNone;
    return m_ctrl->states[size_t(m_state)].name;
}

void Animator::Play(const std::string& state) {
    if (!EnsureController()) return;
    int s = m_ctrl->FindState(state);
    if (s < 0) {
        Log::Warn("{}: Animator has no state \"{}\"", name(), state);
        return;
    }
    Enter(s);
    ApplyPose();
}

// The index is stored unchecked and later used on the states, so it must come from the same
// controller. Time past the end of the old state is dropped, and m_lastFrame = -1 matches no
// frame, which makes the next ApplyPose write the sprite.
void Animator::Enter(int state) {
    m_state = state;
    m_stateTime = 0;
    m_lastFrame = -1;
}

bool Animator::Holds(const AnimTransitionDef& t) const {
    if (t.exitTime) {
        // exitTime is a fraction of the state's length: 0.9 of a 0.5 s state holds from 0.45 s.
        // The clock is not wrapped for loops, so 2 means after two rounds. A state of zero length
        // passes at once.
        float len = m_ctrl->states[size_t(m_state)].length();
        if (len > 0 && m_stateTime / len < *t.exitTime) return false;
    }
    for (const AnimCondition& c : t.conditions) {
        float v = m_values[size_t(c.param)];
        bool ok = false;
        switch (c.op) {
            case AnimCondOp::True:
                ok = v != 0;
                break;
            case AnimCondOp::False:
                ok = v == 0;
                break;
            case AnimCondOp::Greater:
                ok = v > c.value;
                break;
            case AnimCondOp::Less:
                ok = v < c.value;
                break;
            case AnimCondOp::Equals:
                ok = v == c.value;
                break;
            case AnimCondOp::NotEquals:
                ok = v != c.value;
                break;
            // Tests the same as True; the difference is in Step, which zeroes the parameter once
            // the transition is taken.
            case AnimCondOp::Set:
                ok = v != 0;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Step(float dt) {
    if (!EnsureController() || m_state < 0) return;
    const AnimStateDef& cur = m_ctrl->states[size_t(m_state)];
    m_stateTime += dt * speed * cur.speed;

    // One transition a step: "Any" ones first, then the current state's, in file order.
    const AnimTransitionDef* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const AnimTransitionDef& t : m_ctrl->transitions) {
            if (pass == 0 ? t.from != -1 : t.from != m_state) continue;
            // Without this, an "Any" transition whose condition stays true would restart its own
            // state on each step.
            if (t.from == -1 && t.to == m_state && !t.canTransitionToSelf) continue;
            if (Holds(t)) {
                taken = &t;
                break;
            }
        }
    if (taken) {
        // Only the taken transition uses up its triggers; those tested by losing transitions stay
        // set for later steps.
        for (const AnimCondition& c : taken->conditions)
            if (c.op == AnimCondOp::Set) m_values[size_t(c.param)] = 0;  // a trigger is used up
        Enter(taken->to);
    }
    ApplyPose();
}

SpriteRenderer* Animator::Target() {
    if (SpriteRenderer* r = target.Get()) return r;
    SpriteRenderer* r = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    target = r;
    return r;
}

void Animator::CaptureRest() {
    SpriteRenderer* r = Target();
    if (!r) return;
    Transform* t = r->transform();
    m_restPos = t->localPosition();
    m_restScale = t->localScale();
    m_restAngle = t->localEulerAngles().z;
    m_restKnown = true;
}

void Animator::ApplyPose() {
    if (!m_ctrl || m_state < 0) return;
    SpriteRenderer* r = Target();
    if (!r) return;
    const AnimStateDef& st = m_ctrl->states[size_t(m_state)];
    const float len = st.length();
    float t = m_stateTime;
    if (st.loop && len > 0) t = std::fmod(t, len);

    if (!st.frames.empty()) {
        int n = int(st.frames.size());
        // The small term absorbs rounding in the summed clock: a product of 0.99995 counts as
        // frame 1, not 0.
        int f = int(std::floor(t * st.fps + 1e-4f));
        // C++ keeps the sign in %, so a clock running backwards needs the second step: with 4
        // frames, -1 gives -1, then 3. States that don't loop hold their last frame.
        f = st.loop ? ((f % n) + n) % n : std::clamp(f, 0, n - 1);
        if (f != m_lastFrame || r->sprite.path != st.frames[size_t(f)]) {
            r->sprite.path = st.frames[size_t(f)];
            m_lastFrame = f;
        }
    }

    if (!m_ctrl->animatesTransform) return;
    if (!m_restKnown) CaptureRest();
    Transform* tr = r->transform();
    float s[2] = {1, 1}, p[2] = {0, 0}, a[2] = {0, 0};
    st.scale.Sample(t, s);
    st.position.Sample(t, p);
    st.rotation.Sample(t, a);
    // Scale curves multiply the rest pose, the others add to it: rest scale 2 sampled at 1.5 gives
    // 3, rest angle 10 sampled at 5 gives 15. Starting from the rest pose and not the current one
    // keeps offsets from piling up.
    Vec3 scale{m_restScale.x * s[0], m_restScale.y * s[1], m_restScale.z};
    Vec3 pos{m_restPos.x + p[0], m_restPos.y + p[1], m_restPos.z};
    float angle = m_restAngle + a[0];
    // Writing only changes keeps the transform's version (and what watches it) still.
    if (tr->localScale() != scale) tr->SetLocalScale(scale);
    if (tr->localPosition() != pos) tr->SetLocalPosition(pos);
    if (angle != m_lastAngle) {  // NaN before the first write
        tr->SetLocalEulerAngles({0, 0, angle});
        m_lastAngle = angle;
    }
}

}  // namespace loo
