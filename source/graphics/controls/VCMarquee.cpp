/*
 * Moves lines of text by one running number, Position, whose unit depends on MarqueeType. Restart
 * derives line height, character width and the starting Position from the current fields, so a
 * change of font, size or type takes effect through it. Update adds elapsed time times Speed to
 * Position, and the branch for the type decides when a line, page or play has ended. Draw turns
 * the same Position into pixels or a byte count without changing it. When CountPlay sets Finished,
 * Update does nothing more until Restart.
 */
#include "graphics/controls/VCMarquee.h"

#include "graphics/controls/TextLines.h"
#include "graphics/controls/VCControlFactory.h"
#include "graphics/controls/stdtimer.h"
#include "graphics/display/Redraw.h"

#include <algorithm>
#include <limits>

VCEnumValue VCMarquee::MarqueeTypes(int32_t index)
{
    VCEnumValue value;
    // The names stand in the order of enum Type, so a MarqueeType value is the position of its own
    // name.
    value.Names = { "DEFAULT", "NEWS", "STARWAR", "RPG" };
    value.Index = index;
    return value;
}

void VCMarquee::RegisterClass()
{
    VCControlFactory::Register(VCControlFactory::Marquee, [] { return new VCMarquee(); });
}

void VCMarquee::LoadProperties(const VCPropertyBag& bag, const std::string& prefix)
{
    VisualComponent::LoadProperties(bag, prefix);
    if (LoadListProperty(bag, prefix + "Lines", Lines))
        StripLineEnds(Lines);
    // Only the face, style, size and alignment: the colours are the canvas's.
    VCFontStyle font;
    if (LoadFontProperty(bag, prefix + "Font", font)) {
        Font.FontName = font.FontName;
        Font.SetStyleWord(font.StyleWord());
        Font.FontSize = font.FontSize;
    }
    LoadIntProperty(bag, prefix + "LineHeight", LineHeight);
    LoadBoolProperty(bag, prefix + "AutoLineHeight", AutoLineHeight);
    LoadEnumProperty(bag, prefix + "MarqueeType", MarqueeType);
    LoadFloatProperty(bag, prefix + "Speed", Speed);
    LoadIntProperty(bag, prefix + "RepeatCount", RepeatCount);
    LoadBoolProperty(bag, prefix + "AutoPause", AutoPause);
    // Comes last because it measures with the font and divides by the sizes read above.
    Restart();
}

void VCMarquee::SaveProperties(VCPropertyBag& bag, const std::string& prefix)
{
    VisualComponent::SaveProperties(bag, prefix);
    bag.emplace_back(prefix + "Lines", WithLineEnds(Lines));
    bag.emplace_back(prefix + "Font", Font);
    bag.emplace_back(prefix + "LineHeight", LineHeight);
    bag.emplace_back(prefix + "AutoLineHeight", AutoLineHeight);
    bag.emplace_back(prefix + "MarqueeType", MarqueeTypes(MarqueeType));
    bag.emplace_back(prefix + "Speed", Speed);
    bag.emplace_back(prefix + "RepeatCount", RepeatCount);
    bag.emplace_back(prefix + "AutoPause", AutoPause);
}

void VCMarquee::GiveCanvasFont()
{
    Canvas.Font.FontName = Font.FontName;
    Canvas.Font.SetStyleWord(Font.StyleWord());
    Canvas.Font.FontSize = Font.FontSize;
}

void VCMarquee::Restart()
{
    GiveCanvasFont();
    int32_t width = 0, height = 0;
    Canvas.MeasureCharSize(width, height);
    // Both are divisors; without a display to measure the old values stay.
    if (width > 0)
        CharWidth = width;
    // A measured height of 10 gives a LineHeight of 11: 10 * 1.1 + 0.5 is 11.5, and the cast drops
    // the fraction.
    if (AutoLineHeight && height > 0)
        LineHeight = int32_t(float(height) * 1.1f + 0.5f);
    CharWidth = std::max(CharWidth, 1);
    LineHeight = std::max(LineHeight, 1);
    VisibleLines = Height / LineHeight;
    FirstLine = 0;
    Position = MarqueeType == STARWAR ? -float(VisibleLines + 1) : 0.0f;
    LastTick = stdtimer::TickMs();
    CurrentLine = 0;
    PlayCount = 0;
    Paused = false;
    Finished = false;
    MeasureCurrentLine();
}

// Measures in the font the canvas holds, so GiveCanvasFont has to come first. When CurrentLine is
// past the end, LineWidth keeps its old value.
void VCMarquee::MeasureCurrentLine()
{
    int32_t height = 0;
    if (ValidLine(CurrentLine))
        Canvas.MeasureText(Lines[size_t(CurrentLine)], LineWidth, height);
}

int32_t VCMarquee::LineCount() const
{
    return int32_t(std::min<size_t>(Lines.size(), size_t(std::numeric_limits<int32_t>::max())));
}

int32_t VCMarquee::LineBytes(int32_t index) const
{
    if (!ValidLine(index))
        return 0;
    return int32_t(std::min<size_t>(Lines[size_t(index)].size(), size_t(std::numeric_limits<int32_t>::max())));
}

// With RepeatCount 3 the first two ends return true and the third sets Finished. The count stops
// at the largest int32_t, so an endless marquee cannot overflow it.
bool VCMarquee::CountPlay()
{
    if (PlayCount < std::numeric_limits<int32_t>::max())
        ++PlayCount;
    if (RepeatCount == 0 || PlayCount < RepeatCount)
        return true;
    Finished = true;
    return false;
}

void VCMarquee::Update()
{
    if (Finished)
        return;
    const uint32_t now = stdtimer::TickMs();
    // The unsigned difference stays right when the 32-bit tick count wraps round between two
    // updates.
    const float dt = float(now - LastTick) / 1000.0f;
    // Also moved on while paused, so the paused time is not made up in one jump afterwards.
    LastTick = now;
    Position += (Paused ? 0.0f : dt) * Speed;
    // A running marquee moves every frame.
    if (!Paused && Speed != 0 && Visible)
        MarkRedraw();
    switch (MarqueeType) {
    case DEFAULT:
    case NEWS:
        UpdateRunning();
        break;
    case STARWAR:
        // When Position equals LineCount() the last line lies one LineHeight above the top edge,
        // so beyond that nothing is left in view.
        if (Position > float(LineCount()) && CountPlay())
            Position = -float(VisibleLines + 1);
        break;
    case RPG:
        UpdateTyping();
        break;
    default:
        break;
    }
}

// Position counts character widths here. With LineWidth 120, Width 200 and CharWidth 8 the limit
// is 320 / 8 + 2 = 42, where the line starts at x -136 and ends at -16, out of view.
void VCMarquee::UpdateRunning()
{
    if (ValidLine(CurrentLine)) {
        // Gone out at the left edge.
        const int64_t out = (int64_t(LineWidth) + Width) / CharWidth + 2;
        if (double(Position) > double(out)) {
            Position = 0;
            ++CurrentLine;
            MeasureCurrentLine();
        }
    } else if (CurrentLine >= LineCount() && CountPlay()) {
        Position = 0;
        CurrentLine = 0;
        MeasureCurrentLine();
    }
}

void VCMarquee::UpdateTyping()
{
    const int64_t count = LineCount();
    const int64_t pageEnd = int64_t(FirstLine) + VisibleLines;
    // The line being typed.
    int64_t typing = FirstLine;
    if (VisibleLines > 0) {
        double typed = 0;
        for (int64_t i = FirstLine;; ++i) {
            if (i >= count) {
                typing = count;
                break;
            }
            if (i >= pageEnd) {
                typing = pageEnd;
                break;
            }
            typed += LineBytes(int32_t(i));
            if (typed > double(Position)) {
                typing = i;
                break;
            }
        }
    }
    if (typing == pageEnd) {
        if (AutoPause) {
            Paused = true;
        } else {
            // The next page counts its bytes from zero again, so FirstLine and Position must
            // change together.
            FirstLine = int32_t(std::min<int64_t>(pageEnd, std::numeric_limits<int32_t>::max()));
            Position = 0;
        }
    }
    if (typing >= count && CountPlay() && !Paused) {
        Position = 0;
        FirstLine = 0;
    }
}

void VCMarquee::Draw()
{
    switch (MarqueeType) {
    case DEFAULT:
        DrawRunning(false);
        break;
    case NEWS:
        DrawRunning(true);
        break;
    case STARWAR:
        DrawCrawl();
        break;
    case RPG:
        DrawTyped();
        break;
    default:
        break;
    }
}

void VCMarquee::DrawRunning(bool centred)
{
    if (!ValidLine(CurrentLine))
        return;
    // Enters at the right edge and moves left.
    int32_t x = TruncToInt(double(float(Width) - float(CharWidth) * Position + 0.5f));
    // The line stands at its centred place until the running x falls below it. With Width 200,
    // LineWidth 120 and CharWidth 8 it stands at 40 until Position passes 20. A line wider than
    // the control starts at 0.
    if (centred)
        x = std::min(x, LineWidth > Width ? 0 : (Width - LineWidth) / 2);
    Canvas.MoveTo(x, 0);
    Canvas.DrawText(Lines[size_t(CurrentLine)]);
}

void VCMarquee::DrawCrawl()
{
    for (int32_t i = 0; i < LineCount(); ++i) {
        const int32_t y = TruncToInt(double(float(LineHeight) * (float(i) - Position)));
        // Lines cut by the top or bottom edge are still drawn. The sum is taken in 64 bits so that
        // a large y cannot overflow.
        if (int64_t(y) + LineHeight > 0 && y < Height) {
            Canvas.MoveTo(0, y);
            Canvas.DrawText(Lines[size_t(i)]);
        }
    }
}

// Must count bytes as UpdateTyping does, or pages would turn before or after their text is
// complete. With lines of 5 and 3 bytes, Position 6 draws the first line whole and leaves 1 byte
// for the second.
void VCMarquee::DrawTyped()
{
    double before = 0; // bytes of the page above the line
    for (int32_t k = 0; k < VisibleLines; ++k) {
        const int64_t i = int64_t(FirstLine) + k;
        if (i >= LineCount())
            break;
        if (!ValidLine(int32_t(i)))
            continue;
        const std::string& line = Lines[size_t(i)];
        Canvas.MoveTo(0, k * LineHeight);
        if (before + double(line.size()) <= double(Position)) {
            Canvas.DrawText(line);
            before += double(line.size());
            continue;
        }
        // Whole characters only; a malformed byte is one character.
        const double allowed = double(Position) - before;
        size_t shown = 0;
        while (shown < line.size()) {
            const size_t next = shown + size_t(TextCharStep(line, shown));
            // A character of several bytes appears only once Position covers its last byte.
            if (double(next) > allowed)
                break;
            shown = next;
        }
        if (shown > 0)
            Canvas.DrawText(line.substr(0, shown));
        break;
    }
}

// Runs one Update with AutoPause off, so that a full page turns in place of stopping again. Paused
// stays set during that call, which keeps Position from advancing by the time spent waiting.
void VCMarquee::Continue()
{
    if (Finished || !Paused)
        return;
    const bool autoPause = AutoPause;
    AutoPause = false;
    Update();
    AutoPause = autoPause;
    Paused = false;
}

// The canvas gets its font first because wrapping depends on text widths. CurrentLine, LineWidth
// and Position are left alone; Restart sets them for the new lines.
void VCMarquee::WrapLines()
{
    GiveCanvasFont();
    // Each line a paragraph of its own while wrapping.
    TextLines lines;
    for (const std::string& line : Lines)
        lines.push_back(line + "\n");
    lines.WrapAll(this);
    Lines.assign(lines.begin(), lines.end());
    StripLineEnds(Lines);
}
