#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {
namespace {
// The UI's reference resolution, until a window or the headless loop says otherwise.
int g_width = 750;
int g_height = 1334;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int w, int h) {
    g_width = std::max(w, 1);
    g_height = std::max(h, 1);
}

Rect Screen::safeArea() { return Rect(0, 0, static_cast<float>(g_width), static_cast<float>(g_height)); }

}  // namespace engine
