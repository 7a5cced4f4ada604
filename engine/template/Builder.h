#pragma once
// The loader's two phases, shared by Instantiate, Check and scene loading:
// 1. create every object (detached) and component, checking the structure;
// 2. set every field through a resolver that knows every local id.
// The caller then adopts the roots (lifecycle) or destroys them.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateFile.h"

namespace loo::detail {

class Builder {
public:
    explicit Builder(World& w) : m_w(w) {}
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // Phase 1 for a template file: its root, detached; nullptr when it cannot be made.
    GameObject* BuildTemplate(const std::string& path);
    // A scene file, read and checked at the top level; nullptr on error.
    std::shared_ptr<const TemplateDoc> OpenScene(const std::string& path, std::string* sceneName);
    // Phase 1 for an opened scene: its roots, detached, in file order.
    std::vector<GameObject*> BuildScene(const TemplateDoc& scene);
    // Phase 2.
    void Wire();

    bool ok() const { return m_errors.empty(); }
    const std::vector<TemplateError>& errors() const { return m_errors; }
    // Scenes go on without a nested template whose file cannot be read (missing or
    // not JSON): the instance is left out, references to it become null, and the
    // fault lands in leftOut() instead of errors(). Templates stay all-or-nothing.
    void LeaveOutUnreadable() { m_leaveOut = true; }
    const std::vector<TemplateError>& leftOut() const { return m_leftOut; }
    // Removes every object made so far (after an error, or after a check).
    void DestroyAll();

private:
    struct Scope;
    struct Entry {
        Object* obj = nullptr;
        Scope* nested = nullptr;  // the instance's own ids, for "instance/innerId"
        std::string where;
        bool broken = false;  // its making failed; references to it stay quiet
    };
    struct Scope {
        std::string file;
        std::map<std::string, Entry> ids;
    };
    // One per field value of the file: only pointers, as a scene has hundreds of thousands.
    struct Pending {
        Component* comp;
        const FieldInfo* field;
        const json* value;
        Scope* scope;               // where the value was written: its ids resolve references
        const std::string* object;  // interned: the object's path
        const std::string* label;   // interned: "components[1](Type)"; the field name follows it
    };
    struct PendingKeyHash {
        size_t operator()(const std::pair<Component*, const FieldInfo*>& k) const {
            return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
        }
    };
    class Resolver;

    GameObject* BuildFileRoot(const std::string& path, Transform* parent, const std::string& from,
                              const std::string& fromObject, Scope** scopeOut);
    GameObject* BuildObject(const json& o, Scope& s, Transform* parent, const std::string& parentPath);
    GameObject* BuildInstance(const json& o, Scope& s, Transform* parent, const std::string& parentPath);
    void BuildComponents(const json& list, GameObject* go, Scope& s, const std::string& path);
    void BuildChildren(const json& list, GameObject* go, Scope& s, const std::string& path);
    void ApplyTransform(const json& t, GameObject* go, const Scope& s, const std::string& path);
    void ApplyActive(const json& o, GameObject* go, const Scope& s, const std::string& path);
    const FieldInfo* CheckField(const TypeInfo& t, const std::string& name, const Scope& s,
                                const std::string& path, const std::string& label);
    void SetFields(const json& fields, Component* c, Scope& s, const std::string& path,
                   const std::string& label);
    void SetLater(const Pending& p);
    void RegisterId(Scope& s, const json& o, Entry e, const std::string& label);
    void CheckKeys(const json& o, std::initializer_list<const char*> allowed, const Scope& s,
                   const std::string& path, const std::string& label);
    GameObject* Make(const std::string& name, Transform* parent);
    const std::string* Intern(const std::string& s);
    const std::vector<const FieldInfo*>& FieldOrder(const TypeInfo& t);
    Scope& NewScope(const std::string& file);
    std::shared_ptr<const TemplateDoc> Open(const std::string& path, std::string* error);
    void Error(const std::string& file, const std::string& object, const std::string& field,
               std::string message);
    void Record(std::vector<TemplateError>& into, TemplateError e);
    Object* Find(Scope& s, const std::string& id, bool* quiet);

    World& m_w;
    std::vector<std::unique_ptr<Scope>> m_scopes;
    std::vector<Pending> m_pending;
    std::unordered_map<std::pair<Component*, const FieldInfo*>, size_t, PendingKeyHash> m_pendingIndex;
    std::deque<std::string> m_names;  // stable addresses for Pending
    std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> m_fieldOrder;
    std::vector<std::shared_ptr<const TemplateDoc>> m_docs;  // keeps the values Pending points into
    std::vector<std::string> m_stack;                        // files being made, for cycles
    std::vector<Ref<GameObject>> m_made;                     // objects made without a parent
    std::vector<TemplateError> m_errors;
    std::vector<TemplateError> m_leftOut;
    std::set<std::string> m_seen;
    bool m_leaveOut = false;
};

// Named references supplied by the game (Template.cpp). `known` tells a name
// nobody registered from one that names nothing right now.
Object* ResolveNamedRef(const std::string& name, bool* known);

// Builds `path` (template or scene) in a scratch world and returns its faults;
// with `asScene`, unreadable nested files are left out as a scene load does.
std::vector<TemplateError> CheckFile(const std::string& path, bool asScene);

}  // namespace loo::detail
