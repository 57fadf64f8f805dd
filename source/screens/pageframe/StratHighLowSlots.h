#pragma once

#include <cstdint>

// The slots of the bars in view that the chart marks as the high and the
// low: the bar with the highest high and the one with the lowest low. A bar
// takes a mark only by passing the extreme before it, so of equal bars the
// first keeps it; with no bar both slots stay 0. The slots are the screen's
// own (not owned), set to 0 here and written as the bars are taken.
class HighLowSlots {
public:
    HighLowSlots(int32_t& highSlot, int32_t& lowSlot, float lowestStart)
        : m_highSlot(highSlot), m_lowSlot(lowSlot), m_lowest(lowestStart)
    {
        m_highSlot = m_lowSlot = 0;
    }

    void Take(float high, float low, int32_t slot)
    {
        if (high > m_highest) {
            m_highest = high;
            m_highSlot = slot;
        }
        if (low < m_lowest) {
            m_lowest = low;
            m_lowSlot = slot;
        }
    }

private:
    int32_t& m_highSlot;
    int32_t& m_lowSlot;
    float m_highest { 0 };
    float m_lowest;
};
