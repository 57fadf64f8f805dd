// Frames drawn as the program's window draws them, for the tests that a
// change draws its own place alone: into a frame target, inside the marked
// boxes alone when every mark since the last frame was kept inside one,
// else through the damage survey of the whole window.
#pragma once

#include "graphics/display/FrameDamage.h"
#include "graphics/display/FrameTarget.h"
#include "graphics/display/Redraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class WindowFrames {
public:
    // `paint` draws the whole window once (clear, begin, draw, end).
    WindowFrames(int32_t width, int32_t height, std::function<void()> paint)
        : m_width(width)
        , m_height(height)
        , m_paint(std::move(paint))
        , m_drawn(RedrawGeneration())
    {
    }

    // One frame: the area it painted (0 when nothing changed), and in
    // `surveyed` whether it looked over the whole window.
    int64_t Frame(bool* surveyed = nullptr)
    {
        bool fresh = false;
        EXPECT_TRUE(m_target.Bind(m_width, m_height, fresh));
        if (fresh)
            m_damage.Forget();
        std::vector<DamageBox> within;
        const uint64_t surveys = m_damage.Surveys();
        const bool boxed = !fresh && RedrawWithinSince(m_drawn, within);
        m_drawn = RedrawGeneration();
        int64_t area = 0;
        for (const DamageBox& box : boxed ? m_damage.FrameWithin(m_width, m_height, m_paint, within)
                                          : m_damage.Frame(m_width, m_height, m_paint))
            area += int64_t(box.right - box.left) * (box.bottom - box.top);
        m_target.Present();
        if (surveyed)
            *surveyed = m_damage.Surveys() != surveys;
        return area;
    }

    // Frames until one draws nothing (texts new to the atlas draw once more
    // after the first), at most `most`.
    void Settle(int most = 5)
    {
        for (int i = 0; i < most && Frame() != 0; ++i) { }
    }

    // The picture the window holds is forgotten: the next frame draws whole.
    void Forget() { m_damage.Forget(); }

    FrameTarget& Target() { return m_target; }

private:
    const int32_t m_width;
    const int32_t m_height;
    const std::function<void()> m_paint;
    FrameTarget m_target;
    FrameDamage m_damage;
    uint64_t m_drawn;
};
