/*
 * Turns a template path into live objects, or into a list of faults. Instantiate and CheckFile
 * both run a Builder through build, wire and error collection; the first hands the result to the
 * caller's world, the second discards it with a scratch world. Named references live in one
 * process-wide table, stored without their leading "$".
 */
#include "engine/template/Template.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/template/Builder.h"
#include "engine/template/TemplateFile.h"

namespace loo {

namespace {

std::map<std::string, std::function<Object*()>>& NamedRefs() {
    // "$unit" is part of the format; the game supplies what it names.
    static std::map<std::string, std::function<Object*()>> m{{"unit", nullptr}};
    return m;
}

// Strips one leading "$", so "$unit" and "unit" give the same key.
std::string Bare(const std::string& name) {
    return !name.empty() && name[0] == '$' ? name.substr(1) : name;
}

void LogAll(const std::vector<TemplateError>& errors) {
    for (auto& e : errors) Log::Error("{}", e.ToString());
}

}  // namespace

std::string TemplateError::ToString() const {
    std::string s = file;
    if (!object.empty()) s += ": " + object;
    if (!field.empty()) s += ": " + field;
    return s + ": " + message;
}

void Templates::SetNamedRef(const std::string& name, std::function<Object*()> fn) {
    std::string key = Bare(name);
    // "unit" keeps its entry even with an empty function, so it stays known while resolving to
    // nothing; other names are erased.
    if (fn || key == "unit")
        NamedRefs()[key] = std::move(fn);
    else
        NamedRefs().erase(key);
}

// Looks the name up as given, so the caller passes it without "$". `known` tells an unregistered
// name from one that currently yields null.
Object* detail::ResolveNamedRef(const std::string& name, bool* known) {
    auto it = NamedRefs().find(name);
    *known = it != NamedRefs().end();
    return *known && it->second ? it->second() : nullptr;
}

void Templates::ClearCache() {
    detail::ClearTemplateCache();
}

GameObject* Templates::Instantiate(World& w, const std::string& path, const InstantiateOptions& opt,
                                   std::vector<TemplateError>* errors) {
    detail::Builder b(w);
    GameObject* root = b.BuildTemplate(path);
    // Wiring runs even after a failed build, so its faults join the same list.
    b.Wire();
    if (errors) *errors = b.errors();
    if (!root || !b.ok()) {
        LogAll(b.errors());
        b.DestroyAll();
        return nullptr;
    }
    if (opt.cloneSuffix) root->SetName(root->name() + "(Clone)");
    if (opt.parent) root->transform()->SetParent(opt.parent, opt.worldPositionStays);
    // Adopted last, when the root already has its final name and parent.
    w.Adopt(root);
    return root;
}

std::vector<TemplateError> detail::CheckFile(const std::string& path, bool asScene) {
    // A world of its own, never run: nothing reaches the game's scene.
    World scratch;
    detail::Builder b(scratch);
    if (asScene) b.LeaveOutUnreadable();
    std::string err;
    auto doc = detail::LoadTemplateFile(path, &err);
    // The file's content decides how it is built; asScene only sets whether unreadable parts are
    // left out. The file is loaded here just to choose the branch, and `err` is dropped.
    if (doc && doc->doc.is_object() && doc->doc.contains("scene")) {
        std::string name;
        if (auto scene = b.OpenScene(path, &name)) b.BuildScene(*scene);
    } else {
        b.BuildTemplate(path);
    }
    b.Wire();
    auto out = b.errors();
    b.DestroyAll();
    return out;
}

std::vector<TemplateError> Templates::Check(const std::string& path) {
    return detail::CheckFile(path, false);
}

}  // namespace loo
