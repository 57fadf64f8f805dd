#pragma once

#include <cstdint>

// A tap on a self-drawn grid: a press and a release on the same item, the
// items being what the grid's hit test gives (-1: no item).

// A press: the item it hit becomes the pressed one; a press on no item keeps
// the one pressed before.
inline void NoteGridPress(int32_t hit, int32_t& pressed)
{
    if (hit >= 0)
        pressed = hit;
}

// Whether a release on `hit` taps the pressed item.
inline bool IsGridTap(int32_t hit, int32_t pressed) { return hit >= 0 && hit == pressed; }
