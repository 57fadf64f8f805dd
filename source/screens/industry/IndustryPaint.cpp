/*
 * Turns the data center's sector rows into sorted tiles, draws them as a two-column ranking list
 * and a rising and a falling treemap, and shows the concept and group rows as a three-column grid
 * of cells. BuildTiles sorts m_tiles by falling value, and the rest leans on that order: a treemap
 * rectangle finds its tile by its place alone, counted from the front when rising and from the
 * back when falling. LayoutRows then gives the tiles their rows and the ranking its scroll range.
 * A mouse-down stores the index it hit, and the mouse-up selects only if IsGridTap accepts the
 * pair. Painting and hit testing repeat the same geometry, so a change to one needs the other.
 */
#include "datacenter/records/SectorRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/NumberFormat.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "screens/industry/IndustryPageframeUI.h"
#include "screens/industry/CellGrid.h"
#include "screens/industry/SignColour.h"
#include "screens/stocklist/FivePricePanel.h"
#include "screens/strategy/GridTap.h"
#include "ui/ControlBinding.h"

#include <algorithm>
#include <cmath>

namespace industry_paint {

// Display texts of the figures: a plain number and a percentage.
constexpr int32_t kNumberText = 9;
constexpr int32_t kPercentText = 70;
constexpr int32_t kAmountDecimals = 2;
// In the ranking bars red marks a value above 0 and green one below it; the treemap fills take
// their colours from the rectangles' tags instead.
const GLColor kUp { 0.882f, 0.231f, 0.231f, 1 };
const GLColor kDown { 0.192f, 0.663f, 0.192f, 1 };
const GLColor kBlack { 0, 0, 0, 1 };

// An unknown kind gives 0 for each row, so the stable sort leaves the tiles in list order and no
// row gets a bar.
float FieldOf(const GameCenter::Industry& row, int32_t kind)
{
    switch (kind) {
    case industry::ValueAmount: return row.value60;
    case industry::ValueRatio: return row.value68;
    case industry::ValueChangePercent: return row.value160;
    default: return 0;
    }
}

std::unique_ptr<IndustryTile> MakeTile(const GameCenter::Industry& row, int32_t kind)
{
    auto tile = std::make_unique<IndustryTile>();
    tile->key = tile->name = row.name;
    tile->value = FieldOf(row, kind);
    // Amounts take their unit once every tile is known (FormatTileAmounts).
    if (kind != industry::ValueAmount)
        tile->valueText = GetText(kPercentText, tile->value);
    // Both change figures are copied whichever kind is chosen, because the ranking row shows them
    // beside the value and colours them by the sign of `change`.
    tile->change = row.value152;
    tile->changePercent = row.value160;
    tile->changeText = GetText(kNumberText, double(tile->change)) + "(" + GetText(kPercentText, tile->changePercent) + ")";
    return tile;
}

// Whether `name` fits a treemap tile of w x h at the smallest size a label
// may shrink it to and stay readable; a tile that cannot hold it draws no
// name (the ranking under the map names every sector).
bool TileNameFits(VCLabel& label, const std::string& name, float w, float h)
{
    // The measuring borrows the label's own canvas, so the canvas gets the label's font back
    // before the method returns.
    VCCanvas& canvas = label.Canvas;
    canvas.Font = label.Font;
    // With no room the fitted size is the least readable one.
    canvas.Font.FontSize = canvas.FittedFontSize(name, 0);
    int32_t tw = 0, th = 0;
    canvas.MeasureText(name, tw, th);
    canvas.Font = label.Font;
    // The label lays its caption out inside its padding, in whole pixels.
    const int32_t pad = 2 * label.FitCaptionPadding;
    // With a padding of 3, a tile 50.7 wide leaves 50 - 6 = 44 pixels: a name 44 wide fits, one of
    // 45 does not.
    return tw <= int32_t(w) - pad && th <= int32_t(h) - pad;
}

// The amounts of the map and the ranking in the unit of the largest one:
// one unit for the whole screen.
void FormatTileAmounts(std::vector<std::unique_ptr<IndustryTile>>& tiles)
{
    // Magnitudes are compared, so a large negative amount can set the unit too: of 3 and -8 the
    // largest is 8.
    double largest = 0;
    for (const auto& tile : tiles)
        largest = std::max(largest, std::fabs(double(tile->value)));
    for (auto& tile : tiles)
        FormatAmountInUnitOf(tile->valueText, kAmountDecimals, true, tile->value, largest);
}

} // namespace industry_paint

using namespace industry_paint;

// -- tiles

void IndustryPageframeUI::ClearTiles() { m_tiles.clear(); }

// Rebuilds tiles and rectangles together, because a rectangle refers to its tile only by index.
// Without a data center the page is left with neither.
void IndustryPageframeUI::BuildTiles()
{
    ClearTiles();
    m_risingRects.clear();
    m_fallingRects.clear();
    GameCenter* center = Center();
    if (!center)
        return;
    // Day tab 0 joins the long and the short ranking; tab 1 reads sectorSummaries[0], tab 2 the
    // next, and so on. A tab outside the range leaves no source and so no tiles.
    std::vector<const RecordList<GameCenter::Industry>*> sources;
    if (m_dayTab == 0)
        sources = { &center->sectorLongRankings, &center->sectorShortRankings };
    else if (m_dayTab >= 1 && m_dayTab <= GameCenter::kSectorSummaryPeriods)
        sources = { &center->sectorSummaries[m_dayTab - 1] };
    for (const RecordList<GameCenter::Industry>* list : sources)
        for (size_t i = 0;; ++i) {
            RefPtr<GameCenter::Industry> row = list->At(i);
            if (!row)
                break;
            if (!row->name.empty()) // a row that did not parse names no sector
                m_tiles.push_back(MakeTile(*row, m_valueKind));
        }
    // Largest value first; equal values keep the order they were read in, so the tiles do not swap
    // places between rebuilds of the same lists. Values 5, -2, 5 become 5, 5, -2 with the two
    // fives in list order.
    std::stable_sort(m_tiles.begin(), m_tiles.end(),
                     [](const std::unique_ptr<IndustryTile>& a, const std::unique_ptr<IndustryTile>& b) {
                         return a->value > b->value;
                     });
    if (m_valueKind == industry::ValueAmount)
        FormatTileAmounts(m_tiles);
    if (!m_tiles.empty()) {
        // A chosen sector keeps its name in the label through a rebuild; until one is chosen the
        // label names the first tile, the one with the largest value. With no tiles the label
        // stays as it was.
        if (m_topLabel)
            m_topLabel->Caption = m_selectedName.empty() ? m_tiles.front()->name : m_selectedName;
        RequestSectorStocks();
    }
    std::vector<float> values;
    values.reserve(m_tiles.size());
    for (const auto& tile : m_tiles)
        values.push_back(tile->value);
    // Each treemap gets half of the panel, rounded down: a width of 401 gives 200. PaintTreemap
    // and HitTestTreemap shift the falling map by this same half.
    const int32_t half = m_industryRatePanel ? m_industryRatePanel->Width / 2 : 0;
    const int32_t height = m_industryRatePanel ? m_industryRatePanel->Height : 0;
    // The values go in by tile order, since rising rectangle i is later read as tile i and falling
    // rectangle i as tile n - 1 - i.
    m_risingRects = industry::LayoutSet(industry::RisingSet(values, m_valueKind), true, half, height);
    m_fallingRects = industry::LayoutSet(industry::FallingSet(values, m_valueKind), false, half, height);
    LayoutRows();
}

void IndustryPageframeUI::LayoutRows()
{
    if (!m_industryListPanel)
        return;
    // A row is as tall as the distance from the panel's top to the rule, which PaintRankingRow
    // draws again for each row. Without the rule the height is 0, and no row is painted or hit.
    const int32_t h = m_hLinePanel ? m_hLinePanel->Top - m_industryListPanel->Top : 0;
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i]->rowTop = int32_t(i) * h;
        m_tiles[i]->rowHeight = h;
    }
    if (!m_rankingScroll)
        return;
    const int32_t ph = m_industryListPanel->Height;
    m_rankingScroll->Min = 0;
    // The range is what does not fit: 50 rows of 20 in a panel of 300 give 1000 - 300 = 700, while
    // 10 rows give max(200, 300) - 300 = 0.
    m_rankingScroll->Max = std::max(int32_t(m_tiles.size()) * h, ph) - ph;
    // A shorter list may end above the old position, so the position is pulled back to the new
    // end.
    m_rankingScroll->Position = std::min(m_rankingScroll->Position, m_rankingScroll->Max);
    m_rankingScroll->PageSize = std::max(1, h);
}

// -- painting

void IndustryPageframeUI::PaintRankingBar(const IndustryTile& tile, int32_t y, int32_t dx, double m,
                                          int32_t quarterWidth, GLBatch& bars)
{
    // Past this test `m` is above 0, since it is the largest magnitude of the sorted tiles;
    // BarFraction never gets a zero scale from here.
    if (tile.value == 0 || !m_rateLabel)
        return;
    const VisualComponent* p = m_industryListPanel;
    const int32_t nameHeight = m_nameLabel ? m_nameLabel->Height : 0;
    // The bar takes three quarters of the name's height and is centred on it: a height of 20 gives
    // a bar of 15, set 2 down.
    const int32_t bh = 3 * nameHeight / 4;
    const int32_t bo = (nameHeight - bh) / 2;
    const float w = float(quarterWidth * industry::BarFraction(tile.value, m));
    bars.FillRect(float(m_rateLabel->Left + dx), float(p->Top + y + bo), w, float(bh), tile.value > 0 ? kUp : kDown);
}

// The page has one set of labels and one rule, which serve as the pattern for each row and are
// drawn shifted by `dx` and `y`.
void IndustryPageframeUI::PaintRankingRow(const IndustryTile& tile, int32_t y, int32_t dx)
{
    DrawTextAt(m_rateLabel, tile.valueText, dx, y);
    DrawTextAt(m_nameLabel, tile.name, dx, y);
    if (m_diffLabel) {
        // The label is shared by the rows, so its colour is put back after the draw and the sign
        // colour does not stay on it.
        const VCColor saved = m_diffLabel->Font.TextColor;
        m_diffLabel->Font.TextColor = industry::SignColour(tile.change);
        DrawTextAt(m_diffLabel, tile.changeText, dx, y);
        m_diffLabel->Font.TextColor = saved;
    }
    DrawControlAt(m_hLinePanel, dx, y);
}

void IndustryPageframeUI::PaintRankingList(VisualComponent* p)
{
    if (!p || m_tiles.empty())
        return;
    // In sorted tiles the largest magnitude stands at one of the two ends: 8, 3, -12 gives 12.
    const double m = std::max(std::fabs(m_tiles.front()->value), std::fabs(m_tiles.back()->value));
    const int32_t quarter = p->Width / 4;
    const int32_t scroll = m_rankingScroll ? m_rankingScroll->Position : 0;
    // The right column mirrors the left one around this top. With three rows of 20 the tops are 0,
    // 20 and 40, so the last tile is drawn at 40 - 40 = 0 and the first at 40. Both columns run
    // through all the tiles.
    const int32_t lastTop = m_tiles.back()->rowTop;
    // The rising column top down, the falling one bottom up; `paint` gets
    // each row in view with its top and the column's offset.
    auto eachVisibleRow = [&](auto&& paint) {
        // A row cut by the panel's edge still counts as visible: at a height of 20 it is painted
        // at y = -19 and skipped at y = -20.
        auto visible = [p](const IndustryTile& t, int32_t y) { return y < p->Height && y + t.rowHeight > 0; };
        for (const auto& tile : m_tiles) {
            const int32_t y = tile->rowTop - scroll;
            if (visible(*tile, y))
                paint(*tile, y, 0);
        }
        for (auto it = m_tiles.rbegin(); it != m_tiles.rend(); ++it) {
            const int32_t y = lastTop - (*it)->rowTop - scroll;
            if (visible(**it, y))
                paint(**it, y, p->Width / 2);
        }
    };
    // Every bar in one draw call under the texts.
    GLBatch bars;
    eachVisibleRow([&](const IndustryTile& tile, int32_t y, int32_t dx) { PaintRankingBar(tile, y, dx, m, quarter, bars); });
    bars.Flush();
    eachVisibleRow([&](const IndustryTile& tile, int32_t y, int32_t dx) { PaintRankingRow(tile, y, dx); });
}

void IndustryPageframeUI::PaintTreemap(VisualComponent* p)
{
    if (!p)
        return;
    const size_t n = m_tiles.size();
    // The tiles' fills, then their outlines, each set in one draw call; the
    // names go on top.
    GLBatch shapes;
    auto shapeSet = [&](const std::vector<TreemapRect>& rects, int32_t dx, bool outline) {
        for (const TreemapRect& r : rects) {
            const float x = float(p->Left + dx + r.x0), y = float(p->Top + r.y0);
            const float w = float(r.x1 - r.x0), h = float(r.y1 - r.y0);
            // The tag holds the fill colour with red in the lowest byte, then green, then blue:
            // 0xff8000 gives red 0, green about 0.5 and blue 1.
            const uint64_t c = r.tag;
            if (outline)
                shapes.RectOutline(x, y, w, h, 1, kBlack);
            else
                shapes.FillRect(x, y, w, h,
                                GLColor { float(c & 0xff) / 255.0f, float((c >> 8) & 0xff) / 255.0f,
                                          float((c >> 16) & 0xff) / 255.0f, 1 });
        }
    };
    // The outlines of both maps follow all the fills, so a neighbour's fill cannot cover an edge.
    for (bool outline : { false, true }) {
        shapeSet(m_risingRects, 0, outline);
        shapeSet(m_fallingRects, p->Width / 2, outline);
    }
    shapes.Flush();
    auto nameSet = [&](const std::vector<TreemapRect>& rects, int32_t dx, bool rising) {
        for (size_t i = 0; i < rects.size(); ++i) {
            const TreemapRect& r = rects[i];
            const float x = float(p->Left + dx + r.x0), y = float(p->Top + r.y0);
            const float w = float(r.x1 - r.x0), h = float(r.y1 - r.y0);
            // With 30 tiles, falling rectangle 0 is tile 29. Should `i` reach n, the unsigned
            // subtraction wraps to a huge number, which the `tile >= n` test below catches.
            const size_t tile = rising ? i : n - 1 - i;
            if (!m_hintLabel || tile >= n || !(w > 2.0f * float(p->Left)) || !(h > float(p->Left)) ||
                !TileNameFits(*m_hintLabel, m_tiles[tile]->name, w, h))
                continue;
            // The hint label takes each rectangle's size for one draw and then gets its own back,
            // as the next name uses the same label.
            const int32_t savedW = m_hintLabel->Width, savedH = m_hintLabel->Height;
            m_hintLabel->Width = int32_t(w);
            m_hintLabel->Height = int32_t(h);
            // DrawTextAt is given a shift from the label's own place, so the label's corner is
            // subtracted from the rectangle's.
            DrawTextAt(m_hintLabel, m_tiles[tile]->name, int32_t(x) - m_hintLabel->Left, int32_t(y) - m_hintLabel->Top);
            m_hintLabel->Width = savedW;
            m_hintLabel->Height = savedH;
        }
    };
    nameSet(m_risingRects, 0, true);
    nameSet(m_fallingRects, p->Width / 2, false);
}

// One button is the pattern for all the cells; the callback gives it the state and caption of cell
// i before it is drawn. The 3 columns must agree with HitTestGrid.
void IndustryPageframeUI::PaintGrid(VisualComponent* panel, const std::vector<IndustryCell>& cells)
{
    industry::PaintCellGrid(panel, m_cellButton, cells.size(), 3, m_gridScroll ? m_gridScroll->Position : 0,
                            [&cells](size_t i, VCButton& cell) {
                                cell.Down = cells[i].selected;
                                cell.Caption = cells[i].name;
                            });
}

void IndustryPageframeUI::PaintConceptGrid(VisualComponent* panel) { PaintGrid(panel, m_conceptCells); }

void IndustryPageframeUI::PaintGroupGrid(VisualComponent* panel) { PaintGrid(panel, m_groupCells); }

// -- hit tests

int32_t IndustryPageframeUI::HitTestRankingList(int32_t x, int32_t y) const
{
    const VisualComponent* p = m_industryListPanel;
    if (!p || m_tiles.empty())
        return -1;
    const int32_t scroll = m_rankingScroll ? m_rankingScroll->Position : 0;
    // The middle line belongs to neither column: with Left 10 and Width 200 it lies at 110, so 109
    // is in the left column, 111 in the right, and 110 hits nothing.
    const int32_t mid = p->Left + p->Width / 2;
    const int32_t n = int32_t(m_tiles.size());
    if (x < mid) {
        if (x <= p->Left)
            return -1;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t top = p->Top + m_tiles[size_t(i)]->rowTop - scroll;
            // Both edges of a row miss, so a point on the line between two rows selects neither: a
            // row at 40 with height 20 is hit from 41 to 59.
            if (y > top && y < top + m_tiles[size_t(i)]->rowHeight)
                return i;
        }
        return -1;
    }
    if (!(x > mid && x < p->Left + p->Width))
        return -1;
    const int32_t lastTop = m_tiles.back()->rowTop;
    for (int32_t i = n - 1; i >= 0; --i) {
        // The same mirrored top as in PaintRankingList, here in absolute points.
        const int32_t top = p->Top + lastTop - m_tiles[size_t(i)]->rowTop - scroll;
        if (y > top && y < top + m_tiles[size_t(i)]->rowHeight)
            return i;
    }
    return -1;
}

int32_t IndustryPageframeUI::HitTestTreemap(int32_t x, int32_t y) const
{
    const int32_t rising = industry::HitRect(m_risingRects, x, y, 0);
    // The count is checked because ClearTiles alone empties the tiles and leaves the rectangles
    // standing.
    if (rising >= 0)
        return rising < int32_t(m_tiles.size()) ? rising : -1;
    const int32_t half = m_industryRatePanel ? m_industryRatePanel->Width / 2 : 0;
    const int32_t falling = industry::HitRect(m_fallingRects, x, y, half);
    if (falling < 0)
        return -1;
    // Falling rectangles count from the back: with 30 tiles, rectangle 2 is tile 27.
    const int32_t tile = int32_t(m_tiles.size()) - 1 - falling;
    return tile >= 0 ? tile : -1;
}

int32_t IndustryPageframeUI::HitTestGrid(const std::vector<IndustryCell>& cells, int32_t x, int32_t y) const
{
    if (!m_cellButton || !m_conceptPanel)
        return -1;
    const int32_t cw = m_cellButton->Width, ch = m_cellButton->Height;
    const int32_t scroll = m_gridScroll ? m_gridScroll->Position : 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cells fill row by row: cell 7 is in column 7 % 3 = 1 and row 7 / 3 = 2. As in the
        // ranking, a point on a cell's edge misses.
        const int32_t left = m_cellButton->Left + int32_t(i % 3) * cw;
        const int32_t top = m_conceptPanel->Top + int32_t(i / 3) * ch - scroll;
        if (x > left && x < left + cw && y > top && y < top + ch)
            return int32_t(i);
    }
    return -1;
}

// -- selecting

void IndustryPageframeUI::SelectTile(int32_t index)
{
    if (index < 0 || size_t(index) >= m_tiles.size())
        return;
    const std::string name = m_tiles[size_t(index)]->name;
    if (m_topLabel)
        m_topLabel->Caption = name;
    // BuildTiles reads this name, so the choice outlives the tile it came from when the lists are
    // rebuilt.
    m_selectedName = name;
    m_currentCode.clear();
    // The stocks of the former choice are given up before those of the new one are requested.
    DropShownStocks();
    RequestSectorStocks();
}

void IndustryPageframeUI::OnRankingListDown(int32_t x, int32_t y)
{
    if (!m_industryListPanel)
        return;
    // A miss is stored as -1 and so forgets an earlier press, unlike in OnTreemapDown.
    m_pressedTile = HitTestRankingList(m_industryListPanel->Left + x, m_industryListPanel->Top + y);
}

void IndustryPageframeUI::OnRankingListUp(int32_t x, int32_t y)
{
    if (!m_industryListPanel)
        return;
    const int32_t hit = HitTestRankingList(m_industryListPanel->Left + x, m_industryListPanel->Top + y);
    if (IsGridTap(hit, m_pressedTile))
        SelectTile(hit);
}

void IndustryPageframeUI::OnTreemapDown(int32_t x, int32_t y)
{
    // A press on no rectangle keeps the tile pressed before.
    NoteGridPress(HitTestTreemap(x, y), m_pressedTile);
}

void IndustryPageframeUI::OnTreemapUp(int32_t x, int32_t y)
{
    const int32_t hit = HitTestTreemap(x, y);
    if (IsGridTap(hit, m_pressedTile))
        SelectTile(hit);
}

// Marks one cell in its own list and leaves the other list's mark alone. m_selectedName is not
// touched either, so the next BuildTiles with tiles puts the sector's name back in the label.
void IndustryPageframeUI::SelectCell(bool concepts, int32_t index)
{
    std::vector<IndustryCell>& cells = concepts ? m_conceptCells : m_groupCells;
    if (index < 0 || size_t(index) >= cells.size())
        return;
    for (IndustryCell& cell : cells)
        cell.selected = false;
    cells[size_t(index)].selected = true;
    const std::string name = cells[size_t(index)].name;
    if (m_topLabel)
        m_topLabel->Caption = name;
    m_currentCode.clear();
    DropShownStocks();
    if (GameCenter* center = Center()) {
        if (concepts)
            center->RequestConceptSymbols(name, ClassName(), true);
        else
            center->RequestGroupSharesSymbols(name, ClassName(), true);
    }
}

void IndustryPageframeUI::OnGridDown(bool concepts, int32_t x, int32_t y)
{
    // Both grids share m_pressedCell, which holds an index but not the grid, so the press and its
    // release must come with the same `concepts`.
    VisualComponent* panel = concepts ? m_conceptPanel : m_groupPanel;
    if (panel)
        m_pressedCell = HitTestGrid(concepts ? m_conceptCells : m_groupCells, panel->Left + x, panel->Top + y);
}

void IndustryPageframeUI::OnGridUp(bool concepts, int32_t x, int32_t y)
{
    VisualComponent* panel = concepts ? m_conceptPanel : m_groupPanel;
    if (!panel)
        return;
    const int32_t hit = HitTestGrid(concepts ? m_conceptCells : m_groupCells, panel->Left + x, panel->Top + y);
    if (IsGridTap(hit, m_pressedCell))
        SelectCell(concepts, hit);
}

// -- grids

void IndustryPageframeUI::ReloadCells(bool concepts)
{
    std::vector<IndustryCell>& cells = concepts ? m_conceptCells : m_groupCells;
    // The cells are made anew and unselected, so a reload drops the mark of the chosen cell.
    cells.clear();
    GameCenter* center = Center();
    if (!center)
        return;
    // The filter matches anywhere in the name and minds the case: "ab" keeps "cab" but not "CAB".
    // An empty filter keeps every row.
    const std::string filter = m_filterEdit ? m_filterEdit->GetText() : std::string();
    const RecordList<GameCenter::IndustryDistrib>& list = concepts ? center->concepts : center->groupShares;
    for (size_t i = 0;; ++i) {
        RefPtr<GameCenter::IndustryDistrib> row = list.At(i);
        if (!row)
            break;
        if (filter.empty() || row->name.find(filter) != std::string::npos)
            cells.push_back(IndustryCell { row->name, row->mvPercentage, false });
    }
    // If the reloaded grid's tab is the open one, its button handler runs again once the new cells
    // are in place; a reload for another tab leaves the view alone.
    const int32_t ownTab = concepts ? TabConcept : TabGroup;
    if (m_typeTab == ownTab)
        OnTypeButton(m_typeButtons[ownTab]);
}

void IndustryPageframeUI::ReloadConcepts() { ReloadCells(true); }

void IndustryPageframeUI::ReloadGroups() { ReloadCells(false); }

// Only the grid on screen is filtered again; the hidden one keeps its cells until its own reload.
void IndustryPageframeUI::OnFilterChanged()
{
    if (m_conceptPanel && m_conceptPanel->Visible)
        ReloadConcepts();
    else if (m_groupPanel && m_groupPanel->Visible)
        ReloadGroups();
}

void IndustryPageframeUI::OnClearFilter()
{
    if (!m_filterEdit)
        return;
    // This method rebuilds no cells itself; it empties the edit and gives it the focus, ready for
    // the next filter.
    m_filterEdit->SetText(std::string());
    m_filterEdit->SetFocus();
}
