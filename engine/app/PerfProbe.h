#pragma once
// Timing of the real game for tools/perf.sh: with LOO_PERF=FILE set, every frame's CPU
// time, every level load (from the load to the end of the first frame after it) and the
// peak memory at exit are written to FILE as JSON lines. Unset, the app makes no probe.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace loo {

class GameObject;

class PerfProbe {
public:
    // The live level's root, or null on menus.
    using LevelFn = std::function<GameObject*()>;

    // A probe writing to the file LOO_PERF names; null when it is unset or cannot be written.
    static std::unique_ptr<PerfProbe> FromEnvironment(LevelFn level, float frameTime);
    PerfProbe(std::FILE* out, LevelFn level, float frameTime);
    ~PerfProbe();
    PerfProbe(const PerfProbe&) = delete;
    PerfProbe& operator=(const PerfProbe&) = delete;

    void FrameBegin();
    void FrameEnd();

private:
    void Notice(GameObject* root, double since);

    std::FILE* m_out;
    LevelFn m_level;
    float m_frameTime;
    GameObject* m_root = nullptr;
    std::string m_name;       // of m_root; "" on menus
    double m_lastEnd = 0;     // thread CPU ms at the end of the previous frame
    double m_frameStart = 0;  // at the start of this one
    double m_loadStart = -1;  // a load is being timed from here
    bool m_loadThisFrame = false;
    long m_frames = 0;
    double m_wallStart = 0;
};

}  // namespace loo
