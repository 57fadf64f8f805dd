#pragma once

#include <cstdint>
#include <string>

class VCLabel;
class VisualComponent;

// Screens draw one hidden template control at many places (rows, cells,
// axis ticks). Painting must change nothing it shows, so these draw a
// control somewhere else without moving it (VisualComponent::DrawAt); a
// null control draws nothing. Frame thread only.

// Draws a control as if moved by (dx, dy).
void DrawControlAt(VisualComponent* control, int32_t dx, int32_t dy);
// Draws a control as if its top-left corner stood at (left, top).
void DrawControlPlaced(VisualComponent* control, int32_t left, int32_t top);
// Draws a hidden template control as if moved by (dx, dy), leaving it
// where and as it was.
void DrawTemplateAt(VisualComponent* control, int32_t dx, int32_t dy);
// DrawTemplateAt with the top-left corner at (left, top).
void DrawTemplatePlaced(VisualComponent* control, int32_t left, int32_t top);
// Draws `cover` (a "no data" label) over the whole of `area`, sized to it for
// the moment; nothing when either is null.
void DrawOverPanel(VisualComponent* cover, const VisualComponent* area);
// The same over a rectangle in desktop pixels.
void DrawOverRect(VisualComponent* cover, int32_t left, int32_t top, int32_t width, int32_t height);
// DrawControlAt for a label template showing `text`; its caption is put back.
void DrawTextAt(VCLabel* label, const std::string& text, int32_t dx, int32_t dy);
