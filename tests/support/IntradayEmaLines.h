#pragma once

// The EMA lines an intraday chart's header draws, read against the data
// center's 5- and 30-minute lists: a list of fewer bars than the EMA's seed
// gives no line (never "5EMA: 0.00"), and the 30EMA reads a value within the
// 30-minute closes.
#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "support/DrawnTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

inline std::vector<float> MinuteBarCloses(GameCenter& center, size_t slot)
{
    std::vector<float> out;
    RecordList<GameCenter::MinK>& list = center.minuteBars[slot];
    RefMutexLock lock(list.mutex());
    for (const GameCenter::MinK* r : list.Records())
        out.push_back(r->close);
    return out;
}

// The demo's 5-minute list holds today's bars only, its 30-minute list five
// days: no 5EMA, a 30EMA within the closes.
inline void ExpectOnlyTheThirtyMinuteEma(GameCenter& center, const DrawnFrame& frame, size_t seed)
{
    const std::vector<float> five = MinuteBarCloses(center, 2), thirty = MinuteBarCloses(center, 4);
    ASSERT_FALSE(five.empty());
    ASSERT_LT(five.size(), seed);
    ASSERT_GE(thirty.size(), seed);
    EXPECT_EQ(frame.FindPiece("5EMA:"), frame.texts.size()) << frame.Joined();
    const std::string run = frame.Run();
    const size_t at = run.find("30EMA: ");
    ASSERT_NE(at, std::string::npos) << frame.Joined();
    const double shown = std::atof(run.c_str() + at + 7);
    EXPECT_GE(shown, double(*std::min_element(thirty.begin(), thirty.end()))) << run.substr(at, 16);
    EXPECT_LE(shown, double(*std::max_element(thirty.begin(), thirty.end()))) << run.substr(at, 16);
}
