#pragma once

#include "screens/marketkline/BigKBar.h"
#include "screens/marketkline/BigKScale.h"

#include <cstdint>
#include <vector>

// The futures twins of the big K-line scale passes: volumes in place of
// traded values, no institutional figures.
namespace txfscale {

// The scale over bars first .. first + visible - 1 (inside the list). The
// minute variant leaves the first visible bar out of the marks and does not
// round the volume up past its maximum. An empty list changes nothing.
void ComputeKScale(const std::vector<FutureBigKBar>& bars, int32_t first, int32_t visible,
                   const bigk::OverlaySwitches& overlays, bool minute, bigk::KScale& scale);
// The session's realtime scale, centred on the reference price, with five
// price labels over `height` pixels. An empty series changes nothing.
void BuildRealtimeScale(const std::vector<FutureBigKBar>& minutes, float referencePrice, int32_t height,
                        bigk::RealtimeScale& scale);

} // namespace txfscale
