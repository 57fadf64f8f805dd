// The top-stock lists: rows from the overview's weight stocks, a quote
// subscription per row, the "- -" rule, sorting after a change and the two
// panels painted from one row list.
#include "screens/market/TopStockUI.h"

#include "engine/tables/StockPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/common/ChartControlTable.h"
#include "screens/market/MarketDrawing.h"
#include "screens/market/MarketQuoteRule.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTopDash = "- -";
// A change of this many percent fills the "NumLabel" width.
constexpr float kTopFullBarPercent = 10;

// Unpacks a colour with red in the lowest byte into fractions of 255 at full opacity. kColourRise,
// 0x3B3BE1, gives red 225/255 and 59/255 for both green and blue.
VCColor ColourOf(int32_t rgb)
{
    return VCColor { float(rgb & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                     float((rgb >> 16) & 0xFF) / 255.0f, 1 };
}

} // namespace

TopStockUI::TopStockUI() : CustomUI("TopStockUI") { }

TopStockUI::~TopStockUI() = default;

void TopStockUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    m_longPanel = BindControl(*this, "LongPanel");
    m_shortPanel = BindControl(*this, "ShortPanel");
    // Both panels share one paint handler, which tells them apart by comparing the pointer it gets
    // with m_shortPanel.
    for (VisualComponent* panel : { m_longPanel, m_shortPanel })
        if (panel)
            panel->PaintHandler = [this](VisualComponent* c) { OnPaintList(c); };
    BindNamedControls<VisualComponent>(*this, { { &m_linePanel, "LinePanel" } });
    BindNamedControls<VCLabel>(*this, {
        { &m_nameLabel, "NameLabel" }, { &m_rateLabel, "RateLabel" }, { &m_numLabel, "NumLabel" },
    });
    // These controls are templates: OnPaintList fills them and draws them once per row, so they
    // stay hidden as controls of their own.
    for (VisualComponent* c : { m_linePanel, static_cast<VisualComponent*>(m_nameLabel),
                                static_cast<VisualComponent*>(m_rateLabel), static_cast<VisualComponent*>(m_numLabel) })
        ShowControl(c, false);
    if (auto* cancel = dynamic_cast<VCButton*>(BindControl(*this, "CancelButton")))
        cancel->ClickHandler = [this](VisualComponent* sender) { OnCancelButton(sender); };
    m_scrollBars[0] = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar0"));
    m_scrollBars[1] = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar1"));
    if (VCObject* bg = Controls().FindByName("BasePanel"))
        context.anchor = bg;
    if (m_longPanel && m_scrollBars[0])
        AddScrollRegion(m_longPanel, m_scrollBars[0]);
    if (m_shortPanel && m_scrollBars[1])
        AddScrollRegion(m_shortPanel, m_scrollBars[1]);
}

// Clearing the rows drops only their subscription ids. The holds sit in m_feeds and need their own
// release.
void TopStockUI::OnRelease()
{
    ClearRows();
    m_feeds.ReleaseAll();
    CustomUI::OnRelease();
}

void TopStockUI::OnShow(bool visible)
{
    // Closed, the lists give their holds back; the overview underneath keeps
    // its own on the same symbols.
    if (!visible)
        m_feeds.ReleaseAll();
}

void TopStockUI::ClearRows()
{
    m_rows.clear();
}

// Replaces the list. A symbol the stock table doesn't know gets no row. The new rows have an empty
// subscription id, which makes Update subscribe them.
void TopStockUI::SetSymbols(const std::vector<std::string>& symbols)
{
    ClearRows();
    for (const std::string& symbol : symbols) {
        auto* stock = dynamic_cast<StockPreset*>(StockPreset::Table().FindByKey(symbol));
        if (!stock)
            continue;
        TopStockRow row;
        row.symbol = symbol;
        row.name = stock->Name;
        m_rows.push_back(std::move(row));
    }
    // LayoutRows sorts right away, so a sort still pending from the old rows is dropped.
    m_needsSort = false;
    LayoutRows();
}

void TopStockUI::RefreshRow(TopStockRow& row)
{
    double reference = 0, price = 0;
    LumenfallStock* stock = market::ReadQuote(row.symbol, reference, price);
    if (!stock)
        return;
    row.change = float(price - reference);
    // Without a reference there is no percentage: the row shows "- -" and
    // sorts as 0 rather than dividing by zero.
    const bool noReference = !(reference > 0);
    row.changePercent = noReference ? 0 : float(double(row.change) / reference * 100);
    row.colour = kColourFlat;
    row.changeText = "0";
    row.percentText = "0%";
    if (row.change > 0) {
        row.colour = kColourRise;
        row.changeText = PrintfText("+%.02f", double(row.change));
        row.percentText = PrintfText("+%.02f%%", double(row.changePercent));
    } else if (row.change < 0) {
        row.colour = kColourFall;
        // The number brings its own minus sign, so unlike the rise format this one adds none.
        row.changeText = PrintfText("%.02f", double(row.change));
        row.percentText = PrintfText("%.02f%%", double(row.changePercent));
    }
    tm now {};
    GetTaiwanNow(now);
    // The quote rule can overrule the figures above. Each case other than Figures also zeroes the
    // percentage, so the row has no bar and sorts between the risers and the fallers.
    switch (market::QuoteShowFor(*stock, price, now)) {
    case market::QuoteShow::Figures: break;
    case market::QuoteShow::DashNoMatch:
    case market::QuoteShow::DashAuction:
        row.changePercent = 0;
        row.colour = kColourFlat;
        row.changeText = row.percentText = kTopDash;
        break;
    case market::QuoteShow::NoPrice:
        row.changePercent = 0;
        row.colour = kColourFlat;
        row.changeText = "0.00";
        row.percentText = "0.00%";
        break;
    }
    // Comes after the quote rule so that a missing reference shows dashes even where the rule
    // chose "0.00".
    if (noReference) {
        row.colour = kColourFlat;
        row.changeText = row.percentText = kTopDash;
    }
    // The width follows the size of the change and not its sign: with a label 200 wide, both 3.5
    // and -3.5 percent give 70.
    row.barWidth = m_numLabel ? std::fabs(row.changePercent) * float(m_numLabel->Width) / kTopFullBarPercent : 0;
    // Ends the timed retry in Update for this row.
    row.received = true;
}

// Sorts from the highest change down, stacks the rows and fits both scroll bars to the total.
// Three rows of 30 get the tops 0, 30 and 60; in a panel 60 high that leaves a scroll range of 30.
// Reorders m_rows, so it must not run while a loop holds a reference to a row.
void TopStockUI::LayoutRows()
{
    std::sort(m_rows.begin(), m_rows.end(),
              [](const TopStockRow& a, const TopStockRow& b) { return a.changePercent > b.changePercent; });
    const int32_t rowHeight = m_nameLabel ? m_nameLabel->Height : 0;
    const float fullWidth = m_numLabel ? float(m_numLabel->Width) : 0;
    int32_t sum = 0;
    for (TopStockRow& row : m_rows) {
        row.top = sum;
        row.height = rowHeight;
        row.barWidth = std::fabs(row.changePercent) * fullWidth / kTopFullBarPercent;
        sum += rowHeight;
    }
    // Zero when all rows fit. Both bars take the range measured against the long panel.
    const int32_t range = std::max(0, sum - (m_longPanel ? m_longPanel->Height : 0));
    if (VCScrollBar* bar = m_scrollBars[0]) {
        bar->Max = range;
        bar->Position = std::min(bar->Position, range);
        bar->AutoDragSize = false;
        bar->PageSize = rowHeight;
    }
    if (VCScrollBar* bar = m_scrollBars[1]) {
        bar->Max = range;
        // Within the new range, so the reversed panel never starts mid-air.
        bar->Position = std::min(bar->Position, range);
    }
}

void TopStockUI::OnPaintList(VisualComponent* panel)
{
    if (!panel || !m_longPanel || !m_nameLabel || !m_rateLabel || !m_numLabel)
        return;
    const bool isShort = panel == m_shortPanel;
    VCScrollBar* bar = m_scrollBars[isShort ? 1 : 0];
    const int32_t position = bar ? bar->Position : 0, maximum = bar ? bar->Max : 0;
    // The templates are laid out relative to the long panel; this shift carries them over to the
    // short one.
    const int32_t dx = isShort ? panel->Left - m_longPanel->Left : 0;
    const int32_t barX = m_numLabel->Left - m_longPanel->Left;
    const int32_t barHeight = m_numLabel->Height / 2;
    VCCanvas& canvas = panel->Canvas;
    canvas.SetClipRect(nullptr);
    for (const TopStockRow& row : m_rows) {
        // The short panel stacks the same rows from its bottom edge upward. With three rows of 30,
        // a height of 60 and a range of 30, position 0 puts the last row, the lowest change, at 0
        // and the one before it at 30. Position 30 brings the first row to 30, the bottom place.
        const int32_t rowTop = isShort ? panel->Height + maximum - row.height - row.top - position : row.top - position;
        // Skips rows that lie wholly above or below the panel.
        if (rowTop + row.height < 0 || rowTop > panel->Height)
            continue;
        canvas.Color = ColourOf(row.colour);
        const int32_t width = int32_t(row.barWidth);
        if (width > 0) {
            // The bar is half as high as the label and centred in the row: a row of 30 and a label
            // of 20 give a bar of 10, starting 10 down. It is filled before the labels are drawn,
            // so the text lies on top.
            canvas.MoveTo(barX, rowTop + (row.height - barHeight) / 2);
            canvas.FillRect(width, barHeight);
        }
        m_rateLabel->Caption = row.changeText + "(" + row.percentText + ")";
        m_nameLabel->Caption = " " + row.name;
        m_numLabel->Caption = row.percentText;
        for (VisualComponent* c : { static_cast<VisualComponent*>(m_rateLabel),
                                    static_cast<VisualComponent*>(m_nameLabel),
                                    static_cast<VisualComponent*>(m_numLabel), m_linePanel })
            DrawControlAt(c, dx, rowTop);
    }
}

void TopStockUI::OnCancelButton(VisualComponent*)
{
    SetDialogResult(ResultCancel);
    SetVisible(false);
}

void TopStockUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // Sorting waits for the next frame, so a burst of quotes costs one sort. It runs before the
    // loop below, which holds references into m_rows.
    if (m_needsSort) {
        LayoutRows();
        m_needsSort = false;
    }
    for (TopStockRow& row : m_rows) {
        if (row.subscriptionId.empty()) {
            std::string id;
            if (LumenfallStockStomp::PoolSubscribe(row.symbol, id, m_feeds)) {
                // Shows a quote that is already at hand without waiting for the next message.
                RefreshRow(row);
                m_needsSort = true;
            }
            if (id.empty())
                break; // no client can take a symbol now: the rest wait a frame
            row.subscriptionId = id;
            row.waited = 0;
        } else if (!row.received) {
            row.waited += seconds;
            // After more than kQuoteWait seconds without a first quote the id is dropped, and the
            // next Update subscribes the row again.
            if (row.waited > kQuoteWait)
                row.subscriptionId.clear();
        }
    }
}

void TopStockUI::OnMessage(UIMessage& message, bool& handled)
{
    if (IsVisible()) {
        const std::string& id = message.Text();
        switch (message.id) {
        case QuoteMessage::kQuote:
            // Rows not yet subscribed have an empty id, so an empty message text must not count as
            // a match.
            for (TopStockRow& row : m_rows)
                if (!id.empty() && row.subscriptionId == id) {
                    RefreshRow(row);
                    break;
                }
            m_needsSort = true;
            break;
        case FeedMessage::kStockError:
            // The pool forgets its symbols and the rows forget their ids together; Update then
            // subscribes every row afresh.
            LumenfallStockStomp::PoolForgetSymbols(m_feeds);
            for (TopStockRow& row : m_rows)
                row.subscriptionId.clear();
            break;
        // Only the ids go. The rows keep their last figures until RefreshRow reads a quote again.
        case UIMessageId::DailyReset:
            for (TopStockRow& row : m_rows)
                row.subscriptionId.clear();
            break;
        case UIMessageId::Back:
            // Escape closes the board as its cancel button does, before the
            // page under it takes the key for its own back step.
            OnCancelButton(nullptr);
            handled = true;
            return;
        default: break;
        }
    }
    CustomUI::OnMessage(message, handled);
}
