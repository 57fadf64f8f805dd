/*
 * Keeps one shared array of colours that turns opaque black on first use, reads out-of-range
 * entries as opaque black and ignores writes to them.
 */
#include "chart/ChartColorTable.h"

#include "engine/tables/StringPreset.h"
#include "globalfunc/Geometry.h"

namespace {

constexpr int FirstText = 7001;
GLColor g_entries[ChartColorTable::Size] = {};
bool g_initialised = false;

void EnsureInitialised()
{
    if (g_initialised)
        return;
    ChartColorTable::Reset();
}

} // namespace

GLColor ChartColorTable::Entry(int n)
{
    EnsureInitialised();
    if (n < 0 || n >= Size)
        return { 0, 0, 0, 1 };
    return g_entries[n];
}

void ChartColorTable::Set(int n, const GLColor& colour)
{
    // Initialising before the write matters: otherwise the first later Entry would run Reset and
    // wipe the colour just set.
    EnsureInitialised();
    if (n >= 0 && n < Size)
        g_entries[n] = colour;
}

void ChartColorTable::Load()
{
    for (int n = 0; n < Size; ++n) {
        const ColorRGBA c = ParseColor(GetText(FirstText + n));
        Set(n, { c.r, c.g, c.b, c.a });
    }
}

void ChartColorTable::Reset()
{
    g_initialised = true;
    for (GLColor& c : g_entries)
        c = { 0, 0, 0, 1 };
}
