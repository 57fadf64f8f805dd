/*
 * Checks redraw marking through two process-wide counters, one that moves when a mark gets through
 * and one of marks made while painting. Expectations compare a counter with a value read
 * beforehand, since earlier tests may have moved it. The scopes under test act through their
 * lifetimes, so the braces around them decide what is held back, reported or marked.
 */
#include "graphics/display/Redraw.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>

namespace {

// Tells only whether the generation moved while act ran, not how many marks did it.
bool Marks(const std::function<void()>& act)
{
    const uint64_t before = RedrawGeneration();
    act();
    return RedrawGeneration() != before;
}

TEST(RedrawTest, ACaptureHoldsBackThisThreadsMarksUntilPassedOn)
{
    // Held back and dropped.
    EXPECT_FALSE(Marks([] {
        RedrawCapture held;
        MarkRedraw();
        EXPECT_TRUE(held.Take());
        EXPECT_FALSE(held.Take());
    }));
    // Passed on to the windows.
    EXPECT_TRUE(Marks([] {
        RedrawCapture held;
        MarkRedraw();
        if (held.Take())
            held.Pass();
    }));
    // The inner capture passes to the outer one, which still decides.
    EXPECT_FALSE(Marks([] {
        RedrawCapture outer;
        {
            RedrawCapture inner;
            MarkRedraw();
            // Take reports the mark and clears it in the inner capture, so Pass is what hands it
            // on to the outer one.
            EXPECT_TRUE(inner.Take());
            inner.Pass();
        }
        EXPECT_TRUE(outer.Take());
    }));
    // Marks after the capture ended, and marks of other threads, are not held.
    EXPECT_TRUE(Marks([] {
        { RedrawCapture held; }
        MarkRedraw();
    }));
    EXPECT_TRUE(Marks([] {
        RedrawCapture held;
        // The join makes sure the other thread's mark has landed before the generation is read
        // again.
        std::thread([] { MarkRedraw(); }).join();
        EXPECT_FALSE(held.Take());
    }));
}

TEST(RedrawTest, AMarkWhilePaintingIsAReportedFaultThatStillDraws)
{
    const uint64_t faults = RedrawMarksWhilePainting();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Marks([] {
        RedrawPaintScope painting;
        MarkRedraw();
    }));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(RedrawMarksWhilePainting(), faults + 1);
    EXPECT_NE(report.find("a redraw was marked while painting"), std::string::npos) << report;
    // Not painting, painting on another thread, or the controls' update
    // pass inside a paint: no fault.
    testing::internal::CaptureStderr();
    MarkRedraw();
    {
        RedrawPaintScope painting;
        std::thread([] { MarkRedraw(); }).join();
        {
            // The update pass suspends the painting state for its own lifetime; the check after
            // its block shows the state returning.
            RedrawUpdatePass updating;
            EXPECT_FALSE(RedrawPainting());
            EXPECT_TRUE(Marks([] { MarkRedraw(); }));
        }
        EXPECT_TRUE(RedrawPainting());
    }
    EXPECT_FALSE(RedrawPainting());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(RedrawMarksWhilePainting(), faults + 1);
}

TEST(RedrawTest, AScopeMarksOnlyWhenWhatItShowsChanged)
{
    int price = 10;
    std::string text = "10";
    const auto scope = [&](int newPrice, std::string newText) {
        return Marks([&] {
            // The lambda reads both variables by reference, and make_tuple copies them, so the
            // values seen before the assignments survive to be compared when the scope ends.
            // Declared after the assignments, it would see no change.
            RedrawWhenChanged redraw([&] { return std::make_tuple(price, text); });
            price = newPrice;
            text = std::move(newText);
        });
    };
    EXPECT_FALSE(scope(10, "10")); // a repeat
    EXPECT_TRUE(scope(11, "10"));
    EXPECT_TRUE(scope(11, "11"));
    EXPECT_FALSE(scope(11, "11"));
}

} // namespace
