/*
 * Builds the wheel by walking one running colour through six channel moves, recording it after
 * each step.
 */
#include "chart/ColourWheel.h"

std::vector<ColorRGBA> MakeColourWheel()
{
    // 1/64 is exact in binary, so the sums carry no rounding error and each segment ends at
    // exactly 0 or 1.
    constexpr float kStep = 1.0f / float(kColourWheelSteps);
    // Per segment: the channel that moves and its direction.
    struct Move {
        float ColorRGBA::*channel;
        float sign;
    };
    const Move moves[6] = { { &ColorRGBA::b, 1 },  { &ColorRGBA::r, -1 }, { &ColorRGBA::g, 1 },
                            { &ColorRGBA::b, -1 }, { &ColorRGBA::r, 1 },  { &ColorRGBA::g, -1 } };
    std::vector<ColorRGBA> wheel;
    wheel.reserve(kColourWheelSize);
    ColorRGBA colour { 1, 0, 0, 1 };
    for (const Move& move : moves)
        for (int i = 0; i < kColourWheelSteps; ++i) {
            colour.*move.channel += move.sign * kStep;
            wheel.push_back(colour);
        }
    return wheel;
}
