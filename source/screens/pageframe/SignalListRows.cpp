// The rows of a signal list: their places in the list and their drawing from
// the layout's row templates.
#include "screens/pageframe/SignalListRows.h"

#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"

#include <algorithm>

namespace {

void Stamp(VCLabel* label, const std::string& text, const VCColor* colour, bool layOut)
{
    if (!label)
        return;
    label->Caption = text;
    if (colour)
        label->Font.TextColor = *colour;
    if (layOut)
        label->Update();
}

} // namespace

VCColor PackedRowColour(uint32_t packed)
{
    return { float(packed & 0xFF) / 255.0f, float((packed >> 8) & 0xFF) / 255.0f, float((packed >> 16) & 0xFF) / 255.0f,
             1 };
}

void PaintSignalRow(const SignalRowTemplates& t, const SignalRowTexts& row, int32_t dy)
{
    auto draw = t.draw ? t.draw : &DrawTemplateAt;
    auto laidOut = [&t](uint32_t part) { return (t.layOut & part) != 0; };
    if (row.newDate) {
        if (t.rule && t.date) {
            const int32_t left = t.rule->Left;
            draw(t.rule, t.date->Left - t.rule->Width - left, dy);
            draw(t.rule, t.date->Left + t.date->Width - left, dy);
        }
        Stamp(t.date, row.date, nullptr, laidOut(SignalRowTemplates::kLayOutDate));
        draw(t.date, 0, dy);
    } else {
        draw(t.line, 0, dy);
    }
    Stamp(t.name, row.name, &row.nameColour, laidOut(SignalRowTemplates::kLayOutName));
    draw(t.name, 0, dy);
    draw(t.message, 0, dy);
    draw(t.state, 0, dy);
    if (row.time) {
        Stamp(t.time, *row.time, nullptr, laidOut(SignalRowTemplates::kLayOutTime));
        draw(t.time, 0, dy);
    }
    const bool layOutChange = laidOut(SignalRowTemplates::kLayOutChange);
    Stamp(t.price, row.price, &row.changeColour, layOutChange);
    draw(t.price, 0, dy);
    Stamp(t.change, row.change, &row.changeColour, layOutChange);
    draw(t.change, 0, dy);
}

void FitSignalListScroll(VCScrollBar* bar, int32_t rowsHeight, const VisualComponent* listPanel)
{
    if (!bar)
        return;
    bar->Max = std::max(0, rowsHeight - (listPanel ? listPanel->Height : 0));
    bar->Position = 0;
}
