/*
 * Turns elapsed time into a frame index for picture controls. Play copies the animation fields
 * into FrameCounter, and AdvanceFrame, called at a draw, starts or restarts the counter, steps it
 * and returns its value. Playing tells an animation still to be reported from one whose end has
 * been handled.
 */
#include "graphics/controls/VCCustomPicture.h"

#include <algorithm>
#include <limits>

VCCustomPicture::VCCustomPicture()
{
    FrameCounter.Mode = stdtimer::Clock::REPEATING;
}

void VCCustomPicture::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VisualComponent::LoadProperties(bag, prefix);
    LoadFloatProperty(bag, prefix + "FPS", FPS);
    LoadIntProperty(bag, prefix + "StartPosition", StartPosition);
    LoadIntProperty(bag, prefix + "Step", Step);
    LoadIntProperty(bag, prefix + "FrameCount", FrameCount);
    LoadIntProperty(bag, prefix + "Repeat", Repeat);
    // The next draw starts afresh, also after a counted animation ended.
    Playing = false;
    FrameCounter.Reset();
}

void VCCustomPicture::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VisualComponent::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "FPS", FPS);
    bag.emplace_back(prefix + "StartPosition", StartPosition);
    bag.emplace_back(prefix + "Step", Step);
    bag.emplace_back(prefix + "FrameCount", FrameCount);
    bag.emplace_back(prefix + "Repeat", Repeat);
}

void VCCustomPicture::AnimationEnd()
{
    Fire(AnimationEndHandler, VCHandlerArgs {});
}

void VCCustomPicture::Play()
{
    FrameCounter.Loop = Repeat == 0;
    // An FPS of 0 or below gives a period that never elapses.
    FrameCounter.Period = 1.0f / FPS;
    // StartPosition 2, Step 3 and FrameCount 4 run from 2 to 2 + 3 * 3 = 11, the last frame
    // included.
    FrameCounter.From = StartPosition;
    // In 64 bits: screens may set the fields to anything.
    const int64_t last = int64_t(StartPosition) + int64_t(Step) * (int64_t(FrameCount) - 1);
    FrameCounter.To = int32_t(std::clamp<int64_t>(last, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
    FrameCounter.StepSize = Step;
    FrameCounter.Start();
    PlayCount = 0;
    Playing = true;
}

int32_t VCCustomPicture::AdvanceFrame()
{
    if (FrameCounter.Ended) {
        // The end is reported once: afterwards the last frame just stays.
        if (Playing) {
            ++PlayCount;
            // Repeat 3 restarts after the first and second end and stops at the third.
            if (PlayCount < Repeat) {
                FrameCounter.Start();
            } else {
                // Cleared before the handler runs, so a Play called from it keeps its own Playing
                // = true.
                Playing = false;
                AnimationEnd();
            }
        }
    } else if (!Playing) {
        Play();
    }
    FrameCounter.Update();
    // Taken again at each draw, so a changed FPS acts on a running animation.
    FrameCounter.Period = 1.0f / FPS;
    return FrameCounter.Value;
}

void VCCustomPicture::FitFrames(int64_t frames)
{
    if (StartPosition < 0)
        StartPosition = 0;
    if (FrameCount < 0)
        FrameCount = 0;
    if (Step <= 0)
        Step = 1;
    if (frames <= 0) {
        StartPosition = 0;
        FrameCount = 0;
        return;
    }
    const int64_t last = frames - 1;
    if (StartPosition > last)
        StartPosition = int32_t(last);
    // With 10 frames, StartPosition 2, Step 3 and FrameCount 5 would reach 14; the count becomes
    // (9 - 2) / 3 + 1 = 3, showing 2, 5 and 8.
    if (int64_t(StartPosition) + int64_t(Step) * (int64_t(FrameCount) - 1) > last)
        FrameCount = int32_t((last - StartPosition) / Step + 1);
}
