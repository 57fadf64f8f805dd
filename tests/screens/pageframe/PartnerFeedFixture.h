#pragma once

// A page-frame test (StockPageFixture.h) with the demo service's feeds and
// the partner feed pool: the pool is made after the demo starts and closed,
// emptied and destroyed before it stops. A test releases its own screens in
// ReleaseScreens, which the tear-down calls first. The program needs
// tests/net/PeerProcess.cpp.
#include "StockPageFixture.h"

#include "net/PlendorStomp.h"
#include "support/FeedDemo.h"
#include "support/FeedTicks.h"

#include <functional>

struct PartnerFeedTest : StockPageTest {
    FeedDemo feeds;

    void SetUp() override
    {
        StockPageTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(feeds.Start(documents));
        PlendorStomp::PoolCreate();
    }
    void TearDown() override
    {
        ReleaseScreens();
        Frame(0);
        PlendorStomp::PoolClose(false);
        PlendorStomp::ClearLastMessages();
        PlendorStomp::PoolDestroy();
        feeds.Stop();
        StockPageTest::TearDown();
    }
    virtual void ReleaseScreens() { }
    // Frames with the pool ticked until `done`; false after the time-out
    // (an upper bound only).
    bool RunUntil(const std::function<bool()>& done, int timeoutMs = 60000)
    {
        FeedTicks feedTicks; // the time that really passed
        return RunFeedFramesUntil(
            [&] {
                PlendorStomp::PoolTick(feedTicks.Next());
                Frame(0.016f);
            },
            done, timeoutMs);
    }
};
