#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace loo {

class GameObject;

// Position node of a game object: local pose, parent and children in sibling order.
// World values are computed through the parent chain (the chain is short in a 2D game).
class Transform {
public:
    explicit Transform(GameObject* owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return m_owner; }
    Transform* parent() const { return m_parent; }
    Transform* root();

    // Keeps the world pose by default, like re-parenting in an editor.
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const { return int(m_children.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* p) const;
    // "A/B/C" below this transform, active or not.
    Transform* Find(std::string_view path) const;

    Vec3 localPosition() const { return m_localPos; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return m_localRot; }
    void SetLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return m_localRot.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }

    void Translate(Vec3 d) { SetPosition(position() + d); }

    // Bumped whenever this transform or one above it moves; physics and drawing
    // use it to notice moves without callbacks.
    unsigned version() const { return m_parent ? ChainVersion() : unsigned(m_version); }

private:
    friend class GameObject;
    friend class World;
    void Touch();
    void DetachFromParent();
    unsigned ChainVersion() const;

    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPos;
    Quat m_localRot;
    Vec3 m_localScale{1, 1, 1};
    uint64_t m_version = 0;  // stamp of the last move, from one counter for all transforms
};

}  // namespace loo
