#pragma once

#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCColor.h"

// Small pieces the chips pages share: how they bind their controls, and how
// the institutional-investor frame's pages fit.
#include <cstdint>
#include <string>

class CustomUI;
class VisualComponent;

// The control `name` of ui's layout, bound to ui and hidden when `hide`; null
// when the layout has no such control.
VisualComponent* BindChipsPart(CustomUI& ui, const std::string& name, bool hide);

// The red of a rise, the green of a fall and the white of no change in the
// chips pages' texts.
constexpr VCColor kChipsRise { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
constexpr VCColor kChipsFall { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
constexpr VCColor kChipsFlat { 1, 1, 1, 1 };

// The colour of a figure by its sign.
inline VCColor ChipsSignColour(double value) { return value > 0 ? kChipsRise : value < 0 ? kChipsFall : kChipsFlat; }

// An opaque colour packed as 0xBBGGRR (red in the low byte), as the quote
// rows carry it.
inline VCColor ChipsPackedColour(uint32_t bgr)
{
    return { float(bgr & 0xff) / 255.0f, float((bgr >> 8) & 0xff) / 255.0f, float((bgr >> 16) & 0xff) / 255.0f, 1 };
}

// A page of the institutional-investor frame fitted to its area. The layout is
// laid out again from the document at the origin: a page already moved to its
// place starts from (0, 0), and its owner moves it back after the resize. Then
// the page is scaled against the design size `base`'s hint gives and `base` is
// stretched over the area (FitPageToArea); the caller lays out its own parts.
void FitToplegalPage(CustomUI& page, VisualComponent* base, int32_t width, int32_t height);
