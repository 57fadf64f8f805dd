#pragma once

// A page's frames while a list it loads keeps failing, and after: each frame
// runs the fixture's step (the replies delivered to the page, the page moved
// on by kSeconds) and closes any box the page shows, as its 確定 would,
// counting it: the member is to hear of a run of failures once.
#include "ui/RequestChain.h"
#include "ui/UI.h"

#include <gtest/gtest.h>

#include <functional>

struct FailingListFrames {
    static constexpr float kSeconds = 0.05f;
    // 15 s of frames: a list failing all the while is asked again after 2 s,
    // 4 and 8.
    static constexpr int kFailingFrames = 300;
    // Long enough for the next ask, which may be 16 s away.
    static constexpr int kRecoveringFrames = 400;
    // The frames after the list is shown in which no further box may come.
    static constexpr int kSettleFrames = 8;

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

    // The frames of a fault kept for 15 s: `ask` failed three times in a
    // row or more, the member was told once and `shown` does not hold; then
    // `clearFaults` drops the fault and the frames bring `shown` with no
    // click and no further box.
    ::testing::AssertionResult ToldOnceThenShown(const RequestChain& ask, const std::function<bool()>& shown,
                                                 const std::function<bool()>& clearFaults)
    {
        told = 0;
        Run(kFailingFrames);
        if (ask.FailuresInRow() < 3)
            return ::testing::AssertionFailure() << ask.FailuresInRow() << " failures in a row in 15 s";
        if (told != 1)
            return ::testing::AssertionFailure() << "told " << told << " times while failing";
        if (shown())
            return ::testing::AssertionFailure() << "shown while failing";
        if (!clearFaults())
            return ::testing::AssertionFailure() << "the demo kept its fault";
        if (!Run(kRecoveringFrames, shown))
            return ::testing::AssertionFailure() << "never shown once the fault was gone";
        Run(kSettleFrames);
        if (told != 1)
            return ::testing::AssertionFailure() << "told " << told << " times";
        return ::testing::AssertionSuccess();
    }
};
