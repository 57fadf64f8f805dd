#pragma once

// Colours and typed texts the overview's painters share.
#include "graphics/controls/VCColor.h"
#include "graphics/controls/VisualComponent.h"

#include <cstdint>

namespace marketdraw {

constexpr VCColor kRise { 0.882353f, 0.231373f, 0.231373f, 1 };
constexpr VCColor kFall { 0.192157f, 0.662745f, 0.192157f, 1 };
constexpr VCColor kFlat { 1, 1, 1, 1 };
constexpr VCColor kRiseText = kRise;
constexpr VCColor kFallText = kFall;
constexpr VCColor kFlatText = kFlat;

// Typed texts the painters format through.
constexpr int32_t kPriceText = 9;
constexpr int32_t kCountText = 16;
// The market's own symbol, the key of its institutional rows.
constexpr int32_t kMarketSymbolText = 3002;

} // namespace marketdraw
