#include "engine/app/PerfProbe.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace loo {

namespace {

// CPU time of this thread: steadier than the wall clock on a busy machine.
double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

double WallS() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    std::string k(key);
    while (std::getline(in, line))
        if (line.rfind(k, 0) == 0) return std::atol(line.c_str() + k.size());
    return -1;
}

// Level names are template names; they need no escaping, but keep the line valid whatever comes.
void PutName(std::FILE* out, const std::string& s) {
    std::fputc('"', out);
    for (char c : s)
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) std::fputc(c, out);
    std::fputc('"', out);
}

}  // namespace

std::unique_ptr<PerfProbe> PerfProbe::FromEnvironment(LevelFn level, float frameTime) {
    const char* file = std::getenv("LOO_PERF");
    if (!file || !*file) return nullptr;
    std::FILE* out = std::fopen(file, "w");
    if (!out) {
        Log::Warn("LOO_PERF: {} cannot be written; no timing", file);
        return nullptr;
    }
    return std::make_unique<PerfProbe>(out, std::move(level), frameTime);
}

PerfProbe::PerfProbe(std::FILE* out, LevelFn level, float frameTime)
    : m_out(out), m_level(std::move(level)), m_frameTime(frameTime) {
    // A large buffer: the lines of a frame reach the disk in big writes, not one each.
    std::setvbuf(m_out, nullptr, _IOFBF, 1 << 20);
    m_wallStart = WallS();
    m_lastEnd = CpuMs();
}

PerfProbe::~PerfProbe() {
    std::fprintf(m_out, "{\"ev\":\"exit\",\"frames\":%ld,\"gameS\":%.3f,\"wallS\":%.3f,\"peakKb\":%ld}\n",
                 m_frames, double(m_frames) * double(m_frameTime), WallS() - m_wallStart, StatusKb("VmHWM:"));
    std::fclose(m_out);
}

// A new level root (or none): a load began at `since` and ends with the next frame's end.
void PerfProbe::Notice(GameObject* root, double since) {
    m_root = root;
    m_name = root ? root->name() : std::string();
    m_loadStart = root ? since : -1;
}

void PerfProbe::FrameBegin() {
    GameObject* root = m_level ? m_level() : nullptr;
    // Changed between two frames: a driver command loaded a level.
    if (root != m_root) Notice(root, m_lastEnd);
    m_loadThisFrame = m_loadStart >= 0;
    m_frameStart = CpuMs();
}

void PerfProbe::FrameEnd() {
    double now = CpuMs();
    double cpu = now - m_frameStart;
    ++m_frames;
    if (m_loadThisFrame && m_loadStart >= 0) {
        std::fputs("{\"ev\":\"load\",\"level\":", m_out);
        PutName(m_out, m_name);
        std::fprintf(m_out, ",\"cpuMs\":%.4f}\n", now - m_loadStart);
        m_loadStart = -1;
    }
    GameObject* root = m_level ? m_level() : nullptr;
    // Changed during this frame (a restart, the next level): the load ends with the next frame.
    if (root != m_root) {
        Notice(root, m_frameStart);
        m_loadThisFrame = m_loadStart >= 0;
    }
    std::fputs("{\"ev\":\"frame\",\"level\":", m_out);
    PutName(m_out, m_name);
    std::fprintf(m_out, ",\"cpuMs\":%.4f,\"load\":%s}\n", cpu, m_loadThisFrame ? "true" : "false");
    m_lastEnd = CpuMs();
}

}  // namespace loo
