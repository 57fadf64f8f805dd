// The Zorva overview: the shared index column with its own feed slots, the
// row selection with its frame and key lockout, and the induction summary
// screens it places on "StockBasePanel".
#include "screens/market/MarketZorvaUI.h"

#include "engine/tables/StringPreset.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallFutureStomp.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedStock.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/frame/PlaceholderPageUI.h"
#include "screens/market/MarketPages.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <map>
#include <cstdio>

namespace {

// In the order of the Slot enum: TSE index, OTC index, TXF quote, TXF bars. The constructor pairs
// entry i with m_slots[i], so a change to either order has to be made in both.
constexpr int32_t kZorvaDestinationTexts[MarketZorvaUI::kSlots] = { 3003, 3006, 3009, 3012 };
const char* const kZorvaTxfQuoteSymbol = "100001";
const char* const kZorvaTxfBarsSymbol = "100002";
// Row keys, in row order: TSE, OTC, TXF.
const char* const kRowKeys[MarketZorvaUI::kRows] = { "Y9999", "OTC99", "TXF" };

// A function-local static is built on the first call, so a maker can be registered during static
// initialisation, whichever source file runs first.
std::map<std::string, MarketZorvaUI::SummaryMaker>& SummaryMakers()
{
    static std::map<std::string, MarketZorvaUI::SummaryMaker> makers;
    return makers;
}

// Never returns null: a class with no maker, an empty maker and a maker that returns null all fall
// through to the placeholder.
CustomUI* MakeSummary(const std::string& code)
{
    const std::string className = MarketZorvaUI::SummaryClassName(code);
    auto it = SummaryMakers().find(className);
    if (it != SummaryMakers().end() && it->second)
        if (CustomUI* screen = it->second(code))
            return screen;
    return new PlaceholderPageUI(className, "zorvasummaryplaceholderui.xml");
}

// A missing control reads as 0 here and in ZorvaHeight, so RowBounds needs no null checks of its
// own.
int32_t ZorvaTop(const VisualComponent* c) { return c ? c->Top : 0; }
int32_t ZorvaHeight(const VisualComponent* c) { return c ? c->Height : 0; }

} // namespace

// Registering a class name again replaces its maker. A page makes its summaries once, in OnCreate,
// so a maker registered later does not change the summaries of a page that already has them.
void MarketZorvaUI::RegisterSummaryMaker(const std::string& className, SummaryMaker make)
{
    SummaryMakers()[className] = std::move(make);
}

CustomUI* MarketZorvaUI::MakeSummaryScreen(const std::string& code) { return MakeSummary(code); }

std::string MarketZorvaUI::SummaryClassName(const std::string& code)
{
    // The last row key is TXF. Any other code, even one that is no row key, gets the index class.
    return code == kRowKeys[MarketZorvaUI::kRows - 1] ? "MarketTxfInductionUI" : "MarketInductionUI";
}

market::IndexChartStyle MarketZorvaUI::ChartStyle()
{
    market::IndexChartStyle style;
    style.centreTxfAlways = false;
    style.wholePixelMidline = true;
    return style;
}

// The destinations are looked up once here. The slot ids stay empty, which Update reads as "not
// subscribed yet".
MarketZorvaUI::MarketZorvaUI() : CustomUI("MarketZorvaUI")
{
    for (int32_t i = 0; i < kSlots; ++i)
        m_slots[i].destination = GetText(kZorvaDestinationTexts[i]);
}

MarketZorvaUI::~MarketZorvaUI()
{
    // The summary screens are this screen's: they go with it.
    for (Summary& summary : m_summaries) {
        if (!summary.screen)
            continue;
        // A screen that has a manager has to leave through Release; one without a manager is
        // deleted directly. Entries that OnRelease has already set to null were skipped above.
        if (summary.screen->Manager())
            summary.screen->Release();
        else
            delete summary.screen;
        summary.screen = nullptr;
    }
}

// Releases the summaries that have a manager and nulls their pointers, so the destructor does not
// release them a second time. Those without a manager keep their pointer and are left to the
// destructor.
void MarketZorvaUI::OnRelease()
{
    for (Summary& summary : m_summaries)
        if (summary.screen && summary.screen->Manager()) {
            summary.screen->Release();
            summary.screen = nullptr;
        }
    m_feeds.ReleaseAll();
    CustomUI::OnRelease();
}

void MarketZorvaUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    auto label = [this](const char* name) { return dynamic_cast<VCLabel*>(BindControl(*this, name)); };
    auto viewer = [this](const char* name) { return dynamic_cast<VCHTMLViewer*>(BindControl(*this, name)); };
    m_column.bgPanel = BindControl(*this, "BgPanel");
    m_column.bgBasePanel = BindControl(*this, "BgBasePanel");
    // The press handler compares y with bounds measured from the top of this panel, so it has to
    // be given panel-relative coordinates.
    if (m_column.bgBasePanel)
        m_column.bgBasePanel->MouseDownHandler = [this](VisualComponent* c, int32_t button, int32_t x, int32_t y) {
            OnPressIndexColumn(c, button, x, y);
        };
    // The arrays here share the row order TSE, OTC, TXF. The same index picks the chart panel, the
    // viewer and the entry of m_charts in the update and paint methods below.
    const char* charts[3] = { "TSEChartPanel", "TWOChartPanel", "TXFChartPanel" };
    const char* viewers[3] = { "TSEViewer", "TWOViewer", "TXFViewer" };
    VCNotifyHandler paint[3] = { [this](VisualComponent* c) { OnPaintTSEChart(c); },
                                 [this](VisualComponent* c) { OnPaintOTCChart(c); },
                                 [this](VisualComponent* c) { OnPaintTXFChart(c); } };
    for (int32_t i = 0; i < 3; ++i) {
        // The pointer is stored even when the control is missing; the handler is set just for a
        // panel that was found.
        if ((m_column.chartPanels[i] = BindControl(*this, charts[i])))
            m_column.chartPanels[i]->PaintHandler = paint[i];
        m_column.viewers[i] = viewer(viewers[i]);
    }
    m_column.emptyLabel = label("EmptyLabel");
    m_column.seperatePanels[0] = BindControl(*this, "SeperatePanel0");
    m_column.seperatePanels[1] = BindControl(*this, "SeperatePanel1");
    m_markLabel = BindControl(*this, "MarkLabel");
    m_column.twseLabel = label("TwseLabel");
    m_column.timeLabel = label("TimeLabel");
    m_stockBasePanel = BindControl(*this, "StockBasePanel");
    for (int32_t i = 0; i < 3; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "GridPanel%d", int(i));
        m_gridPanels[i] = BindControl(*this, name);
    }
    // These start hidden. "StockBasePanel" serves as the rectangle a summary is placed on, and the
    // three grid pieces appear with the first selection.
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_column.emptyLabel), m_markLabel,
                                static_cast<VisualComponent*>(m_column.twseLabel),
                                static_cast<VisualComponent*>(m_column.timeLabel), m_stockBasePanel, m_gridPanels[0],
                                m_gridPanels[1], m_gridPanels[2] })
        ShowControl(c, false);
    if (VCObject* bg = Controls().FindByName("BgPanel"))
        context.anchor = bg;
    // One summary per row, in row order. The screens are constructed here but not created: Ready
    // does that when one is first shown. The empty check keeps a second OnCreate from adding a
    // second set.
    if (m_summaries.empty())
        for (const char* key : kRowKeys)
            m_summaries.push_back(Summary { key, MakeSummary(key), false });
}

// Selection.

void MarketZorvaUI::RowBounds(int32_t b[kRows + 1]) const
{
    // The separators and the base panel have their Top in the same coordinates, so subtracting the
    // base gives offsets inside the panel. With the base at 100, separators at 200 and 320 and a
    // height of 330, the bounds are 0, 100, 220 and 330.
    const int32_t base = ZorvaTop(m_column.bgBasePanel);
    b[0] = 0;
    b[1] = ZorvaTop(m_column.seperatePanels[0]) - base;
    b[2] = ZorvaTop(m_column.seperatePanels[1]) - base;
    b[3] = ZorvaHeight(m_column.bgBasePanel);
}

// The one way to select a row: the mouse, the Up and Down keys and OnShow all come through here,
// so the frame, key, summary and lockout change together. Only y matters; the other arguments are
// ignored.
void MarketZorvaUI::OnPressIndexColumn(VisualComponent*, int32_t, int32_t, int32_t y)
{
    if (!m_column.bgBasePanel)
        return;
    int32_t b[kRows + 1];
    RowBounds(b);
    int32_t row = -1;
    // Both comparisons are strict, so a press exactly on a bound selects nothing. With bounds 0
    // and 100, row 0 takes y from 1 to 99. That is why the calls made from code pass a bound plus
    // 1.
    for (int32_t i = 0; i < kRows && row < 0; ++i)
        if (b[i] < y && y < b[i + 1])
            row = i;
    if (row < 0)
        return;
    m_selectedRow = row;
    PlaceFrame(row);
    for (VisualComponent* piece : m_gridPanels)
        ShowControl(piece, true);
    // The key has to be set before the call below, which finds the summary to show by it.
    m_selectedKey = kRowKeys[row];
    ShowSelectedSummary();
    // Set after a mouse press too, and again when the row pressed is the one already selected.
    m_keyLockout = kKeyLockout;
}

void MarketZorvaUI::PlaceFrame(int32_t row)
{
    if (!m_column.bgBasePanel || row < 0 || row >= kRows)
        return;
    int32_t b[kRows + 1];
    RowBounds(b);
    // T and B are the row's upper and lower edges, moved back from panel offsets to the
    // coordinates the frame pieces use.
    const int32_t T = m_column.bgBasePanel->Top + b[row], B = m_column.bgBasePanel->Top + b[row + 1];
    VisualComponent* topPiece = m_gridPanels[0];
    VisualComponent* middle = m_gridPanels[1];
    VisualComponent* bottom = m_gridPanels[2];
    if (topPiece) {
        const int32_t h0 = topPiece->Height;
        // Puts the row's upper edge two thirds of the way down the top piece. For a height of 12
        // the offset is (8 - 24) / 2 = -8, so the piece runs from T - 8 to T + 4.
        topPiece->Top = T + (2 * h0 / 3 - 2 * h0) / 2;
    }
    if (bottom) {
        const int32_t h2 = bottom->Height;
        // The mirror case: the lower edge lies one third down the bottom piece. For a height of 12
        // the offset is (4 - 12) / 2 = -4.
        bottom->Top = B + (h2 / 3 - h2) / 2;
    }
    // Fills the gap between the other two, so it has to come after both are placed. With T = 100,
    // B = 200 and pieces 12 high, it starts at 104 and is 92 high.
    if (middle && topPiece && bottom) {
        middle->Top = topPiece->Top + topPiece->Height;
        middle->Height = bottom->Top - middle->Top;
    }
}

// Delays Create until a summary is needed. The result is null when the entry has no screen, for
// example after OnRelease, so callers test it.
CustomUI* MarketZorvaUI::Ready(Summary& summary)
{
    if (summary.screen && !summary.screen->IsCreated())
        summary.screen->Create(false);
    return summary.screen;
}

// Brings the screens in line with m_selectedKey. An empty key matches no summary, so the shown one
// is hidden and nothing takes its place; OnShow uses this when the page is hidden.
void MarketZorvaUI::ShowSelectedSummary()
{
    Summary* old = nullptr;
    Summary* next = nullptr;
    for (Summary& s : m_summaries) {
        if (s.shown)
            old = &s;
        if (!m_selectedKey.empty() && s.key == m_selectedKey)
            next = &s;
    }
    // Covers selecting the same row again, and the case where nothing is shown and nothing is to
    // be shown.
    if (old == next)
        return;
    if (old) {
        old->shown = false;
        if (CustomUI* screen = Ready(*old)) {
            screen->SetVisible(false);
            screen->HideChildren();
        }
    }
    if (next) {
        next->shown = true;
        if (CustomUI* screen = Ready(*next)) {
            if (m_stockBasePanel) {
                screen->Resize(m_stockBasePanel->Width, m_stockBasePanel->Height);
                screen->MoveTo(m_stockBasePanel->Left, m_stockBasePanel->Top);
            }
            screen->SetVisible(true);
            // Raised at once and again in the next Update, because the caller showing this page
            // may raise the page itself after this returns.
            screen->BringToFront(this);
            m_raiseSummary = true;
        }
    }
}

void MarketZorvaUI::RaiseShownSummary()
{
    // Cleared before the visibility test, so a request that meets a hidden page is dropped. The
    // next show selects a row again and sets a new one.
    m_raiseSummary = false;
    if (!IsVisible())
        return;
    for (Summary& s : m_summaries)
        if (s.shown && s.screen && s.screen->IsCreated() && s.screen->IsVisible())
            s.screen->BringToFront(this);
}

// Sets just the flag; the raise itself waits for the next Update.
void MarketZorvaUI::OnActivate(bool active)
{
    CustomUI::OnActivate(active);
    if (active)
        m_raiseSummary = true;
}

void MarketZorvaUI::PlaceShownSummary()
{
    if (!m_stockBasePanel)
        return;
    for (Summary& s : m_summaries)
        if (s.shown)
            if (CustomUI* screen = Ready(s)) {
                screen->Resize(m_stockBasePanel->Width, m_stockBasePanel->Height);
                screen->MoveTo(m_stockBasePanel->Left, m_stockBasePanel->Top);
            }
}

// The shown summary is not a child and does not move with this screen. The base call goes first so
// that "StockBasePanel" is read after the move.
void MarketZorvaUI::MoveTo(int32_t x, int32_t y)
{
    CustomUI::MoveTo(x, y);
    if (!m_stockBasePanel)
        return;
    for (Summary& s : m_summaries)
        if (s.shown)
            if (CustomUI* screen = Ready(s))
                screen->MoveTo(m_stockBasePanel->Left, m_stockBasePanel->Top);
}

// Showing and layout.

void MarketZorvaUI::OnShow(bool visible)
{
    if (!visible) {
        // With the key emptied, the call below hides the shown summary. It also clears its shown
        // flag, so the next OnShow finds a change and shows a summary again.
        m_selectedKey.clear();
        ShowSelectedSummary();
        m_feeds.ReleaseAll();
        return;
    }
    if (m_column.bgPanel)
        SetClientSize(m_column.bgPanel->Width, m_column.bgPanel->Height);
    // Drops the points of the previous showing, so the charts start empty until their series are
    // built again.
    for (market::IndexChart& chart : m_charts)
        chart.points.clear();
    // The subscriptions were given up when the page was hidden. Empty ids make Update subscribe
    // all four slots again.
    for (market::FeedSlot& slot : m_slots)
        slot.id.clear();
    m_keyLockout = 0;
    // Stands in for a press one pixel below the top, which falls in the first row, so each showing
    // starts on TSE. A selection made this way sets the key lockout again.
    OnPressIndexColumn(m_column.bgBasePanel, 0, 0, 1);
}

void MarketZorvaUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    CustomUI::OnResize(width, height);
    FitToFrame();
}

void MarketZorvaUI::FitToFrame()
{
    // Inside the main frame the page fills the height it is given there.
    if (int32_t height = 0; m_column.bgPanel && FrameContentHeight(height))
        m_column.bgPanel->Height = height;
    LayoutSections();
}

void MarketZorvaUI::LayoutSections()
{
    if (!m_column.bgPanel)
        return;
    // Stacks the column first, because the frame and the summary below take their places from the
    // result.
    market::StackIndexColumn(m_column, m_charts);
    // Stretches the summary area down to the bottom edge of "BgPanel". With that panel at 0 and
    // 700 high and the area starting at 60, the height is 640; a start below the edge gives 0.
    if (m_stockBasePanel)
        m_stockBasePanel->Height =
            std::max(0, m_column.bgPanel->Top + m_column.bgPanel->Height - m_stockBasePanel->Top);
    SetClientSize(m_column.bgPanel->Width, m_column.bgPanel->Height);
    // The rescaled layout put the frame back where the layout has it.
    if (m_gridPanels[0] && m_gridPanels[0]->Visible)
        PlaceFrame(m_selectedRow);
    // Comes last because it copies the rectangle set above to the summary screen.
    PlaceShownSummary();
}

// Replaces the page's OnResize without calling it: the size comes from the detached window and not
// from the main frame's content height. The layout after that is shared.
void MarketZorvaIndependentUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    FillDetachedWindow(*this, width, height, m_column.bgPanel);
    LayoutSections();
}

// Feeds.

void MarketZorvaUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (m_raiseSummary)
        RaiseShownSummary();
    // May end slightly below zero, which the key handler accepts. From 0.5, frames of 0.2 seconds
    // give 0.3, 0.1 and -0.1, so the keys work again after the third.
    if (m_keyLockout > 0)
        m_keyLockout -= seconds;
    NydraExponentStompClient* index = GetNydraExponentStompClient();
    // Tried in each frame while the id is empty, so a missing client or a refused subscription is
    // simply tried again. On success the slot's own id is passed on, which writes the line and
    // chart without waiting for a message.
    for (Slot s : { SlotTse, SlotOtc })
        if (index && m_slots[s].id.empty() && index->SubscribeLocked(m_slots[s].destination, m_slots[s].id))
            OnIndexTopic(m_slots[s].id);
    market::FeedSlot& quote = m_slots[SlotTxfQuote];
    if (quote.id.empty() && LumenfallFutureStomp::PoolSubscribe(kZorvaTxfQuoteSymbol, quote.destination, quote.id,
                                                                m_feeds))
        UpdateTXFViewer();
    market::FeedSlot& bars = m_slots[SlotTxfBars];
    if (bars.id.empty() &&
        LumenfallFutureStomp::PoolSubscribe(kZorvaTxfBarsSymbol, bars.destination, bars.id, m_feeds))
        BuildTXFSeries();
}

void MarketZorvaUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page takes no messages at all, and the base class does not see them either.
    if (!IsVisible())
        return;
    const std::string& id = message.Text();
    switch (message.id) {
    case FeedMessage::kFutureQuote:
        if (!id.empty() && id == m_slots[SlotTxfQuote].id)
            UpdateTXFViewer();
        break;
    case FeedMessage::kFutureBars:
    case FeedMessage::kFutureError:
        market::TakeTxfFeedMessage(message.id, id, m_slots[SlotTxfQuote], m_slots[SlotTxfBars],
                                   [this] { BuildTXFSeries(); });
        break;
    case FeedMessage::kIndex: OnIndexTopic(id); break;
    // The error is not tied to one index, so both ids are dropped and the next Update subscribes
    // both again.
    case FeedMessage::kIndexError:
        m_slots[SlotTse].id.clear();
        m_slots[SlotOtc].id.clear();
        break;
    case UIMessageId::KeyDown: {
        const int32_t key = int32_t(message.p1);
        if ((key == VKey::Up || key == VKey::Down) && m_keyLockout <= 0) {
            // Stops at the first and last rows instead of wrapping round. The press below then
            // lands one pixel inside the new row: with bounds 0, 100 and 220, Down from row 0
            // gives y = 101.
            m_selectedRow = key == VKey::Up ? std::max(m_selectedRow - 1, 0) : std::min(m_selectedRow + 1, kRows - 1);
            int32_t b[kRows + 1];
            RowBounds(b);
            OnPressIndexColumn(m_column.bgBasePanel, 0, 0, b[m_selectedRow] + 1);
        }
        // Every key stops here while the page is shown.
        handled = true;
        break;
    }
    // Emptying the ids makes the next Update subscribe again. The message stays unhandled, so the
    // base class gets it as well.
    case UIMessageId::DailyReset:
        for (market::FeedSlot& slot : m_slots)
            slot.id.clear();
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// The index column.

void MarketZorvaUI::OnIndexTopic(const std::string& id)
{
    // A slot that is not subscribed has an empty id, so without this test an empty message id
    // would match the TSE slot.
    if (id.empty())
        return;
    if (id == m_slots[SlotTse].id) {
        market::WriteIndexQuoteLine(m_column.viewers[0], m_slots[SlotTse].destination);
        UpdateTSEChart();
    } else if (id == m_slots[SlotOtc].id) {
        market::WriteIndexQuoteLine(m_column.viewers[1], m_slots[SlotOtc].destination);
        UpdateOTCChart();
    }
}

void MarketZorvaUI::UpdateTXFViewer()
{
    market::WriteTxfQuoteLine(m_column.viewers[2], m_slots[SlotTxfQuote].destination);
}

// Takes the quote destination as well as the bars, so the chart draws on both TXF slots.
void MarketZorvaUI::BuildTXFSeries()
{
    market::BuildTxfChart(m_charts[2], m_slots[SlotTxfBars].destination, m_slots[SlotTxfQuote].destination,
                          m_column.chartPanels[2], ChartStyle());
}

void MarketZorvaUI::UpdateTSEChart()
{
    market::UpdateIndexChart(m_charts[0], m_slots[SlotTse].destination, m_column.chartPanels[0]);
}

void MarketZorvaUI::UpdateOTCChart()
{
    market::UpdateIndexChart(m_charts[1], m_slots[SlotOtc].destination, m_column.chartPanels[1]);
}

void MarketZorvaUI::BuildIndexSeries(std::vector<market::ChartPoint>& points, const std::string& destination)
{
    market::BuildIndexSeries(points, destination);
}

void MarketZorvaUI::PutChartPoint(std::vector<market::ChartPoint>& points, const market::ChartPoint& point)
{
    market::PutChartPoint(points, point);
}

// The TSE and OTC charts share one axis length; the TXF chart passes its own.
void MarketZorvaUI::OnPaintTSEChart(VisualComponent* panel)
{
    market::PaintIndexChart(panel, m_charts[0], market::kIndexAxisSeconds, m_column, ChartStyle());
}

void MarketZorvaUI::OnPaintOTCChart(VisualComponent* panel)
{
    market::PaintIndexChart(panel, m_charts[1], market::kIndexAxisSeconds, m_column, ChartStyle());
}

void MarketZorvaUI::OnPaintTXFChart(VisualComponent* panel)
{
    market::PaintIndexChart(panel, m_charts[2], market::kTxfAxisSeconds, m_column, ChartStyle());
}

// Registration.

void RegisterZorvaScreens()
{
    RegisterMarketPageMaker("MarketZorvaUI", [](int32_t) -> CustomUI* { return new MarketZorvaUI(); });
    RegisterDetachedMarketScreen(
        GameContext::DetachedMarketZorva, "MarketZorvaIndependentUI", [] { return new MarketZorvaIndependentUI(); },
        false);
}
