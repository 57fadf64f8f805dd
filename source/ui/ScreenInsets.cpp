#include "ui/ScreenInsets.h"

namespace {

struct Insets {
    int32_t top { 0 };
    int32_t bottom { 0 };
    int32_t left { 0 };
    int32_t right { 0 };
};

Insets g_insets;

} // namespace

void SetScreenInsets(int32_t top, int32_t bottom, int32_t left, int32_t right)
{
    g_insets = Insets { top, bottom, left, right };
}

void GetScreenInsets(int32_t* top, int32_t* bottom, int32_t* left, int32_t* right)
{
    if (top)
        *top = g_insets.top;
    if (bottom)
        *bottom = g_insets.bottom;
    if (left)
        *left = g_insets.left;
    if (right)
        *right = g_insets.right;
}
