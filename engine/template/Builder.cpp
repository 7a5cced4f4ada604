/*
 * Turns template and scene JSON into detached game objects, then fills in their component fields.
 * The build methods walk the JSON recursively, making objects, noting ids in a new Scope for each
 * file they enter, and queueing field values. Wire works through that queue once the objects
 * exist, so a reference may name something that comes later in the file. Queue entries are raw
 * pointers into documents, scopes and strings that the builder owns or shares, so the builder must
 * live until Wire is done. Faults are collected while building goes on, and the caller reads them
 * afterwards.
 */
#include "engine/template/Builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/template/AssetKinds.h"

namespace loo::detail {

namespace {

std::string Join(const std::string& a, const std::string& b) {
    // An empty parent adds no leading slash: "" and "Hud" give "Hud", while "Hud" and "Score" give
    // "Hud/Score".
    return a.empty() ? b : a + "/" + b;
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string LastSegment(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsScene(const json& j) {
    // The key alone decides; OpenScene checks that its value is a usable name.
    return j.is_object() && j.contains("scene");
}

// A number a float holds: 1e59 would become infinity and reach physics as such.
bool IsFloat(const json& n) {
    // The comparison is made in double, because converting to float first would already have lost
    // the range.
    return n.is_number() && std::fabs(n.get<double>()) <= std::numeric_limits<float>::max();
}

// [x, y] or [x, y, z]; `z` fills a missing third value.
bool ReadVec(const json& v, float z, Vec3* out) {
    // Size and elements are checked before anything is written, so a failed read leaves *out
    // untouched.
    if (!v.is_array() || (v.size() != 2 && v.size() != 3)) return false;
    for (auto& n : v)
        if (!IsFloat(n)) return false;
    *out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : z};
    return true;
}

}  // namespace

// Resolves {"ref": ...} against the ids of the file the value was written in.
class Builder::Resolver : public RefResolver {
public:
    Resolver(Builder& b, Scope& s) : m_b(b), m_s(s) {}

    // Returns nullptr for JSON null and throws FieldError for anything malformed or unresolved;
    // Wire turns the exception into a recorded error for that field.
    Object* Resolve(const json& v, const TypeInfo* want) override {
        if (v.is_null()) return nullptr;
        if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string())
            throw FieldError("expected a reference like {\"ref\": \"id\"} or null");
        // Extra keys are refused so that a misspelt "component" is reported instead of silently
        // ignored.
        for (auto& [k, x] : v.items())
            if (k != "ref" && k != "component")
                throw FieldError("unknown key " + Quoted(k) + " in a reference");
        const TypeInfo* named = nullptr;
        if (v.contains("component")) {
            const json& c = v["component"];
            if (!c.is_string()) throw FieldError("\"component\" must be a type name");
            named = TypeRegistry::Get().Find(c.get<std::string>());
            if (!named) throw FieldError("unknown component type " + c.get<std::string>());
        }
        std::string id = v["ref"].get<std::string>();
        Object* o = nullptr;
        // "$player" is looked up as "player" among the named references. RegisterId refuses ids
        // that start with '$', so the two kinds cannot clash. An empty id goes on to Find and
        // matches nothing, since empty ids are refused too.
        if (!id.empty() && id[0] == '$') {
            bool known = false;
            o = ResolveNamedRef(id.substr(1), &known);
            // A registered name that points to nothing right now is no error; it resolves to null
            // below.
            if (!known) throw FieldError("unknown named reference " + id);
        } else {
            // Find sets quiet when the target failed to build. That fault is already recorded, so
            // the reference becomes null without a second message.
            bool quiet = false;
            o = m_b.Find(m_s, id, &quiet);
            if (!o && !quiet)
                throw FieldError("dangling reference " + Quoted(id) + ": no object has this id");
        }
        if (!o) return nullptr;

        // An id may belong to a component or to a game object, so both are worked out here before
        // the type is matched.
        auto* comp = dynamic_cast<Component*>(o);
        GameObject* go = comp ? comp->gameObject() : dynamic_cast<GameObject*>(o);
        // A type written in the reference goes before the one the field asks for.
        const TypeInfo* t = named ? named : want;
        if (!t) return go;  // a game object or its transform
        if (comp) {
            // IsA also accepts derived types. A reference to a component by its own id must match
            // that very component; its siblings are not searched.
            if (!comp->Type().IsA(*t))
                throw FieldError(Quoted(id) + " is a " + comp->Type().name + ", not a " + t->name);
            return comp;
        }
        Component* c = go ? go->GetComponent(*t) : nullptr;
        if (!c) throw FieldError(Quoted(id) + " has no " + t->name);
        return c;
    }

    void CheckAsset(const std::string& kind, const std::string& path) override {
        // The form of the path is checked before the lookup, so a malformed path gets its own
        // message and not "missing".
        if (!IsAssetPath(path)) throw FieldError(Quoted(path) + " is not an asset path");
        if (!AssetKinds::Exists(kind, path)) throw FieldError("missing " + kind + " asset " + Quoted(path));
    }

private:
    Builder& m_b;
    Scope& m_s;
};

// ---- errors and bookkeeping ----------------------------------------------------

void Builder::Error(const std::string& file, const std::string& object, const std::string& field,
                    std::string message) {
    Record(m_errors, {file, object, field, std::move(message)});
}

void Builder::Record(std::vector<TemplateError>& into, TemplateError e) {
    // A nested template used twice reports its own faults once.
    if (m_seen.insert(e.ToString()).second) into.push_back(std::move(e));
}

Builder::Scope& Builder::NewScope(const std::string& file) {
    // Each Scope is allocated on its own because Entry and Pending keep pointers to it, which must
    // survive growth of the vector.
    m_scopes.push_back(std::make_unique<Scope>());
    m_scopes.back()->file = file;
    return *m_scopes.back();
}

std::shared_ptr<const TemplateDoc> Builder::Open(const std::string& path, std::string* error) {
    auto doc = LoadTemplateFile(path, error);
    // Holding the document here keeps its JSON alive until the queued value pointers have been
    // used.
    if (doc) m_docs.push_back(doc);
    return doc;
}

GameObject* Builder::Make(const std::string& name, Transform* parent) {
    GameObject* go = m_w.CreateDetached(name, parent);
    // Only objects without a parent are recorded, so DestroyAll starts from roots alone.
    if (!parent) m_made.emplace_back(go);
    return go;
}

const std::string* Builder::Intern(const std::string& s) {
    // Adding to the end of a deque leaves existing elements where they are, so earlier pointers
    // stay good. Equal strings are not merged; SetFields limits the number by interning once per
    // call.
    return &m_names.emplace_back(s);
}

const std::vector<const FieldInfo*>& Builder::FieldOrder(const TypeInfo& t) {
    // The field list is computed once per type. References to map elements survive rehashing, so
    // the result stays usable when other types are added.
    auto it = m_fieldOrder.find(&t);
    if (it == m_fieldOrder.end()) it = m_fieldOrder.emplace(&t, t.AllFields()).first;
    return it->second;
}

// Goes from the newest root to the oldest and skips those already gone. The queue is emptied too,
// because it points at components of these objects. Recorded errors are kept, so they can still be
// read afterwards.
void Builder::DestroyAll() {
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it)
        if (GameObject* g = it->Get()) m_w.DestroyImmediate(g);
    m_made.clear();
    m_pending.clear();
    m_pendingIndex.clear();
}

// Reports each key outside the allowed list but does not stop the build, so one pass can show
// several typos.
void Builder::CheckKeys(const json& o, std::initializer_list<const char*> allowed, const Scope& s,
                        const std::string& path, const std::string& label) {
    for (auto& item : o.items()) {
        const std::string& k = item.key();  // a named key, not a binding: lambdas capture it everywhere
        if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; }) !=
            allowed.end())
            continue;
        std::string hint = k == "fields" ? " (only an object with \"template\" overrides fields)" : "";
        Error(s.file, path, label.empty() ? k : label + "." + k, "unknown key " + Quoted(k) + hint);
    }
}

// Does nothing when there is no id, as ids are optional. Callers also register things that failed
// to build, marked broken, so that references to them stay quiet.
void Builder::RegisterId(Scope& s, const json& o, Entry e, const std::string& label) {
    if (!o.is_object() || !o.contains("id")) return;
    const json& id = o["id"];
    std::string field = label.empty() ? "id" : label + ".id";
    if (!id.is_string() || id.get<std::string>().empty()) {
        Error(s.file, e.where, field, "an id is a non-empty string");
        return;
    }
    std::string key = id.get<std::string>();
    // Find splits on '/' and Resolve treats '$' as a named reference, so an id with either could
    // not be reached. The empty case has returned above, so key[0] is a real character.
    if (key.find('/') != std::string::npos || key[0] == '$') {
        Error(s.file, e.where, field, "an id cannot hold '/' or start with '$'");
        return;
    }
    // emplace keeps the first holder of an id; a duplicate is reported and references go on
    // meaning the first one.
    auto [it, added] = s.ids.emplace(key, e);
    if (!added)
        Error(s.file, e.where, field,
              "duplicate id " + Quoted(key) + " (also used by " + it->second.where + ")");
}

// Looks up the part before the first slash, then continues in that instance's own scope. For
// "enemy/gun/muzzle" it finds "enemy" here, "gun" in the file of enemy, and "muzzle" in the file
// of gun. Returns nullptr when an id is unknown.
Object* Builder::Find(Scope& s, const std::string& id, bool* quiet) {
    auto slash = id.find('/');
    auto it = s.ids.find(id.substr(0, slash));
    if (it == s.ids.end()) return nullptr;
    // Tested before the slash, so "enemy/gun" is quiet as well when enemy itself failed.
    if (it->second.broken) {
        *quiet = true;
        return nullptr;
    }
    if (slash == std::string::npos) return it->second.obj;
    if (!it->second.nested)
        throw FieldError(Quoted(id.substr(0, slash)) + " is not a template instance; cannot look inside it");
    return Find(*it->second.nested, id.substr(slash + 1), quiet);
}

// ---- phase 1 -------------------------------------------------------------------

GameObject* Builder::BuildTemplate(const std::string& path) {
    return BuildFileRoot(path, nullptr, "", "", nullptr);
}

GameObject* Builder::BuildFileRoot(const std::string& path, Transform* parent, const std::string& from,
                                   const std::string& fromObject, Scope** scopeOut) {
    // Faults of reaching the file belong to the file that names it, if any.
    const std::string& errFile = from.empty() ? path : from;
    const std::string field = from.empty() ? "" : "template";
    // m_stack holds the files being built right now, outermost first. If A nests B and B nests A,
    // the message reads "A -> B -> A". Using B twice side by side is fine, since it is popped
    // after each build. Without this check the recursion would not end.
    if (std::find(m_stack.begin(), m_stack.end(), path) != m_stack.end()) {
        std::string chain;
        for (auto& f : m_stack) chain += f + " -> ";
        Error(errFile, fromObject, field, "template cycle: " + chain + path);
        return nullptr;
    }
    std::string err;
    auto doc = Open(path, &err);
    if (!doc) {
        // A nested file that is there but broken is named too: its own message may not say which.
        std::string nested = err.rfind("no template", 0) == 0 ? err : Quoted(path) + ": " + err;
        if (from.empty()) {
            Error(errFile, fromObject, field, err);
        } else if (m_leaveOut) {
            // This goes to the other list, so ok() stays true and the rest of the scene can still
            // be used.
            Record(m_leftOut, {errFile, fromObject, field, "left out: " + nested});
        } else {
            Error(errFile, fromObject, field, "missing nested template: " + nested);
        }
        return nullptr;
    }
    if (IsScene(doc->doc)) {
        Error(errFile, fromObject, field, Quoted(path) + " is a scene; load it with Scenes::Load");
        return nullptr;
    }
    Scope& s = NewScope(path);
    // The caller stores this scope in its id entry, which is what lets "instance/innerId" look
    // inside.
    if (scopeOut) *scopeOut = &s;
    m_stack.push_back(path);
    GameObject* root = BuildObject(doc->doc, s, parent, "");
    m_stack.pop_back();
    return root;
}

std::shared_ptr<const TemplateDoc> Builder::OpenScene(const std::string& path, std::string* sceneName) {
    std::string err;
    auto doc = Open(path, &err);
    if (!doc) {
        Error(path, "", "", err);
        return nullptr;
    }
    const json& j = doc->doc;
    if (!IsScene(j)) {
        Error(path, "", "", "not a scene: a scene file is {\"scene\": name, \"objects\": [...]}");
        return nullptr;
    }
    // This temporary scope only gives CheckKeys a file name for its messages; no ids are put in
    // it.
    Scope top{path, {}};
    CheckKeys(j, {"scene", "objects"}, top, "", "");
    if (!j["scene"].is_string() || j["scene"].get<std::string>().empty())
        Error(path, "", "scene", "a scene name is a non-empty string");
    if (j.contains("objects") && !j["objects"].is_array())
        Error(path, "", "objects", "expected a list of objects");
    // ok() covers every error this builder has recorded so far, including the checks just above.
    if (!ok()) return nullptr;
    *sceneName = j["scene"].get<std::string>();
    return doc;
}

std::vector<GameObject*> Builder::BuildScene(const TemplateDoc& scene) {
    std::vector<GameObject*> roots;
    // All top-level objects share one scope, so they can refer to each other whatever their order.
    // An object that cannot be made is dropped from the result while the others are still built.
    Scope& s = NewScope(scene.path);
    m_stack.push_back(scene.path);
    if (scene.doc.contains("objects"))
        for (auto& o : scene.doc["objects"])
            if (GameObject* g = BuildObject(o, s, nullptr, "")) roots.push_back(g);
    m_stack.pop_back();
    return roots;
}

GameObject* Builder::BuildObject(const json& o, Scope& s, Transform* parent, const std::string& parentPath) {
    if (!o.is_object()) {
        Error(s.file, Join(parentPath, "?"), "", "an object is a JSON object with \"name\"");
        return nullptr;
    }
    if (o.contains("template")) return BuildInstance(o, s, parent, parentPath);

    // The name falls back from "name" to "id" to "GameObject". A "name" of the wrong type keeps
    // the fallback, so the error still has a readable path.
    std::string name = "GameObject";
    if (o.contains("id") && o["id"].is_string()) name = o["id"].get<std::string>();
    bool nameOk = true;
    if (o.contains("name")) {
        if (o["name"].is_string())
            name = o["name"].get<std::string>();
        else
            nameOk = false;
    }
    std::string path = Join(parentPath, name);
    if (!nameOk) Error(s.file, path, "name", "expected a string");
    CheckKeys(o, {"id", "name", "active", "transform", "components", "children"}, s, path, "");

    GameObject* go = Make(name, parent);
    // The third part is the path that a duplicate-id message shows. There is no nested scope, so
    // "thisId/other" is refused by Find.
    RegisterId(s, o, {go, nullptr, path, false}, "");
    if (o.contains("transform")) ApplyTransform(o["transform"], go, s, path);
    ApplyActive(o, go, s, path);
    if (o.contains("components")) BuildComponents(o["components"], go, s, path);
    if (o.contains("children")) BuildChildren(o["children"], go, s, path);
    return go;
}

GameObject* Builder::BuildInstance(const json& o, Scope& s, Transform* parent,
                                   const std::string& parentPath) {
    const json& t = o["template"];
    // Errors need a label before the instance exists: its name, else its id, else the last part of
    // the template path ("ui/Button" gives "Button"), else "?".
    std::string shown = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>()
                        : o.contains("id") && o["id"].is_string()   ? o["id"].get<std::string>()
                        : t.is_string()                             ? LastSegment(t.get<std::string>())
                                                                    : "?";
    std::string where = Join(parentPath, shown);
    CheckKeys(o, {"id", "template", "name", "active", "transform", "fields", "components", "children"}, s,
              where, "");
    if (!t.is_string()) {
        Error(s.file, where, "template", "expected a template path");
        // The id is registered as broken even though nothing was made, so references to it do not
        // add follow-on errors.
        RegisterId(s, o, {nullptr, nullptr, where, true}, "");
        return nullptr;
    }
    Scope* inner = nullptr;
    // The nested file is built directly under the final parent, and s.file with where tells it
    // whom to blame if the file cannot be reached.
    GameObject* root = BuildFileRoot(t.get<std::string>(), parent, s.file, where, &inner);
    if (!root) {
        RegisterId(s, o, {nullptr, nullptr, where, true}, "");
        return nullptr;
    }
    if (o.contains("name")) {
        if (o["name"].is_string())
            root->SetName(o["name"].get<std::string>());
        else
            Error(s.file, where, "name", "expected a string");
    }
    // Recomputed because the root may carry the name from its own file: an unnamed instance of
    // "ui/Button" whose root is called "Play" is "Button" above and "Play" from here on.
    std::string path = Join(parentPath, root->name());
    RegisterId(s, o, {root, inner, path, false}, "");
    // Applied over what the nested file set, and only for the keys given: a "position" here leaves
    // the nested rotation and scale alone.
    if (o.contains("transform")) ApplyTransform(o["transform"], root, s, path);
    ApplyActive(o, root, s, path);

    // Overrides of the nested root's fields replace the nested file's own values.
    if (o.contains("fields")) {
        const json& f = o["fields"];
        if (!f.is_object())
            Error(s.file, path, "fields", "expected {\"ComponentType\": {\"field\": value}}");
        else
            for (auto& [type, values] : f.items()) {
                std::string label = "fields." + type;
                const TypeInfo* ti = TypeRegistry::Get().Find(type);
                // Only components on the root itself can be overridden; those on its children are
                // not searched.
                Component* c = ti ? root->GetComponent(*ti) : nullptr;
                if (!ti)
                    Error(s.file, path, label, "unknown component type " + type);
                else if (!c)
                    Error(s.file, path, label, "the template's root has no " + type);
                else if (!values.is_object())
                    Error(s.file, path, label, "expected {\"field\": value}");
                else
                    SetFields(values, c, s, path, label);
            }
    }
    // Additions are built with the outer scope, so their ids and references belong to the file
    // holding the instance, not to the nested one.
    if (o.contains("components")) BuildComponents(o["components"], root, s, path);
    if (o.contains("children")) BuildChildren(o["children"], root, s, path);
    return root;
}

void Builder::BuildChildren(const json& list, GameObject* go, Scope& s, const std::string& path) {
    if (!list.is_array()) {
        Error(s.file, path, "children", "expected a list of objects");
        return;
    }
    // The result is not needed: a child that fails has recorded its error, and its siblings are
    // still built.
    for (auto& c : list) BuildObject(c, s, go->transform(), path);
}

void Builder::BuildComponents(const json& list, GameObject* go, Scope& s, const std::string& path) {
    if (!list.is_array()) {
        Error(s.file, path, "components", "expected a list of components");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& cj = list[i];
        // The index comes first and the type is added once known, so a second entry of type Sound
        // reads "components[1](Sound)".
        std::string label = "components[" + std::to_string(i) + "]";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            Error(s.file, path, label, "a component is {\"type\": \"Name\", \"fields\": {...}}");
            continue;
        }
        std::string type = cj["type"].get<std::string>();
        label += "(" + type + ")";
        CheckKeys(cj, {"type", "fields", "id"}, s, path, label);
        const TypeInfo* ti = TypeRegistry::Get().Find(type);
        // A registered type without a create function is reported as abstract; an unregistered one
        // as unknown.
        if (!ti || !ti->create) {
            Error(s.file, path, label, ti ? type + " is abstract" : "unknown component type " + type);
            RegisterId(s, cj, {nullptr, nullptr, path + " " + label, true}, label);
            continue;
        }
        Component* c = go->AddComponent(*ti);  // detached: no lifecycle yet
        RegisterId(s, cj, {c, nullptr, path + " " + label, false}, label);
        // Without "fields" nothing is queued here, and the component keeps the values it was
        // created with.
        if (!cj.contains("fields")) continue;
        const json& fields = cj["fields"];
        if (!fields.is_object()) {
            Error(s.file, path, label + ".fields", "expected {\"field\": value}");
            continue;
        }
        SetFields(fields, c, s, path, label);
    }
}

void Builder::SetFields(const json& fields, Component* c, Scope& s, const std::string& path,
                        const std::string& label) {
    // In the class's field order, not the file's: setters may depend on earlier fields.
    const auto& order = FieldOrder(c->Type());
    const std::string* object = nullptr;
    const std::string* base = nullptr;
    std::vector<std::pair<size_t, Pending>> found;
    found.reserve(fields.size());
    for (auto& [name, v] : fields.items())
        if (const FieldInfo* fi = CheckField(c->Type(), name, s, path, label)) {
            // The strings are interned at the first accepted field and shared by the rest, so a
            // component with twenty fields stores two strings, not forty.
            if (!object) object = Intern(path), base = Intern(label);
            size_t at = size_t(std::find(order.begin(), order.end(), fi) - order.begin());
            found.push_back({at, {c, fi, &v, &s, object, base}});
        }
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& f : found) SetLater(f.second);
}

const FieldInfo* Builder::CheckField(const TypeInfo& t, const std::string& name, const Scope& s,
                                     const std::string& path, const std::string& label) {
    const FieldInfo* f = t.FindField(name);
    if (!f) {
        Error(s.file, path, label + "." + name, "unknown field " + name + " of " + t.name);
        return nullptr;
    }
    // A field needs both the editable flag and a setter. That also means Wire can call set without
    // testing it.
    if (!f->editable || !f->set) {
        Error(s.file, path, label + "." + name, name + " is run-time state, not set by templates");
        return nullptr;
    }
    return f;
}

void Builder::SetLater(const Pending& p) {
    // The index is keyed by component and field, and size() is read before the push, so it is the
    // slot the new entry will take. A later value for the same pair overwrites that slot: if a
    // nested file queues 3 in slot 5 and the instance overrides it with 8, slot 5 holds 8. The
    // scope is replaced too, so a reference in the override resolves against the outer file's ids.
    // The setter runs once, at the original place in the order.
    auto [it, added] = m_pendingIndex.emplace(std::make_pair(p.comp, p.field), m_pending.size());
    if (added)
        m_pending.push_back(p);
    else
        m_pending[it->second] = p;
}

void Builder::ApplyTransform(const json& t, GameObject* go, const Scope& s, const std::string& path) {
    if (!t.is_object()) {
        Error(s.file, path, "transform", "expected {\"position\", \"rotation\", \"scale\"}");
        return;
    }
    // Transform values hold no references, so they are set at once instead of being queued. Keys
    // that are absent leave the present value as it is.
    Transform* tr = go->transform();
    for (auto& [k, v] : t.items()) {
        Vec3 x;
        std::string field = "transform." + k;
        if (k == "position") {
            if (ReadVec(v, 0, &x))
                tr->SetLocalPosition(x);
            else
                Error(s.file, path, field, "expected [x, y] or [x, y, z]");
        } else if (k == "rotation") {
            // A single number is a turn about z: 90 becomes (0, 0, 90).
            if (IsFloat(v))
                tr->SetLocalEulerAngles({0, 0, v.get<float>()});
            else if (ReadVec(v, 0, &x))
                tr->SetLocalEulerAngles(x);
            else
                Error(s.file, path, field, "expected degrees: z, or [x, y, z]");
        } else if (k == "scale") {
            // A missing z becomes 1 here, not 0, so a two-value scale does not flatten the object
            // in depth.
            if (ReadVec(v, 1, &x))
                tr->SetLocalScale(x);
            else
                Error(s.file, path, field, "expected [x, y] or [x, y, z]");
        } else {
            Error(s.file, path, field, "unknown key " + Quoted(k));
        }
    }
}

void Builder::ApplyActive(const json& o, GameObject* go, const Scope& s, const std::string& path) {
    // Without the key the current state stays, which for an instance is whatever the nested file
    // chose.
    if (!o.contains("active")) return;
    if (o["active"].is_boolean())
        go->SetActive(o["active"].get<bool>());  // detached: no callbacks
    else
        Error(s.file, path, "active", "expected a bool");
}

// ---- phase 2 -------------------------------------------------------------------

void Builder::Wire() {
    // Run this after every object has been built, or references to later ones would be reported as
    // dangling. Each value gets a resolver for the scope it was written in. A setter that throws
    // costs only its own field; the loop goes on to the next.
    for (auto& p : m_pending) {
        Resolver r(*this, *p.scope);
        try {
            p.field->set(*p.comp, *p.value, &r);
        } catch (const FieldError& e) {
            Error(p.scope->file, *p.object, *p.label + "." + p.field->name, e.what());
        } catch (const std::exception& e) {
            // Other exceptions that come out of a setter are recorded in the same way, with a
            // prefix that tells them from reference and asset faults.
            Error(p.scope->file, *p.object, *p.label + "." + p.field->name, std::string("cannot set: ") + e.what());
        }
    }
    m_pending.clear();
    // The index stores positions in m_pending, so the two must be emptied together.
    m_pendingIndex.clear();
}

}  // namespace loo::detail
