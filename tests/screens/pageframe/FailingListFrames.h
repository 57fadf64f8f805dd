#pragma once

// A page's frames while a list it loads keeps failing, and after: each frame
// runs the fixture's step (the replies delivered to the page, the page moved
// on by kSeconds) and closes any box the page shows, as its 確定 would,
// counting it: the member is to hear of a run of failures once.
#include "ui/UI.h"

#include <functional>

struct FailingListFrames {
    static constexpr float kSeconds = 0.05f;
    // 15 s of frames: a list failing all the while is asked again after 2 s,
    // 4 and 8.
    static constexpr int kFailingFrames = 300;
    // Long enough for the next ask, which may be 16 s away.
    static constexpr int kRecoveringFrames = 400;

    std::function<void()> step;
    std::function<UI*()> box;
    int told { 0 };

    // Up to `count` frames, until `done` holds; true when it did.
    bool Run(int count, const std::function<bool()>& done = [] { return false; })
    {
        for (int i = 0; i < count; ++i) {
            step();
            if (UI* shown = box(); shown && shown->IsVisible()) {
                ++told;
                shown->SetVisible(false);
            }
            if (done())
                return true;
        }
        return false;
    }
};
