#pragma once
// Event lists wired in templates: stored entries (receiver, operation, argument source)
// run in list order, then run-time listeners in the order they were added.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Type.h"

namespace loo {

struct WiredEntry {
    enum class Mode { None, EventArg, Fixed };
    Ref<Component> receiver;    // the receiving component
    Ref<GameObject> receiverGo; // or a game object, for its SetActive
    const OpInfo* op = nullptr;
    std::string opName;
    Mode mode = Mode::None;
    Arg fixed;

    // Calls the entry; `eventArg` is used in EventArg mode. Skips a receiver that is gone.
    void Call(const Arg& eventArg) const;
};

// Reads one entry; `eventKind` is the argument kind the owning event passes (None for none).
WiredEntry DecodeWiredEntry(const json& j, ArgKind eventKind, RefResolver* refs);
json EncodeWiredEntry(const WiredEntry& e);

namespace detail {
inline Arg ToArg() { return std::monostate{}; }
inline Arg ToArg(bool b) { return b; }
inline Arg ToArg(int i) { return i; }
inline Arg ToArg(float f) { return f; }
inline Arg ToArg(Transform* t) { return t ? t->gameObject()->Id() : ObjectId{}; }
inline Arg ToArg(Transform* a, Transform*) { return ToArg(a); }
template <class... A>
constexpr ArgKind EventKind() {
    if constexpr (sizeof...(A) != 1) return ArgKind::None;
    else if constexpr ((std::is_same_v<A, bool> && ...)) return ArgKind::Bool;
    else if constexpr ((std::is_same_v<A, int> && ...)) return ArgKind::Int;
    else if constexpr ((std::is_same_v<A, float> && ...)) return ArgKind::Float;
    else return ArgKind::Object;
}
}  // namespace detail

template <class... A>
class WiredEvent {
public:
    using Fn = std::function<void(A...)>;

    void Invoke(A... a) const {
        Arg arg = detail::ToArg(a...);
        for (size_t i = 0; i < m_entries.size(); ++i) m_entries[i].Call(arg);
        // Listeners added or removed while running take effect next time.
        auto ls = m_listeners;
        for (auto& l : ls) l.fn(a...);
    }

    // `receiver` and `op` identify the listener for RemoveListener.
    void AddListener(const Object* receiver, std::string op, Fn fn) {
        m_listeners.push_back({receiver ? receiver->Id() : ObjectId{}, std::move(op), std::move(fn)});
    }
    void RemoveListener(const Object* receiver, const std::string& op) {
        ObjectId id = receiver ? receiver->Id() : ObjectId{};
        std::erase_if(m_listeners, [&](const Listener& l) { return l.receiver == id && l.op == op; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }

    std::vector<WiredEntry>& entries() { return m_entries; }
    const std::vector<WiredEntry>& entries() const { return m_entries; }
    size_t listenerCount() const { return m_listeners.size(); }
    static constexpr ArgKind kArgKind = detail::EventKind<A...>();

private:
    struct Listener {
        ObjectId receiver;
        std::string op;
        Fn fn;
    };
    std::vector<WiredEntry> m_entries;
    std::vector<Listener> m_listeners;
};

using VoidEvent = WiredEvent<>;
using BoolEvent = WiredEvent<bool>;
using FloatEvent = WiredEvent<float>;
using IntEvent = WiredEvent<int>;
using TransformEvent = WiredEvent<Transform*>;
using TransformTransformEvent = WiredEvent<Transform*, Transform*>;

template <class... A>
struct Codec<WiredEvent<A...>> {
    static std::string Name() {
        if constexpr (sizeof...(A) == 0) return "VoidEvent";
        else if constexpr (sizeof...(A) == 2) return "TransformTransformEvent";
        else if constexpr ((std::is_same_v<A, bool> && ...)) return "BoolEvent";
        else if constexpr ((std::is_same_v<A, int> && ...)) return "IntEvent";
        else if constexpr ((std::is_same_v<A, float> && ...)) return "FloatEvent";
        else return "TransformEvent";
    }
    static json Encode(const WiredEvent<A...>& e) {
        json a = json::array();
        for (auto& x : e.entries()) a.push_back(EncodeWiredEntry(x));
        return a;
    }
    static void Decode(const json& j, WiredEvent<A...>& e, RefResolver* refs) {
        if (!j.is_array()) throw FieldError("expected a list of entries");
        std::vector<WiredEntry> out;
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                out.push_back(DecodeWiredEntry(j[i], WiredEvent<A...>::kArgKind, refs));
            } catch (const FieldError& err) {
                throw FieldError("[" + std::to_string(i) + "]: " + err.what());
            }
        }
        e.entries() = std::move(out);
    }
};

}  // namespace loo
