#pragma once

// What a member reads on a screen: every text one frame draws, in the order
// it is drawn, each with the colour it is drawn in. Screens lay out more
// than the 256 x 256 test context holds, and a viewer leaves out what lies
// past the surface, so the frame is drawn on a surface of the design size;
// what falls outside the context is only not rasterised.
#include "graphics/display/ShapeDisplay.h"
#include "graphics/display/TextDrawn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

struct DrawnText {
    std::string text;
    uint32_t colour { 0 }; // the display's first text colour, red in the lowest byte
    // Where the text starts on the surface, before scaling; only where
    // `placed` (a hook of a test's own tells no place).
    int32_t x { 0 };
    int32_t y { 0 };
    bool placed { false };
    // The height it is drawn at, in window pixels: its font size times the
    // display's text scale (only where `placed`).
    float pixels { 0 };
};

// Records every text a display draws, its colour and its place, into
// `texts` while it lives.
class PlacedTextRecorder {
public:
    explicit PlacedTextRecorder(std::vector<DrawnText>& texts)
    {
        TextPlacedHook() = [&texts](const ShapeDisplay& display, const std::string& text, int32_t x, int32_t y) {
            float scaleX = 1, scaleY = 1;
            display.GetTextScale(scaleX, scaleY);
            texts.push_back({ text, display.GetTextColor1(), display.GetViewport().left + x,
                              display.GetViewport().top + y, true, float(display.GetFontSize()) * scaleX });
        };
    }
    ~PlacedTextRecorder() { TextPlacedHook() = nullptr; }
    PlacedTextRecorder(const PlacedTextRecorder&) = delete;
    PlacedTextRecorder& operator=(const PlacedTextRecorder&) = delete;
};

struct DrawnFrame {
    std::vector<DrawnText> texts;

    // The place of the first text at or after `from` that equals `text`;
    // texts.size() when none does.
    size_t Find(const std::string& text, size_t from = 0) const
    {
        for (size_t i = from; i < texts.size(); ++i)
            if (texts[i].text == text)
                return i;
        return texts.size();
    }
    // The place of the first text at or after `from` that holds `piece`.
    size_t FindPiece(const std::string& piece, size_t from = 0) const
    {
        for (size_t i = from; i < texts.size(); ++i)
            if (texts[i].text.find(piece) != std::string::npos)
                return i;
        return texts.size();
    }
    bool Has(const std::string& text) const { return Find(text) < texts.size(); }
    // The text `offset` places after the first `anchor`, or "" when either
    // is missing.
    std::string After(const std::string& anchor, size_t offset = 1) const
    {
        const size_t at = Find(anchor);
        return at + offset < texts.size() ? texts[at + offset].text : std::string();
    }
    // Every text run together as a line that wraps reads: pieces of one
    // line in a row with nothing between.
    std::string Run() const
    {
        std::string all;
        for (const DrawnText& t : texts)
            all += t.text;
        return all;
    }
    // Every text run together with `|` between, for a failure's message.
    std::string Joined() const
    {
        std::string all;
        for (const DrawnText& t : texts)
            all += t.text + "|";
        return all;
    }
};

// Red for a rise and green for a fall, as the palette's rising and falling
// colours are: one channel well above the other two.
inline bool IsRisingRed(uint32_t colour)
{
    const int r = int(colour & 255), g = int(colour >> 8 & 255), b = int(colour >> 16 & 255);
    return r > 150 && g < r - 80 && b < r - 80;
}
inline bool IsFallingGreen(uint32_t colour)
{
    const int r = int(colour & 255), g = int(colour >> 8 & 255), b = int(colour >> 16 & 255);
    return g > 120 && r < g - 60 && b < g - 60;
}

// One whole frame of `manager` drawn on `display`, the texts recorded.
template<typename Manager>
DrawnFrame DrawFrameTextColours(ShapeDisplay& display, Manager& manager, int32_t width = 1920, int32_t height = 1024)
{
    DrawnFrame frame;
    PlacedTextRecorder recorder(frame.texts);
    int32_t oldWidth = 0, oldHeight = 0;
    display.GetSurfaceSize(oldWidth, oldHeight);
    display.SetSurfaceSize(width, height);
    display.BeginFrame();
    display.SetViewport(nullptr);
    display.SetClipRect(nullptr);
    manager.Draw();
    display.EndFrame();
    display.SetSurfaceSize(oldWidth, oldHeight);
    display.SetViewport(nullptr);
    display.SetClipRect(nullptr);
    return frame;
}

// One whole frame of `manager` drawn on `display` at the surface it has.
template <class Display, class Manager>
std::vector<DrawnText> DrawColouredFrame(Display& display, Manager& manager)
{
    std::vector<DrawnText> drawn;
    {
        PlacedTextRecorder recorder(drawn);
        display.BeginFrame();
        display.SetViewport(nullptr);
        display.SetClipRect(nullptr);
        manager.Draw();
        display.EndFrame();
    }
    return drawn;
}

// The index of the first text drawn at or after `from` that equals `text`,
// or npos.
inline size_t DrawnAt(const std::vector<DrawnText>& drawn, const std::string& text, size_t from = 0)
{
    for (size_t i = from; i < drawn.size(); ++i)
        if (drawn[i].text == text)
            return i;
    return std::string::npos;
}

// `texts` in the order their first drawing comes; a text never drawn is
// left out.
inline std::vector<std::string> DrawnOrder(const std::vector<DrawnText>& drawn, const std::vector<std::string>& texts)
{
    std::vector<std::pair<size_t, std::string>> at;
    for (const std::string& text : texts) {
        const size_t i = DrawnAt(drawn, text);
        if (i != std::string::npos)
            at.emplace_back(i, text);
    }
    std::sort(at.begin(), at.end());
    std::vector<std::string> order;
    for (const auto& entry : at)
        order.push_back(entry.second);
    return order;
}

// A text colour's channels.
inline int RedOf(uint32_t c) { return int(c & 0xFF); }
inline int GreenOf(uint32_t c) { return int((c >> 8) & 0xFF); }
inline int BlueOf(uint32_t c) { return int((c >> 16) & 0xFF); }

// A picked tab or button draws its caption in the palette's highlight, a
// colour; the others in a grey or white.
inline bool IsGreyish(uint32_t c)
{
    const int hi = std::max({ RedOf(c), GreenOf(c), BlueOf(c) }), lo = std::min({ RedOf(c), GreenOf(c), BlueOf(c) });
    return hi - lo < 40;
}

// The texts drawn on the line of `drawn[at]` (starting within `slack`
// pixels of its height), left to right as a member reads them, whatever
// order they were drawn in: a header whose captions are drawn column by
// column of several lists.
inline std::vector<std::string> LineLeftToRight(const std::vector<DrawnText>& drawn, size_t at, int32_t slack = 2)
{
    std::vector<const DrawnText*> line;
    if (at >= drawn.size() || !drawn[at].placed)
        return {};
    for (const DrawnText& t : drawn)
        if (t.placed && std::abs(t.y - drawn[at].y) <= slack)
            line.push_back(&t);
    std::stable_sort(line.begin(), line.end(), [](const DrawnText* a, const DrawnText* b) { return a->x < b->x; });
    std::vector<std::string> texts;
    for (const DrawnText* t : line)
        texts.push_back(t->text);
    return texts;
}
inline std::vector<std::string> LineLeftToRight(const DrawnFrame& frame, size_t at, int32_t slack = 2)
{
    return LineLeftToRight(frame.texts, at, slack);
}

// The texts drawn on the line of `drawn[at]` that start at or right of
// `left` and left of `right`, left to right, whole with their colours and
// places: one row of a list whose cells are not drawn in their reading
// order (the best five draws its bids' column, then its asks'), or of one
// of several lists side by side, to read with RowReads from 0.
inline std::vector<DrawnText> LineCellsLeftToRight(const std::vector<DrawnText>& drawn, size_t at, int32_t left,
                                                   int32_t slack = 2, int32_t right = INT32_MAX)
{
    std::vector<DrawnText> line;
    if (at >= drawn.size() || !drawn[at].placed)
        return line;
    for (const DrawnText& t : drawn)
        if (t.placed && t.x >= left && t.x < right && std::abs(t.y - drawn[at].y) <= slack)
            line.push_back(t);
    std::stable_sort(line.begin(), line.end(), [](const DrawnText& a, const DrawnText& b) { return a.x < b.x; });
    return line;
}

// One cell of a list row as the member should read it: its text and its
// colour's sign (kRise red, kFall green, kFlat neither, kAnyColour any).
struct CellWant {
    enum Sign { kFall = -1, kFlat = 0, kRise = 1, kAnyColour = 2 };
    enum Place { kNextCell, kNextLine };
    std::string text;
    int sign { kAnyColour };
    // kNextLine: a further line of the cell before, below it.
    Place place { kNextCell };
};

// The drawn texts from `at` on read `cells` one after another, in the
// heading order they are given in, each in its sign's colour; where the
// places are known, each cell starts right of the one before, as the
// headings stand (a cell drawn in its turn but under another heading reads
// out of place); a cell's further line lies below its first.
inline ::testing::AssertionResult RowReads(const std::vector<DrawnText>& drawn, size_t at,
                                           const std::vector<CellWant>& cells)
{
    std::ostringstream faults;
    // The rightmost start of the cell before's lines.
    int32_t cellRight = 0;
    for (size_t k = 0; k < cells.size(); ++k) {
        if (at + k >= drawn.size()) {
            faults << "cell " << k << " \"" << cells[k].text << "\" not drawn; ";
            break;
        }
        const DrawnText& cell = drawn[at + k];
        if (cell.text != cells[k].text)
            faults << "cell " << k << " reads \"" << cell.text << "\", not \"" << cells[k].text << "\"; ";
        const bool red = IsRisingRed(cell.colour), green = IsFallingGreen(cell.colour);
        const int sign = cells[k].sign;
        const bool coloured = sign == CellWant::kAnyColour || (sign == CellWant::kRise && red) ||
                              (sign == CellWant::kFall && green) || (sign == CellWant::kFlat && !red && !green);
        if (!coloured)
            faults << "cell " << k << " \"" << cell.text << "\" in colour " << std::hex << cell.colour << std::dec
                   << " for sign " << sign << "; ";
        const DrawnText* before = k > 0 ? &drawn[at + k - 1] : nullptr;
        if (before && cell.placed && before->placed) {
            if (cells[k].place == CellWant::kNextLine) {
                if (cell.y <= before->y)
                    faults << "cell " << k << " \"" << cell.text << "\" at y " << cell.y << ", not below \""
                           << before->text << "\" at " << before->y << "; ";
                cellRight = std::max(cellRight, cell.x);
            } else if (cell.x <= cellRight) {
                faults << "cell " << k << " \"" << cell.text << "\" starts at x " << cell.x
                       << ", not right of the cell before at " << cellRight << "; ";
            }
        }
        if (cells[k].place == CellWant::kNextCell)
            cellRight = cell.x;
    }
    if (faults.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.str();
}
inline ::testing::AssertionResult RowReads(const DrawnFrame& frame, size_t at, const std::vector<CellWant>& cells)
{
    return RowReads(frame.texts, at, cells);
}
