#include "engine/save/Prefs.h"

#include "engine/core/Log.h"

namespace loo {

namespace {

SaveStore* g_prefs = nullptr;
bool g_warned = false;

SaveStore& Fallback() {
    // Never destroyed: static teardown order must not matter to a late writer.
    static SaveStore* s = new SaveStore;
    return *s;
}

}  // namespace

SaveStore& Prefs() {
    if (g_prefs) return *g_prefs;
    if (!g_warned) {
        g_warned = true;
        Log::Warn("prefs: no save store set; settings are kept in memory only");
    }
    return Fallback();
}

void SetPrefs(SaveStore* store) {
    g_prefs = store;
}

}  // namespace loo
