// The broker lists of the chips page: pair rows, the four ranking lists, the
// balance bar, the branch list of one side and the chosen branch's days.
#include "screens/chips/AnalyseChipsUI.h"

#include "chart/PaneDrawing.h"
#include "datacenter/GameCenter.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/RankingRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/display/GLDraw.h"
#include "screens/chips/ChipsPageKit.h"
#include "screens/pageframe/StrategyPageframeUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace chips_lists {

constexpr int32_t kUnitsText = 16;
constexpr int32_t kDateText = 107;
constexpr int32_t kPercentText = 8162;
constexpr GLColor kRed { 225 / 255.0f, 59 / 255.0f, 59 / 255.0f, 1 };
constexpr GLColor kGreen { 49 / 255.0f, 169 / 255.0f, 49 / 255.0f, 1 };
constexpr GLColor kBalanceGreen { 0, 182 / 255.0f, 0, 1 };
constexpr GLColor kChosenFrame { 16 / 255.0f, 169 / 255.0f, 207 / 255.0f, 1 };
const VCColor kLine { 0.3f, 0.3f, 0.3f, 1 };

// For figures whose sign is told by colour or by the list they stand in. A lone "-" becomes an
// empty text.
std::string WithoutLeadingMinus(const std::string& text)
{
    return !text.empty() && text[0] == '-' ? text.substr(1) : text;
}

// Right-aligned text at the cell's right edge, vertically centred on the row.
void DrawRightAligned(VCListBox& list, const DisplayRect& cell, const std::string& text, const VCColor* colour)
{
    // Works on a copy, so the list's own font keeps its alignment and colour; a null `colour`
    // leaves the list's text colour in place.
    VCFontStyle font = list.Font;
    font.HAlign = VCFontStyle::ALIGN_RIGHT;
    font.VAlign = VCFontStyle::VALIGN_MIDDLE;
    if (colour)
        font.TextColor = *colour;
    list.Canvas.Font = font;
    // A text wider than its cell keeps its beginning readable: it starts at
    // the cell's left and loses its end to the cell's clip.
    int32_t width = 0, height = 0;
    // Measured after the canvas has its font, as the width depends on it.
    list.Canvas.MeasureText(text, width, height);
    // A cell 80 wide with a padding of 4 has room for 72: a text 75 wide starts at the left, one
    // 70 wide ends at the right.
    if (width > cell.right - cell.left - 2 * list.TextPadding) {
        list.Canvas.Font.HAlign = VCFontStyle::ALIGN_LEFT;
        list.Canvas.MoveTo(cell.left + list.TextPadding, cell.top + list.ItemHeight / 2);
    } else {
        list.Canvas.MoveTo(cell.right - list.TextPadding, cell.top + list.ItemHeight / 2);
    }
    list.Canvas.DrawText(text);
}

void BottomLine(VCListBox& list, const DisplayRect& cell)
{
    list.Canvas.Color = kLine;
    // bottom - 1 is the last pixel row inside the cell.
    list.Canvas.MoveTo(cell.left, cell.bottom - 1);
    list.Canvas.LineTo(cell.right, cell.bottom - 1);
}

// A bar from the cell's left, half the cell high, in the list's own
// (cell) coordinates.
void FillBar(VCListBox& list, const DisplayRect& cell, float fraction, const GLColor& colour)
{
    // A NaN fraction gives width 0, so a ratio without a value leaves its cell empty.
    const int32_t width = FractionWidth(float(cell.right - cell.left), fraction);
    if (width <= 0)
        return;
    const int32_t height = cell.bottom - cell.top;
    list.Canvas.Color = VCColor { colour.r, colour.g, colour.b, colour.a };
    // A quarter of the height stays free above: in a cell 24 high the bar runs from 6 to 18.
    list.Canvas.MoveTo(cell.left, cell.top + height / 4);
    list.Canvas.FillRect(width, height / 2);
}

} // namespace chips_lists


// Rebuilds everything drawn from the broker ranking for the current dayCount. pairRows must be
// ready before the scroll range, the list cells and the chosen side, which are all taken from it.
void AnalyseChipsUI::BuildRankingRows()
{
    DeleteRankingRows();
    if (m_updateLabel)
        m_updateLabel->Caption.clear();
    GameCenter* center = Center();
    if (!center)
        return;
    std::vector<GameCenter::BrokerTradeEntry> buys, sells;
    const int slot = GameCenter::BrokerTopTable::DayIndex(dayCount);
    // Each slot has two neighbouring lists, buyers first: slot 2 reads lists 4 and 5. A negative
    // slot leaves both sides empty, and the next test returns.
    if (slot >= 0) {
        buys = center->brokerTopTable.lists[2 * slot];
        sells = center->brokerTopTable.lists[2 * slot + 1];
    }
    // One empty side is no reason to stop: the pairing goes by the longer list.
    if (buys.empty() && sells.empty())
        return;
    BuildInstitutionalSummary(dayCount);
    pairRows = BuildPairRowSet(buys, sells);
    if (m_scrollBar && m_branchListPanel) {
        // PaintBranchList and PressBranchList compute the same pitch; a change to one must be made
        // in all three, or scrolling, rows and clicks no longer agree.
        const int32_t pitch = (m_linePanel ? m_linePanel->Height : 0) + (m_nameLabel ? m_nameLabel->Height : 0);
        // 15 rows of 40 on a panel 400 high can scroll by 200; rows that fit give 0.
        m_scrollBar->Max = std::max(0, int32_t(pairRows.rows.size()) * pitch - m_branchListPanel->Height);
        m_scrollBar->PageSize = m_branchListPanel->Height / 10;
    }
    // All four lists take the rows in the same order, which lets ChooseFromRanking use a list's
    // row index directly on pairRows.
    for (int32_t k = 0; k < kRankingListCount; ++k) {
        VCListBox* list = m_rankingLists[k];
        if (!list)
            continue;
        list->Items.clear();
        for (const auto& row : pairRows.rows) {
            std::vector<std::string> cells = PairRowCells(*row, ChipsRankingList(k));
            list->Items.insert(list->Items.end(), cells.begin(), cells.end());
        }
    }
    // Applies the pressed side again to the new rows, which also makes the first branch on that
    // side the chosen one. If the first button is not down, the second side is taken.
    if (m_topButtons[0] && m_topButtons[0]->Visible)
        SelectSide(m_topButtons[0]->Down ? m_topButtons[0] : m_topButtons[1]);
}

// Presses one of the two side buttons and chooses the first branch on that side. The caption of
// m_detailNameLabel holds the chosen branch's id: PaintBranchList compares rows with it, so it is
// set before the daily chain starts.
void AnalyseChipsUI::SelectSide(VisualComponent* button)
{
    const int32_t side = StrategyPageframeUI::PressOneOf(m_topButtons, 2, button);
    if (side < 0)
        return;
    if (m_branchListBox) {
        // Makes sure that cell 3, written next, exists.
        if (m_branchListBox->Items.size() < 4)
            m_branchListBox->Items.resize(4);
        m_branchListBox->Items[3] = m_topButtons[side]->Hint;
    }
    if (!pairRows.rows.empty() && m_detailNameLabel) {
        const PairRow& first = *pairRows.rows.front();
        m_detailNameLabel->Caption = (side == 0 ? first.buyer : first.seller).id;
        brokerDailyChain.Start();
    }
}

// Takes the branch clicked in one of the four ranking lists, moves to the second function and
// makes that branch the chosen one.
void AnalyseChipsUI::ChooseFromRanking(VisualComponent* control)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || list->Items.empty() || list->RowIndex < 0)
        return;
    const size_t row = size_t(list->RowIndex);
    // The row index comes from the control, so it is checked against the rows held now.
    if (row >= pairRows.rows.size())
        return;
    const bool buyer = list == m_rankingLists[kTop15BuyList] || list == m_rankingLists[kPkBuyList];
    // A copy, so the id stays good whatever the calls below do to the rows.
    const std::string id = (buyer ? pairRows.rows[row]->buyer : pairRows.rows[row]->seller).id;
    SelectFunction(m_funcButtons[1]);
    // The buttons are set directly, not through SelectSide, which would replace the clicked branch
    // with the first of its side.
    for (VCButton* b : m_topButtons)
        if (b)
            b->Down = false;
    if (VCButton* side = m_topButtons[buyer ? 0 : 1])
        side->Down = true;
    if (m_detailNameLabel)
        m_detailNameLabel->Caption = id;
    brokerDailyChain.Start();
}

// The buy side wins if both buttons are down; null means that no side is chosen, and the branch
// list is then neither drawn nor clickable.
VCButton* AnalyseChipsUI::PressedSide() const
{
    if (m_topButtons[0] && m_topButtons[0]->Down)
        return m_topButtons[0];
    if (m_topButtons[1] && m_topButtons[1]->Down)
        return m_topButtons[1];
    return nullptr;
}

// Draws the rows by stamping the same few labels again at each row's height, shifted by the scroll
// position.
void AnalyseChipsUI::PaintBranchList(VisualComponent* panel)
{
    VCButton* side = PressedSide();
    if (!panel || !side || !m_nameLabel || !m_linePanel)
        return;
    const bool buyers = side == m_topButtons[0];
    const int32_t pitch = m_nameLabel->Height + m_linePanel->Height;
    const int32_t position = m_scrollBar ? m_scrollBar->Position : 0;
    const std::string chosen = m_detailNameLabel ? m_detailNameLabel->Caption : std::string();
    // The clip is in the panel's own coordinates, so rows scrolled partly out are cut at its
    // edges. It is lifted again after the loop.
    const DisplayRect clip { 0, 0, panel->Width, panel->Height };
    panel->Canvas.SetClipRect(&clip);
    for (size_t i = 0; i < pairRows.rows.size(); ++i) {
        const PairRow& r = *pairRows.rows[i];
        // With a pitch of 40 and a position of 100, row 2 lies at -20 and is drawn in part, while
        // row 1 at -60 ends above the panel and is skipped.
        const int32_t y = int32_t(i) * pitch - position;
        if (y > panel->Height)
            continue;
        if (y + pitch < 0)
            continue;
        const PairSide& s = buyers ? r.buyer : r.seller;
        // Taken from the two unit figures shown, so the row adds up: 1,500 shares bought and 600
        // sold show as 1 and 0 with a net of 1, though the difference of 900 shares would be 0
        // units. The 64 bits rule out overflow.
        const int64_t net = int64_t(s.buyUnits) - s.sellUnits;
        // Large enough for the longest "%d(%.2f)": 11 characters for the number, 43 for the
        // largest float and two brackets.
        char text[64];
        auto stamp = [&](VCLabel* l, const std::string& caption) {
            if (!l)
                return;
            l->Caption = caption;
            l->DrawAt(0, y);
        };
        stamp(m_nameLabel, s.name);
        std::snprintf(text, sizeof text, "%d(%.2f)", s.sellUnits, double(s.sellPrice));
        stamp(m_sellAvgLabel, text);
        std::snprintf(text, sizeof text, "%d(%.2f)", s.buyUnits, double(s.buyPrice));
        stamp(m_buyAvgLabel, text);
        if (m_netLabel) {
            m_netLabel->Font.TextColor = net > 0   ? kChipsRise
                                         : net < 0 ? kChipsFall
                                                   : kChipsFlat;
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(net));
            stamp(m_netLabel, text);
        }
        // The buy part of the branch's trading, red, and the sell part.
        const float left = float(m_linePanel->Left), top = float(m_linePanel->Top + y);
        const float width = float(m_linePanel->Width), height = float(m_linePanel->Height);
        const int32_t red = FractionWidth(width, s.buyFraction);
        // Without this test a branch with no trades would get a full green bar, because its NaN
        // fraction gives a red width of 0.
        if (std::isfinite(s.buyFraction)) {
            GLSetColor(chips_lists::kRed);
            if (red > 0)
                GLFillRect(left, top, float(red), height);
            GLSetColor(chips_lists::kGreen);
            // Green takes whatever red leaves, so rounding opens no gap between them.
            if (width - float(red) > 0)
                GLFillRect(left + float(red), top, width - float(red), height);
        }
        // The test for an empty id keeps rows without an id from being framed while no branch is
        // chosen.
        if (!chosen.empty() && chosen == s.id) {
            GLSetColor(chips_lists::kChosenFrame);
            GLDrawRectOutline(float(panel->Left), float(panel->Top + y + 1), float(panel->Width - 1),
                              float(m_nameLabel->Height - 2), 1);
        }
    }
    panel->Canvas.SetClipRect(nullptr);
}

// Finds the row under the pointer with the same pitch and scroll arithmetic as PaintBranchList.
void AnalyseChipsUI::PressBranchList(int32_t x, int32_t y)
{
    VCButton* side = PressedSide();
    if (!side || !m_branchListPanel || !m_nameLabel || !m_linePanel)
        return;
    const int32_t pitch = m_nameLabel->Height + m_linePanel->Height;
    const int32_t position = m_scrollBar ? m_scrollBar->Position : 0;
    for (size_t i = 0; i < pairRows.rows.size(); ++i) {
        const int32_t top = int32_t(i) * pitch - position;
        // Pitch 40 and position 100 put row 4 at 60, so y = 70 selects it. Both ends are
        // exclusive: y = 60 belongs to no row.
        if (0 < x && x < m_branchListPanel->Width && top < y && y < top + pitch) {
            if (m_detailNameLabel)
                m_detailNameLabel->Caption =
                    (side == m_topButtons[0] ? pairRows.rows[i]->buyer : pairRows.rows[i]->seller).id;
            brokerDailyChain.Start();
            return;
        }
    }
}

void AnalyseChipsUI::PaintBalance(VisualComponent* panel)
{
    if (!panel)
        return;
    // A ratio of 0.75 on a panel 200 wide gives 150 red and 50 green pixels, with the texts made
    // from 75 and 25. Both texts come from this one ratio, so they complement each other.
    const float r = BalanceRatio(pairRows.buyTotal, pairRows.sellTotal);
    const int32_t red = FractionWidth(float(panel->Width), r);
    GLSetColor(chips_lists::kRed);
    if (red > 0)
        GLFillRect(float(panel->Left), float(panel->Top), float(red), float(panel->Height));
    GLSetColor(chips_lists::kBalanceGreen);
    if (panel->Width - red > 0)
        GLFillRect(float(panel->Left + red), float(panel->Top), float(panel->Width - red), float(panel->Height));
    if (m_buyLabel) {
        m_buyLabel->Caption = GetText(chips_lists::kPercentText, double(r) * 100);
        m_buyLabel->Draw();
    }
    if (m_sellLabel) {
        m_sellLabel->Caption = GetText(chips_lists::kPercentText, (1 - double(r)) * 100);
        m_sellLabel->Draw();
    }
}

// The cells hold only texts, so numbers needed for a bar are parsed back from them. The two top-15
// lists and the two others have different columns, hence the two branches.
void AnalyseChipsUI::PaintRankingCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    const std::string& text = list->Items[size_t(args.Index)];
    const bool top15 = list == m_rankingLists[kTop15BuyList] || list == m_rankingLists[kTop15SellList];
    const int32_t columns = list->Columns();
    // Items run row by row, so the remainder is the column; this holds only while PairRowCells
    // adds exactly one cell per column.
    const int32_t column = args.Index % columns;
    const DisplayRect& cell = args.Rect;
    if (top15) {
        if (column == 0) {
            list->Canvas.DrawText(text);
        } else if (column == 1) {
            chips_lists::DrawRightAligned(*list, cell, chips_lists::WithoutLeadingMinus(text), nullptr);
        } else if (column == 2) {
            float size = 0;
            ParseFloatPrefix(text, size);
            // A text without a value must not pass for 0 or a stray number: NaN makes FillBar draw
            // nothing.
            if (text.empty() || text == "-")
                size = NAN;
            int32_t units = 0;
            // The cell to the left holds the units with their sign; only its drawing drops the
            // minus. That sign picks the bar's colour, and 0 units draw no bar.
            const size_t unitsCell = size_t(args.Index - 1);
            if (unitsCell < list->Items.size())
                ParseIntPrefix(list->Items[unitsCell], units);
            if (units != 0)
                chips_lists::FillBar(*list, cell, std::fabs(size), units > 0 ? chips_lists::kRed : chips_lists::kGreen);
        } else {
            chips_lists::DrawRightAligned(*list, cell, text, nullptr);
        }
        chips_lists::BottomLine(*list, cell);
        return;
    }
    if (column == 0) {
        list->Canvas.DrawText(chips_lists::WithoutLeadingMinus(text));
    } else if (column == 1) {
        float share = 0;
        ParseFloatPrefix(text, share);
        if (text.empty() || text == "-")
            share = NAN;
        // NaN fails both comparisons and ends up white, but its bar has no width anyway.
        const GLColor colour = share > 0 ? chips_lists::kRed : share < 0 ? chips_lists::kGreen : GLColor { 1, 1, 1, 1 };
        // The text here is a percentage, unlike the size above, which is already a fraction:
        // "-12.5" fills an eighth of the cell in green.
        chips_lists::FillBar(*list, cell, std::fabs(share) / 100, colour);
    } else {
        chips_lists::DrawRightAligned(*list, cell, text, nullptr);
    }
}

void AnalyseChipsUI::PaintRankingHeader(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Headers.size())
        return;
    const std::string& caption = list->Headers[size_t(args.Index)];
    // Matches the cells of column 3, which are right-aligned too.
    if (args.Index == 3)
        chips_lists::DrawRightAligned(*list, args.Rect, caption, nullptr);
    else
        list->Canvas.DrawText(caption);
    list->Canvas.Color = chips_lists::kLine;
    list->Canvas.MoveTo(args.Rect.left, args.Rect.top);
    list->Canvas.LineTo(args.Rect.right, args.Rect.top);
    list->Canvas.MoveTo(args.Rect.left, args.Rect.bottom - 1);
    list->Canvas.LineTo(args.Rect.right, args.Rect.bottom - 1);
    // Leaves black on the canvas instead of the line's grey for whatever is drawn next.
    list->Canvas.Color = VCColor { 0, 0, 0, 1 };
}

// Draws the rows of BuildDetailList: date, buys, sells and net, in that order.
void AnalyseChipsUI::PaintDetailCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    const std::string& text = list->Items[size_t(args.Index)];
    // The fixed 4 is the number of cells BuildDetailList adds per day; the last one is the net.
    if (args.Index % 4 != 3) {
        list->Canvas.DrawText(text);
    } else {
        int32_t net = 0;
        ParseIntPrefix(text, net);
        const VCColor& colour = net >= 1  ? kChipsRise
                                : net < 0 ? kChipsFall
                                          : kChipsFlat;
        // The colour carries the sign, so a net of "-12" is drawn as a green 12.
        chips_lists::DrawRightAligned(*list, args.Rect, net < 0 ? chips_lists::WithoutLeadingMinus(text) : text,
                                      &colour);
    }
    chips_lists::BottomLine(*list, args.Rect);
}

// Refreshes all that depends on the chosen branch or the period: the period's dates, the bars'
// flags and branch figures, the list of days, and then the scales. Without daily records for the
// current stock it returns early and leaves everything as it was.
void AnalyseChipsUI::BuildDetailList()
{
    GameCenter* center = Center();
    if (!center)
        return;
    const std::string& symbol = Symbol();
    {
        RefMutexLock lock(center->dailyKLine.mutex());
        const size_t n = center->dailyKLine.Key() == symbol ? center->dailyKLine.Count() : 0;
        if (n == 0)
            return;
        // The list runs oldest to newest.
        if (dayCount > 0) {
            RefPtr<GameCenter::CandleChartData> newest = center->dailyKLine.At(n - 1);
            // Both ends count: 5 days of 200 records run from record 195 to 199. A list shorter
            // than dayCount starts at its first record.
            RefPtr<GameCenter::CandleChartData> oldest = center->dailyKLine.At(n - std::min(size_t(dayCount), n));
            if (newest)
                rangeEnd = newest->date;
            if (oldest)
                rangeStart = oldest->date;
        }
    }
    // Dropping the first four characters leaves month and day, such as "0301 - 0307".
    if (m_fromToLabel)
        m_fromToLabel->Caption = (rangeStart.size() > 4 ? rangeStart.substr(4) : std::string()) + " - " +
                                 (rangeEnd.size() > 4 ? rangeEnd.substr(4) : std::string());
    // Reset first, because the daily rows may cover only some of the bars and the others would
    // keep the previous branch's figures.
    for (ChipsBar& bar : bars) {
        bar.branchNet = bar.branchBuy = bar.branchSell = 0;
        bar.inRange = rangeStart <= bar.dateKey && bar.dateKey <= rangeEnd;
    }
    if (m_detailListBox)
        m_detailListBox->Items.clear();
    for (const GameCenter::BrokerTradeEntry& row : center->brokerTopTable.daily) {
        for (ChipsBar& bar : bars)
            if (bar.dateKey == row.date) {
                bar.branchNet = row.total;
                // Caps the unsigned volume so that a very large one does not turn negative.
                bar.branchBuy = int32_t(std::min<uint32_t>(row.buy_volume, INT32_MAX));
                bar.branchSell = int32_t(std::min<uint32_t>(row.sell_volume, INT32_MAX));
            }
        // Tested only after the bars are filled, so the branch-net chart works without the list.
        if (!m_detailListBox)
            continue;
        int year = 0, month = 0, day = 0;
        std::sscanf(row.date.c_str(), "%04d%02d%02d", &year, &month, &day);
        char text[64];
        m_detailListBox->Items.push_back(GetText(chips_lists::kDateText, year, month, day));
        std::snprintf(text, sizeof text, "%d(%.2f)", SharesToUnits(row.buy_volume), double(row.buy_avg_price));
        m_detailListBox->Items.push_back(text);
        std::snprintf(text, sizeof text, "%d(%.2f)", SharesToUnits(row.sell_volume), double(row.sell_avg_price));
        m_detailListBox->Items.push_back(text);
        m_detailListBox->Items.push_back(GetText(chips_lists::kUnitsText, NetSharesToUnits(row.total)));
    }
    // The new branch figures change branchNetMax, which decides whether the branch-net chart is
    // drawn and how tall its columns are.
    ComputeScales();
    ShowBarTexts(nullptr);
}
