// The sector ranking and the index weight stocks: rows, sorting, the two
// bar panels and their presses.
#include "screens/market/MarketUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/core/CheckedNumber.h"
#include "engine/tables/StockPreset.h"
#include "globalfunc/NumberFormat.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "net/LumenfallStock.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketDrawing.h"
#include "screens/market/MarketQuoteRule.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

constexpr VCColor kRiseFill = marketdraw::kRise;
constexpr VCColor kFallFill = marketdraw::kFall;
// BuildWeightRows takes stocks with one of these two IsListed values and leaves the others out.
constexpr int32_t kListedTwse = 1;
constexpr int32_t kListedOtc = 2;
// The change, in percent, at which a weight stock's bar reaches its full length; larger changes
// are cut to it.
constexpr float kFullBarPercent = 10;
constexpr const char* kNoChange = "- -";

// The rows a half of the weight panel lists, top slot first: the left half
// from the highest change down, the right from the lowest up, rows without
// a quote passed over. With fewer shown rows than both halves hold, the
// halves meet and part there: a stock is listed in one half only.
std::vector<size_t> WeightHalfRows(const std::vector<market::WeightRow>& rows, int32_t slots, bool right)
{
    // Holds indexes into rows, not the rows themselves. The halves are right only if
    // SortWeightRows has put the rows in falling order; painting and pressing both call this, so
    // they agree on which stock is in which slot.
    std::vector<size_t> shown;
    for (size_t r = 0; r < rows.size(); ++r)
        if (!rows[r].noQuote)
            shown.push_back(r);
    // A negative count would turn into a huge size_t, so it is raised to 0 first.
    const size_t perHalf = size_t(std::max(slots, 0));
    // The right half gets at most half of the shown rows, rounded down, and the left what remains.
    // Five shown rows and four slots give 2 on the right and 3 on the left.
    const size_t rightCount = std::min(perHalf, shown.size() / 2);
    const size_t leftCount = std::min(perHalf, shown.size() - rightCount);
    if (!right) {
        shown.resize(leftCount);
        return shown;
    }
    // Read from the back, so the lowest change comes first.
    return std::vector<size_t>(shown.rbegin(), shown.rbegin() + std::ptrdiff_t(rightCount));
}

} // namespace

// Sectors.

float MarketUI::SectorValue(const market::SectorRow& row, SectorKey key) const
{
    // The one place that ties a key to a field; sorting, the bar scale and the painted figures go
    // through it and so agree.
    switch (key) {
    case SectorNetFlow: return row.netAmount;
    case SectorNetRatio: return row.second;
    case SectorSpread: return row.fourth;
    default: return 0;
    }
}

MarketUI::SectorKey MarketUI::SortedBy() const
{
    // The sort key is not stored: the buttons' Down flags are the state, and the first one found
    // down decides.
    if (m_netFlowButton && m_netFlowButton->Down)
        return SectorNetFlow;
    if (m_netRatioButton && m_netRatioButton->Down)
        return SectorNetRatio;
    if (m_spreadButton && m_spreadButton->Down)
        return SectorSpread;
    return SectorNone;
}

void MarketUI::BuildSectorRows()
{
    m_sectorRows.clear();
    if (GameCenter* center = CurrentCenter()) {
        for (const RecordList<GameCenter::Industry>* list : { &center->sectorLongRankings,
                                                               &center->sectorShortRankings }) {
            // The lists are read until At gives null, so the first null ends a list. The long list
            // is read first, and its figures are the ones kept for a sector in both.
            for (size_t i = 0;; ++i) {
                RefPtr<GameCenter::Industry> record = list->At(i);
                if (!record)
                    break;
                // A sector both lists rank is one row: listed twice it
                // took two places in a half (and, near zero, both halves).
                if (std::any_of(m_sectorRows.begin(), m_sectorRows.end(),
                                [&](const market::SectorRow& row) { return row.name == record->name; }))
                    continue;
                // The values are matched to SectorRow's members by position, so reordering those
                // members would mix up the figures.
                m_sectorRows.push_back({ record->name, record->value60, record->value68, record->value152,
                                         record->value160 });
            }
        }
    }
    // The new rows stand in list order and must be sorted by the key in force, which also renews
    // the bar scale.
    switch (SortedBy()) {
    case SectorNetRatio: SortSectorsByNetRatio(); break;
    case SectorSpread: SortSectorsBySpread(); break;
    case SectorNetFlow: SortSectorsByNetFlow(); break;
    default:
        // With no button down, net flow is picked as well as sorted by, so that SortedBy and the
        // row order agree when painting.
        PickSectorButton(m_netFlowButton);
        SortSectorsByNetFlow();
        break;
    }
}

void MarketUI::SortSectors(SectorKey key)
{
    // Highest value first. The left half of the panel reads from the front and the right half from
    // the back.
    std::sort(m_sectorRows.begin(), m_sectorRows.end(),
              [this, key](const market::SectorRow& a, const market::SectorRow& b) {
                  return SectorValue(a, key) > SectorValue(b, key);
              });
    // The sizes of both ends become the full-bar values of the two halves: 8, 3 and -2 give 8 and
    // 2. With no rows the old values stay, but then there is nothing to paint.
    if (!m_sectorRows.empty()) {
        m_sectorFirst = std::fabs(SectorValue(m_sectorRows.front(), key));
        m_sectorLast = std::fabs(SectorValue(m_sectorRows.back(), key));
    }
}

void MarketUI::SortSectorsByNetFlow() { SortSectors(SectorNetFlow); }
void MarketUI::SortSectorsByNetRatio() { SortSectors(SectorNetRatio); }
void MarketUI::SortSectorsBySpread() { SortSectors(SectorSpread); }

void MarketUI::PickSectorButton(VCButton* pressed)
{
    for (VCButton* b : { m_netFlowButton, m_netRatioButton, m_spreadButton }) {
        if (!b)
            continue;
        // The pressed button goes down and cannot be picked again until another one is; the others
        // are the reverse. A null argument releases all three.
        b->Down = b == pressed;
        b->Pickable = b != pressed;
    }
}

void MarketUI::OnNetFlowButton(VisualComponent*)
{
    // Button first, then the rows: painting takes the key from the button and the order and scale
    // from the sort, so doing one without the other would show figures in the wrong order. The two
    // handlers below follow the same rule.
    PickSectorButton(m_netFlowButton);
    SortSectorsByNetFlow();
}

void MarketUI::OnNetRatioButton(VisualComponent*)
{
    PickSectorButton(m_netRatioButton);
    SortSectorsByNetRatio();
}

void MarketUI::OnSpreadButton(VisualComponent*)
{
    PickSectorButton(m_spreadButton);
    SortSectorsBySpread();
}

void MarketUI::OnPaintIndustryInfo(VisualComponent* panel)
{
    if (!ChartVisible(panel) || !m_industryNameLabel || !m_industryNumLabel)
        return;
    const int32_t X = panel->Left, W = panel->Width, H = panel->Height;
    const int32_t R = m_industryNameLabel->Height;
    if (R <= 0)
        return;
    // N rows fit. A bar is three quarters of a row high and centred in it: a row of 20 gives a bar
    // of 15 set 2 down. The longest bar is a quarter of the panel wide.
    const int32_t N = H / R, b = R * 3 / 4, o = (R - b) / 2, L = W / 4;
    const SectorKey key = SortedBy();
    const int32_t rows = int32_t(m_sectorRows.size());
    VCCanvas& canvas = panel->Canvas;
    canvas.SetClipRect(nullptr);
    for (int32_t half = 0; half < 2; ++half) {
        const bool right = half == 1;
        // The halves are scaled apart, each against its own end of the list. With an extreme of 8
        // and L of 100, a value of 2 gives a bar 25 long.
        const float extreme = right ? m_sectorLast : m_sectorFirst;
        for (int32_t k = 0; k < N && k < rows; ++k) {
            // The right half counts from the end: of 30 rows, slot 0 shows index 29.
            // OnPressIndustryInfo uses the same rule and must be changed with it.
            const market::SectorRow& row = m_sectorRows[size_t(right ? rows - 1 - k : k)];
            std::string text;
            int32_t length = 0;
            if (key != SectorNone) {
                const float v = SectorValue(row, key);
                // Keeps rises out of the right half and falls out of the left when there are too
                // few of one kind to fill its half. The slot stays blank.
                if (right ? v > 0 : v < 0)
                    continue;
                // A value of 0 leaves the colour as it was, which does not show because its bar
                // has no length.
                if (v != 0)
                    canvas.Color = right ? kFallFill : kRiseFill;
                // One unit down the column: the largest amount's, so a small
                // sector reads 0.08億 beside 3.80億 rather than 794.70萬.
                if (key == SectorNetFlow)
                    FormatAmountInUnitOf(text, 2, true, v, std::max(m_sectorFirst, m_sectorLast));
                else if (v == 0)
                    text = "0.00";
                else
                    text = PrintfText(right ? "%.02f%%" : "+%.02f%%", double(v));
                // No bar against a largest value of 0, nor for a figure that
                // gives no length (NaN, or an infinity against another).
                if (extreme > 0)
                    length = CheckedIntOr<int32_t>(std::fabs(v) * float(L) / extreme, 0);
            }
            const int32_t dx = right ? W / 2 : 0;
            if (length > 0) {
                // The label's Left is taken relative to the panel's, since the canvas counts from
                // the panel's own corner. The bar is drawn before the labels so that the texts lie
                // over it.
                canvas.MoveTo(m_industryNumLabel->Left + dx - X, o + k * R);
                canvas.FillRect(length, b);
            }
            m_industryNameLabel->Caption = row.name;
            m_industryNameLabel->Update(); // shrinks a long name to its room
            DrawControlAt(m_industryNameLabel, dx, k * R);
            m_industryNumLabel->Caption = text;
            m_industryNumLabel->Update();
            DrawControlAt(m_industryNumLabel, dx, k * R);
        }
    }
}

void MarketUI::OnPressIndustryInfo(VisualComponent* panel, int32_t x, int32_t y)
{
    if (!panel || !m_industryNameLabel || m_industryNameLabel->Height <= 0)
        return;
    const int32_t R = m_industryNameLabel->Height, N = panel->Height / R;
    const int32_t rows = int32_t(m_sectorRows.size());
    for (int32_t k = 0; k < N && k < rows; ++k) {
        // Both edges are left out: with rows of 20, a press at y 20 opens nothing and 21 is the
        // second row.
        if (k * R < y && y < (k + 1) * R) {
            const bool right = x >= panel->Width / 2;
            const market::SectorRow& row = m_sectorRows[size_t(right ? rows - 1 - k : k)];
            if (MainFrameUI* frame = MainFrameUI::Instance())
                frame->OpenIndustryByName(row.name);
            return;
        }
    }
}

// Weight stocks.

void MarketUI::BuildWeightRows()
{
    // Without a center the rows stay empty. Otherwise they follow the order of etf0050Codes and
    // carry no figures until RefreshWeightRow and SortWeightRows have run.
    m_weightRows.clear();
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    for (const std::string& symbol : center->etf0050Codes) {
        auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(symbol));
        if (!stock || (stock->IsListed != kListedTwse && stock->IsListed != kListedOtc))
            continue;
        market::WeightRow row;
        row.symbol = symbol;
        row.name = stock->Name;
        m_weightRows.push_back(row);
    }
}

void MarketUI::RefreshWeightRow(market::WeightRow& row)
{
    double ref = 0, price = 0;
    LumenfallStock* stock = market::ReadQuote(row.symbol, ref, price);
    // With no stock to read from, the row keeps what it had, its noQuote flag included.
    if (!stock)
        return;
    // Cleared here and set again by two cases below, so a row that gets its quote back returns to
    // the panel.
    row.noQuote = false;
    const double change = price - ref;
    // No reference price: no change to show. A percent shown as 0.00 is no
    // change: no sign, no bar and no colour.
    row.changePercent = ref > 0 ? float(ShownValue(change / ref * 100, 2)) : 0;
    // The sign is chosen from the rounded percent, so 0.004 reads "0.00%" without a plus, while
    // 100.5 against 100 reads "+0.50%".
    row.changeText = PrintfText(row.changePercent > 0 ? "+%.02f%%" : "%.02f%%", double(row.changePercent));
    tm now {};
    GetTaiwanNow(now);
    // Must come after the figures are worked out, since every case but Figures overwrites them.
    // The Taiwan time goes into the choice.
    switch (market::QuoteShowFor(*stock, price, now)) {
    case market::QuoteShow::Figures:
        break;
    case market::QuoteShow::DashNoMatch:
        row.changePercent = 0;
        row.changeText = kNoChange;
        row.noQuote = true;
        break;
    case market::QuoteShow::DashAuction:
        // Unlike the cases around it, this one leaves noQuote false: the stock keeps a slot,
        // showing dashes, and sorts as a change of 0.
        row.changePercent = 0;
        row.changeText = kNoChange;
        break;
    case market::QuoteShow::NoPrice:
        row.changePercent = 0;
        row.changeText = "0.00%";
        row.noQuote = true;
        break;
    }
}

void MarketUI::SortWeightRows()
{
    // WeightHalfRows relies on this falling order, so it must run again after changes are
    // refreshed. std::sort is not stable: stocks with equal changes may swap places.
    std::sort(m_weightRows.begin(), m_weightRows.end(),
              [](const market::WeightRow& a, const market::WeightRow& b) { return a.changePercent > b.changePercent; });
}

void MarketUI::OnPaintWeightStocks(VisualComponent* panel)
{
    if (!ChartVisible(panel) || m_weightRows.empty() || !m_stockNameLabel || !m_weightScoreLabel)
        return;
    const int32_t X = panel->Left, Y = panel->Top, W = panel->Width, H = panel->Height;
    const int32_t R = m_stockNameLabel->Height;
    const int32_t N = R > 0 ? H / R : 0;
    if (N < 1)
        return;
    // Rows are spaced by the score label's height, while the number of slots comes from the name
    // label's. OnPressWeightStocks uses the same pair, and the two must stay in step for presses
    // to meet the drawn rows.
    const int32_t d = m_weightScoreLabel->Height, dx = m_weightScoreLabel->Left - X;
    // Half the bar's height, g being the whole. With d of 20, e is 7.5 and g 15; the first row's
    // middle is 10, so its bar starts at 2.
    const float e = 0.75f * float(d) * 0.5f;
    const int32_t g = int32_t(0.75f * float(d));
    // Length of a full bar, half the panel less one and a half name widths: 400 wide with names of
    // 60 gives 110. If the names leave no room this is 0 or less, and no bar is drawn.
    const int32_t F = W / 2 - m_stockNameLabel->Width * 3 / 2;
    VCCanvas& canvas = panel->Canvas;
    canvas.SetClipRect(nullptr);
    for (int32_t half = 0; half < 2; ++half) {
        const bool right = half == 1;
        const int32_t shift = right ? W / 2 : 0;
        int32_t i = 0;
        for (size_t r : WeightHalfRows(m_weightRows, N, right)) {
            const market::WeightRow& row = m_weightRows[r];
            const float c = row.changePercent;
            if (c > 0)
                canvas.Color = kRiseFill;
            else if (c < 0)
                canvas.Color = kFallFill;
            const int32_t m = int32_t((float(i) + 0.5f) * float(d));
            // A change past the full bar's fills it; one that is no number draws none.
            const int32_t length = std::min(ClampedInt<int32_t>(std::fabs(c) * float(F) / kFullBarPercent), F);
            // With F at 110, a change of 5 percent gives 55, and 12 percent would give 132 but is
            // cut to 110.
            if (length > 0) {
                canvas.MoveTo(dx + shift, int32_t(float(m) - e));
                canvas.FillRect(length, g);
            }
            m_stockNameLabel->Caption = row.name;
            m_stockNameLabel->Update(); // shrinks a long name to its room
            // DrawControlAt is given a shift from the label's own place, so its Top is subtracted
            // from the wanted one. The label is centred on the row's middle line.
            DrawControlAt(m_stockNameLabel, shift, m + Y - m_stockNameLabel->Height / 2 - m_stockNameLabel->Top);
            m_weightScoreLabel->Caption = row.changeText;
            m_weightScoreLabel->Update();
            // The horizontal terms cancel to just shift. The name label's height is used here too,
            // so both texts start at the same height.
            DrawControlAt(m_weightScoreLabel, dx + shift - (m_weightScoreLabel->Left - X),
                        m + Y - m_stockNameLabel->Height / 2 - m_weightScoreLabel->Top);
            // Counts slots, not row indexes, as r skips rows without a quote.
            ++i;
        }
    }
}

void MarketUI::OnPressWeightStocks(VisualComponent* panel, int32_t x, int32_t y)
{
    if (!panel || !m_weightScoreLabel || !m_stockNameLabel || m_stockNameLabel->Height <= 0)
        return;
    const int32_t d = m_weightScoreLabel->Height, N = panel->Height / m_stockNameLabel->Height;
    // The middle column belongs to the right half.
    const bool right = x >= panel->Width / 2;
    int32_t i = 0;
    // Walks the same list as the painting, with the same slot count, so the slot under the press
    // is the stock drawn there.
    for (size_t r : WeightHalfRows(m_weightRows, N, right)) {
        const market::WeightRow& row = m_weightRows[r];
        // A press exactly on the border between two rows opens nothing.
        if (i * d < y && y < i * d + d) {
            if (MainFrameUI* frame = MainFrameUI::Instance())
                frame->OpenStockInPage(row.symbol, std::string(), std::string());
            return;
        }
        ++i;
    }
}
