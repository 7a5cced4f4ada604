/*
 * Holds the shared output size and ignores a new one unless both sides are positive.
 */
#include "engine/render/Screen.h"

namespace loo {

int Screen::s_w = Screen::kDefaultWidth;
int Screen::s_h = Screen::kDefaultHeight;

void Screen::Set(int w, int h) {
    if (w > 0 && h > 0) {
        s_w = w;
        s_h = h;
    }
}

}  // namespace loo
