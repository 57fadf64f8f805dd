#pragma once

#include "graphics/controls/VCColor.h"

#include <cstdint>
#include <string>
#include <vector>

class VCLabel;
class VCScrollBar;
class VisualComponent;

// The row templates of a signal list: hidden controls of the layout that
// each row draws moved to its place. Any may be missing (null).
struct SignalRowTemplates {
    // Which captions are laid out again after they change, so right-aligned
    // stamps keep their edge.
    enum LayOut : uint32_t { kLayOutDate = 1, kLayOutName = 2, kLayOutTime = 4, kLayOutChange = 8 };

    VisualComponent* rule { nullptr }; // drawn either side of the date
    VCLabel* date { nullptr };
    VisualComponent* line { nullptr }; // the separator of a row without a date
    VCLabel* name { nullptr };
    VisualComponent* message { nullptr };
    VisualComponent* state { nullptr };
    VCLabel* time { nullptr };
    VCLabel* price { nullptr };
    VCLabel* change { nullptr };
    uint32_t layOut { kLayOutName };
    // How a template is drawn moved by (dx, dy).
    void (*draw)(VisualComponent*, int32_t, int32_t) { nullptr };
};

// A row colour packed red in the low byte, drawn opaque (the packing keeps
// no alpha).
VCColor PackedRowColour(uint32_t packed);

// What one row shows.
struct SignalRowTexts {
    bool newDate { false }; // the date with its rules, else the plain line
    const std::string& date;
    const std::string& name;
    VCColor nameColour;
    const std::string* time { nullptr }; // null: the time is not drawn
    const std::string& price;
    const std::string& change;
    VCColor changeColour;
};

// Draws one row `dy` below the templates' place: the date (or the line),
// the name, the message and state glyphs, the time and the price and change.
void PaintSignalRow(const SignalRowTemplates& templates, const SignalRowTexts& row, int32_t dy);

// Where a signal list's row type keeps its place: top, height, whether it
// starts a date, its date and whether it shows.
template <typename Row>
struct SignalRowFields {
    int32_t Row::*top;
    int32_t Row::*height;
    bool Row::*newDate;
    std::string Row::*date;
    bool Row::*visible;
};

// What a layout of the rows gave: their height and how many show.
struct SignalRowsExtent {
    int32_t height { 0 };
    int32_t shown { 0 };
};

// Lays the shown rows out one under another, `rowHeight` each; a row starts
// a date where its date differs from the shown row above (or, for the first,
// from an empty date).
template <typename Row>
SignalRowsExtent PlaceSignalRows(std::vector<Row>& rows, int32_t rowHeight, const SignalRowFields<Row>& fields)
{
    SignalRowsExtent extent;
    std::string previousDate;
    for (Row& row : rows) {
        if (!(row.*fields.visible))
            continue;
        row.*fields.top = extent.height;
        row.*fields.height = rowHeight;
        row.*fields.newDate = row.*fields.date != previousDate;
        previousDate = row.*fields.date;
        extent.height += rowHeight;
        ++extent.shown;
    }
    return extent;
}

// The list's scroll bar after a layout: back at the top, its range what the
// rows stand out below the list panel.
void FitSignalListScroll(VCScrollBar* bar, int32_t rowsHeight, const VisualComponent* listPanel);
