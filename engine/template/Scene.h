#pragma once
// Scenes are templates whose top-level objects become the scene's roots
// (format: docs/templates.md). Loading replaces every non-persistent object.
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace loo {

class SceneLoad {
public:
    // Background load: parsed and checked now, made at the first frame end after
    // allowSceneActivation is set.
    bool allowSceneActivation = true;
    bool isDone() const { return m_done; }
    bool failed() const { return m_failed; }
    float progress() const { return m_done ? 1.0f : 0.9f; }
    std::string path;

private:
    friend class Scenes;
    bool m_done = false;
    bool m_failed = false;
};

class Scenes {
public:
    // Switches at the end of the current frame.
    static void Load(World& w, const std::string& path);
    // At once (start-up, tests). Returns false and logs when the scene cannot be made.
    static bool LoadNow(World& w, const std::string& path);
    static std::shared_ptr<SceneLoad> LoadAsync(World& w, const std::string& path);
    static std::string ActiveSceneName(World& w);
};

}  // namespace loo
