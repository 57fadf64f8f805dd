#pragma once

#include "graphics/controls/VCPanel.h"

// A new detached control at (x, y), w x h.
template<typename T = VCPanel>
T* MakeControl(int x, int y, int w, int h)
{
    auto* c = new T();
    c->Left = x;
    c->Top = y;
    c->Width = w;
    c->Height = h;
    return c;
}
