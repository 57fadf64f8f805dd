#pragma once

#include "graphics/controls/VisualComponent.h"
#include "graphics/controls/stdtimer.h"

#include <cstdint>

// The base of the picture controls: a picture and a frame animation played
// at FPS frames a second. Subclasses decide what a frame index shows.
class VCCustomPicture : public VisualComponent {
public:
    VCCustomPicture();
    ~VCCustomPicture() override = default;

    void LoadProperties(const VCPropertyBag& bag, const std::string& prefix) override;
    void SaveProperties(VCPropertyBag& bag, const std::string& prefix) override;
    // Reports the end of a counted animation to AnimationEndHandler.
    virtual void AnimationEnd();

    // Starts the animation at StartPosition.
    void Play();
    // Back to the first frame, stopped.
    void ResetAnimation() { FrameCounter.Reset(); }

    VCGlyph Glyph;
    float FPS { 30 };
    int32_t StartPosition { 0 };
    int32_t Step { 1 };
    int32_t FrameCount { 0 }; // 0: Glyph as a still picture
    int32_t Repeat { 0 }; // plays; 0 endless
    bool Playing { false };
    stdtimer::Counter<int32_t> FrameCounter;
    int32_t PlayCount { 0 };

protected:
    // The frame logic of a draw: starts, restarts or ends the animation,
    // advances the counter and returns the index of the frame to show.
    int32_t AdvanceFrame();
    // Corrects StartPosition, Step and FrameCount and fits the frames into
    // `frames` available ones.
    void FitFrames(int64_t frames);
};
