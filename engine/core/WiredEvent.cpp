/*
 * Turns JSON entries into bound calls, runs them, and writes them back as JSON. DecodeWiredEntry
 * does the checking up front: it resolves the receiver, picks the operation and settles where the
 * argument comes from. Call can then run without looking anything up by name. An entry has one of
 * two forms: an operation on a component, with op set, or SetActive on a game object, with op left
 * null.
 */
#include "engine/core/WiredEvent.h"

#include "engine/core/Log.h"

namespace loo {

void WiredEntry::Call(const Arg& eventArg) const {
    const Arg& a = mode == Mode::EventArg ? eventArg : fixed;
    if (op) {
        Component* c = receiver.Get();
        if (!c || c->IsDestroyed()) return;  // receiver gone: skipped
        // Mode None passes an empty argument even if the event carries one, so a bool event can
        // drive an operation without parameters.
        op->call(*c, mode == Mode::None ? Arg{} : a);
        return;
    }
    if (GameObject* g = receiverGo.Get()) {
        if (g->IsDestroyed()) return;
        // Reached only for the SetActive form, where op is null. An argument that is not a bool
        // does nothing.
        if (auto* b = std::get_if<bool>(&a)) g->SetActive(*b);
    }
}

// Throws FieldError on the first problem and returns an entry only when it is complete.
WiredEntry DecodeWiredEntry(const json& j, ArgKind eventKind, RefResolver* refs) {
    if (!j.is_object()) throw FieldError("an entry is an object with \"target\" and \"op\"");
    if (!j.contains("target")) throw FieldError("entry has no \"target\"");
    if (!j.contains("op") || !j["op"].is_string()) throw FieldError("entry has no \"op\"");
    if (!refs) throw FieldError("entries cannot be set here");
    WiredEntry e;
    e.opName = j["op"].get<std::string>();
    const json& target = j["target"];
    // Without a "component" key the target is the game object itself, and SetActive is the one
    // operation accepted for it.
    bool toObject = target.is_object() && !target.contains("component");
    // Tests for the keys, not their values, so "useEventArg": false next to a "value" is refused
    // too.
    if (j.contains("value") && j.contains("useEventArg"))
        throw FieldError("entry has both \"value\" and \"useEventArg\"");
    bool useEvent = j.value("useEventArg", false);

    if (toObject && e.opName == "SetActive") {
        Object* o = refs->Resolve(target, nullptr);
        e.receiverGo = dynamic_cast<GameObject*>(o);
        if (useEvent) {
            if (eventKind != ArgKind::Bool) throw FieldError("SetActive takes a bool; this event passes none");
            e.mode = WiredEntry::Mode::EventArg;
        } else {
            if (!j.contains("value") || !j["value"].is_boolean())
                throw FieldError("SetActive needs a bool \"value\"");
            e.mode = WiredEntry::Mode::Fixed;
            e.fixed = j["value"].get<bool>();
        }
        return e;
    }
    if (toObject) throw FieldError("entry target needs a \"component\" for operation " + e.opName);

    const TypeInfo* want = TypeRegistry::Get().Find(target["component"].is_string()
                                                        ? target["component"].get<std::string>()
                                                        : std::string());
    if (!want) throw FieldError("unknown component type in entry target");
    Object* o = refs->Resolve(target, want);
    auto* c = dynamic_cast<Component*>(o);
    e.receiver = c;
    // A first match by name, which tells an unknown operation apart from one whose overloads do
    // not fit.
    e.op = want->FindOp(e.opName);
    if (!e.op) throw FieldError("unknown operation " + want->name + "." + e.opName);
    // Overloads share a name (Play() and Play(string)): take the one the entry's argument fits.
    for (const OpInfo* cand : want->AllOps()) {
        if (cand->name != e.opName) continue;
        // With a "value", Play(string) fits and Play() does not; with neither key it is the other
        // way round. If nothing fits, e.op keeps the first match and the checks below throw.
        bool fits = useEvent ? (cand->arg != ArgKind::None && cand->arg == eventKind)
                             : (j.contains("value") ? cand->arg != ArgKind::None : cand->arg == ArgKind::None);
        if (fits) {
            e.op = cand;
            break;
        }
    }
    if (useEvent) {
        if (e.op->arg == ArgKind::None || e.op->arg != eventKind)
            throw FieldError("operation " + e.opName + " cannot take this event's argument");
        e.mode = WiredEntry::Mode::EventArg;
    } else if (j.contains("value")) {
        if (e.op->arg == ArgKind::None) throw FieldError("operation " + e.opName + " takes no argument");
        e.mode = WiredEntry::Mode::Fixed;
        // Converted once here, against the chosen overload, so a wrong value fails at decoding and
        // not when the event fires.
        e.fixed = ArgFromJson(*e.op, j["value"], refs);
    } else {
        if (e.op->arg != ArgKind::None)
            throw FieldError("operation " + e.opName + " needs a \"value\" or \"useEventArg\"");
        e.mode = WiredEntry::Mode::None;
    }
    return e;
}

json EncodeWiredEntry(const WiredEntry& e) {
    json j;
    // Refs are looked up now, so a receiver that has since been destroyed is written as a null
    // target.
    if (Component* c = e.receiver.Get()) j["target"] = c->name() + "#" + c->Type().name;
    else if (GameObject* g = e.receiverGo.Get()) j["target"] = g->name();
    else j["target"] = nullptr;
    j["op"] = e.opName;
    if (e.mode == WiredEntry::Mode::EventArg) j["useEventArg"] = true;
    if (e.mode == WiredEntry::Mode::Fixed) j["value"] = ArgToJson(e.fixed);
    return j;
}

}  // namespace loo
