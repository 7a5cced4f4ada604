/*
 * Keeps the parent and child links of the object tree and derives world values from local ones.
 * World position, rotation and scale are not stored: each getter walks up through m_parent, and
 * each world setter converts back into the parent's space. Changes to the pose or the parent end
 * in Touch, which stamps this transform so that ChainVersion also shows the move to everything
 * below it.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace loo {

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= int(m_children.size())) return nullptr;
    return m_children[size_t(i)];
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return m_owner ? m_owner->RootSiblingIndex() : 0;
    auto& c = m_parent->m_children;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}

// Reorders among siblings only; roots are left as they are. No Touch here, because sibling order
// does not change the pose.
void Transform::SetSiblingIndex(int i) {
    if (!m_parent) return;
    auto& c = m_parent->m_children;
    c.erase(std::find(c.begin(), c.end(), this));
    // Clamped after the erase, so i counts positions in the list without this transform. With
    // three children, SetAsLastSibling passes 3, which becomes 2 and appends.
    i = std::clamp(i, 0, int(c.size()));
    c.insert(c.begin() + i, this);
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(int(m_parent->m_children.size()));
}

bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == p) return true;
    return false;
}

// Takes one path part per round and the first child with that name, without trying later children
// of the same name. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (auto* c : cur->m_children)
            if (c->m_owner->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& c = m_parent->m_children;
    c.erase(std::find(c.begin(), c.end(), this));
    m_parent = nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == m_parent) return;
    if (p && p->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before detaching, because the getters go through the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasRoot = m_parent == nullptr;
    DetachFromParent();
    m_parent = p;
    if (p) p->m_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. A zero parent scale
        // cannot be divided out, so the world value is kept.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        m_localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    Touch();
    if (m_owner) m_owner->OnParentChanged(wasRoot);
}

void Transform::SetLocalPosition(Vec3 p) {
    m_localPos = p;
    Touch();
}
void Transform::SetLocalRotation(Quat q) {
    m_localRot = q.Normalized();
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    m_localScale = s;
    Touch();
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    // Scale, then rotate, then move; InverseTransformPoint undoes these in the opposite order.
    Vec3 local = m_localPos + m_localRot * p.Scaled(m_localScale);
    return m_parent ? m_parent->TransformPoint(local) : local;
}

Vec3 Transform::InverseTransformPoint(Vec3 w) const {
    Vec3 inParent = m_parent ? m_parent->InverseTransformPoint(w) : w;
    Vec3 v = m_localRot.Inverse() * (inParent - m_localPos);
    // An axis scaled to zero has no inverse, so it maps to 0 instead of infinity.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(v.x, m_localScale.x), div(v.y, m_localScale.y), div(v.z, m_localScale.z)};
}

Vec3 Transform::position() const { return m_parent ? m_parent->TransformPoint(m_localPos) : m_localPos; }

void Transform::SetPosition(Vec3 p) {
    m_localPos = m_parent ? m_parent->InverseTransformPoint(p) : p;
    Touch();
}

Quat Transform::rotation() const { return m_parent ? m_parent->rotation() * m_localRot : m_localRot; }

void Transform::SetRotation(Quat q) {
    // Normalized so that rounding errors do not build up over repeated sets.
    m_localRot = (m_parent ? m_parent->rotation().Inverse() * q : q).Normalized();
    Touch();
}

// Multiplies scales axis by axis and ignores the rotations between the levels.
Vec3 Transform::lossyScale() const {
    if (!m_parent) return m_localScale;
    return m_parent->lossyScale().Scaled(m_localScale);
}

namespace {
uint64_t g_moveStamp = 0;
}

// Every move takes a fresh stamp, so the newest stamp along the parent chain
// changes whenever this transform or a parent moves. (A sum of per-transform
// counters could come out equal after re-parenting between parents that had
// moved a different number of times.)
void Transform::Touch() { m_version = ++g_moveStamp; }

unsigned Transform::ChainVersion() const {
    uint64_t v = m_version;
    for (const Transform* t = m_parent; t; t = t->m_parent) v = std::max(v, t->m_version);
    return unsigned(v);
}

}  // namespace loo
