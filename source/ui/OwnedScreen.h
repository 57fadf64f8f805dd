#pragma once

#include "graphics/controls/VCObjectList.h"
#include "ui/CustomUI.h"

#include <memory>

// Screens a page owns and loads on first use. A screen once released (also by
// a layout that failed to load) or loaded belongs to its manager, which
// deletes it at its next update; one never loaded is its owner's to delete.
// Main thread only.
template<typename Screen>
void GiveBack(std::unique_ptr<Screen>& screen)
{
    if (!screen)
        return;
    if (screen->IsReleased() || screen->Controls().Count() > 0) {
        const bool managed = screen->Manager() != nullptr;
        if (!screen->IsReleased())
            screen->Release();
        if (managed)
            screen.release();
        else
            screen.reset();
    } else {
        screen.reset();
    }
}

// Loads the screen on first use. A layout that does not load releases the
// screen to its manager: the owner lets go of it and keeps null.
template<typename Screen>
bool CreateIfNeeded(std::unique_ptr<Screen>& screen)
{
    if (!screen)
        return false;
    if (screen->IsCreated())
        return true;
    if (!screen->IsReleased() && screen->Create(false))
        return true;
    GiveBack(screen);
    return false;
}
