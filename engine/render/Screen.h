#pragma once
// The size of the output in pixels (the window's drawable, or the headless
// target). Cameras and the GUI's canvas scaler fit themselves to it.
#include "engine/math/Vec.h"

namespace loo {

class Screen {
public:
    static int width() { return s_w; }
    static int height() { return s_h; }
    static Vec2 size() { return {float(s_w), float(s_h)}; }
    // Set by the window (and its resize events) or by tests.
    static void Set(int w, int h);

    static constexpr int kDefaultWidth = 1334;
    static constexpr int kDefaultHeight = 750;

private:
    static int s_w, s_h;
};

}  // namespace loo
