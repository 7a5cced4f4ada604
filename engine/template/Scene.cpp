/*
 * Replaces the running scene with one built from a file, at once, at the end of the frame, or when
 * a SceneLoad allows it. All three routes end in Switch, which opens, builds and wires the new
 * objects, and destroys the old roots only once that has succeeded. The delayed routes wait in an
 * end-of-frame hook that removes itself before switching.
 */
#include "engine/template/Scene.h"

#include "engine/core/Log.h"
#include "engine/template/Builder.h"

namespace loo {

namespace {

void LogAll(const std::vector<TemplateError>& errors) {
    for (auto& e : errors) Log::Error("{}", e.ToString());
}

// Builds the new scene off-stage first, so a faulty file leaves the old one playing.
bool Switch(World& w, const std::string& path) {
    detail::Builder b(w);
    b.LeaveOutUnreadable();
    std::string name;
    auto doc = b.OpenScene(path, &name);
    if (!doc) {
        LogAll(b.errors());
        return false;
    }
    // Kept so that a failed build can make the old scene active again.
    int previous = w.ActiveScene();
    int scene = w.NewScene(name);
    w.SetActiveScene(scene);
    std::vector<GameObject*> made = b.BuildScene(*doc);
    b.Wire();
    if (!b.ok()) {
        LogAll(b.errors());
        b.DestroyAll();
        w.SetActiveScene(previous);
        return false;
    }
    // Collected before destroying, since destruction changes the set of roots. A Ref reads as null
    // if its object went away along with an earlier one.
    std::vector<Ref<GameObject>> old;
    for (GameObject* r : w.Roots())
        if (r->scene() != kPersistentScene && r->scene() != scene) old.emplace_back(r);
    for (auto& r : old)
        if (GameObject* g = r.Get()) w.DestroyImmediate(g);
    std::vector<Ref<GameObject>> roots(made.begin(), made.end());
    for (auto& r : roots)
        if (GameObject* g = r.Get()) w.Adopt(g);
    LogAll(b.leftOut());
    Log::Info("scene {} loaded from {}", name, path);
    return true;
}

}  // namespace

bool Scenes::LoadNow(World& w, const std::string& path) {
    return Switch(w, path);
}

void Scenes::Load(World& w, const std::string& path) {
    // The hook must know its own id to remove itself, but the id exists only after AddHook
    // returns; the shared int carries it into the lambda.
    auto id = std::make_shared<int>(0);
    *id = w.AddHook(Phase::EndOfFrame, [&w, path, id] {
        w.RemoveHook(*id);
        Switch(w, path);
    });
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(World& w, const std::string& path) {
    auto op = std::make_shared<SceneLoad>();
    op->path = path;
    // Faults show now, not when the player is waiting for the switch.
    std::vector<TemplateError> errors = detail::CheckFile(path, true);
    // CheckFile accepts a plain template without a "scene" key, so opening it as a scene is tried
    // separately.
    if (errors.empty()) {
        detail::Builder probe(w);
        std::string name;
        if (!probe.OpenScene(path, &name)) errors = probe.errors();
    }
    if (!errors.empty()) {
        LogAll(errors);
        op->m_failed = true;
        op->m_done = true;
        return op;
    }
    auto id = std::make_shared<int>(0);
    *id = w.AddHook(Phase::EndOfFrame, [&w, op, id] {
        // The hook stays registered and asks again at each frame end until the flag is set.
        if (!op->allowSceneActivation) return;
        w.RemoveHook(*id);
        // The file is opened again here, so a load that passed its checks can still fail.
        op->m_failed = !Switch(w, op->path);
        op->m_done = true;
    });
    return op;
}

std::string Scenes::ActiveSceneName(World& w) {
    return w.SceneName(w.ActiveScene());
}

}  // namespace loo
