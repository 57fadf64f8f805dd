// The net buy/sell list: type and filter buttons, its rows with their quotes
// and the list painter.
#include "screens/chips/ToplegalLayoutUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/SectorRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCPanel.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "screens/chips/ChipsPageKit.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ChipsReplyCheck.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/StrategyPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace tllayout_ui {

constexpr int32_t kDecimalText = 9;
constexpr int32_t kUnitsText = 16;
// Delays in seconds for the two request steps that Update arms. The foreign set goes first and the
// trust set follows 0.05 s later, although the trust set is the type selected at start.
constexpr float kForeignStart = 0.1f; // "NYDS-10024b"
constexpr float kTrustStart = 0.15f; // "NYDS-10025b"
const char* const kTag = "ToplegalLayoutUI";

// Builds the control name from the index, so "TypeButton%d" with 1 binds "TypeButton1". The result
// is null when the control is absent or is not a button, so callers test it before they set a
// handler. The buffer holds names of up to 31 characters; snprintf cuts longer ones.
VCButton* BindNumbered(ToplegalLayoutUI& screen, const char* format, int32_t i)
{
    char name[32];
    std::snprintf(name, sizeof name, format, int(i));
    return dynamic_cast<VCButton*>(BindControl(screen, name));
}

} // namespace tllayout_ui


// Each step ties a reply message to the request that causes it, which lets OnMessage find the step
// by message id. Step numbers run opposite to the Type enum: step 0 loads the foreign set (type 1)
// and step 1 the trust set (type 0).
ToplegalLayoutUI::ToplegalLayoutUI() : CustomUI("ToplegalLayoutUI")
{
    m_chain.SetSteps({
        { GameCenter::kNetSellBuyInSharesMessage, [this] { return AskSet(0); }, RequestChain::kNone },
        { GameCenter::kNetSellBuyInShares2Message, [this] { return AskSet(1); }, RequestChain::kNone },
    });
    m_chain.RetryFailures();
}

ToplegalLayoutUI::~ToplegalLayoutUI() = default;

GameCenter* ToplegalLayoutUI::Center() const { return screen_kit::WindowCenter(); }

void ToplegalLayoutUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    // Hides a control and hands it back, so binding and hiding fit in one expression. The head
    // list box, content label, state panel and line panel are templates: they stay hidden as
    // controls and are drawn by hand from PaintList and DrawRow.
    auto hidden = [](VisualComponent* control) {
        SetControlVisible(control, false);
        return control;
    };
    m_bgPanel = BindControl(*this, "BgPanel");
    for (int32_t i = 0; i < 2; ++i)
        if ((m_typeButtons[i] = tllayout_ui::BindNumbered(*this, "TypeButton%d", i)))
            m_typeButtons[i]->ClickHandler = [this](VisualComponent* sender) { OnTypeButton(sender); };
    for (int32_t i = 0; i < 2; ++i)
        if ((m_filterButtons[i] = tllayout_ui::BindNumbered(*this, "FilterButton%d", i)))
            m_filterButtons[i]->ClickHandler = [this](VisualComponent* sender) { OnFilterButton(sender); };
    m_headListBox = dynamic_cast<VCListBox*>(hidden(BindControl(*this, "HeadListBox")));
    m_arrowButton = hidden(BindControl(*this, "ArrawButton"));
    if ((m_listPanel = BindControl(*this, "StockListPanel")))
        m_listPanel->PaintHandler = [this](VisualComponent* panel) { PaintList(panel); };
    m_selectPanel = hidden(BindControl(*this, "SelectPanel"));
    m_currStatePanel = hidden(BindControl(*this, "CurrStatePanel"));
    m_linePanel = hidden(BindControl(*this, "LinePanel"));
    m_titleLabel = dynamic_cast<VCLabel*>(hidden(BindControl(*this, "TitleLabel")));
    m_contentLabel = dynamic_cast<VCLabel*>(hidden(BindControl(*this, "ContentLabel")));
    m_scrollBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    m_bgBasePanel = BindControl(*this, "BgBasePanel");
    for (const char* name : { "LimitPanel", "DescriptionViewer", "PlusButton" })
        BindControl(*this, name);
    if (VCObject* anchor = Controls().FindByName("BgPanel"); anchor && anchor->GetComponent())
        context.anchor = anchor;
    AddScrollRegion(m_listPanel, m_scrollBar);
    // Down is set directly to match the default type and filter. No click handler runs, so no rows
    // are built here; they come later from the request steps or a button press.
    if (m_typeButtons[m_type])
        m_typeButtons[m_type]->Down = true;
    if (m_filterButtons[m_filter])
        m_filterButtons[m_filter]->Down = true;
}

void ToplegalLayoutUI::OnRelease()
{
    m_feeds.ReleaseAll();
    CustomUI::OnRelease();
}

// PressOneOf gives the index of the pressed button, or a negative value that leaves the type as it
// was. The rows are rebuilt in both cases, from data already held; no request goes out from here.
void ToplegalLayoutUI::OnTypeButton(VisualComponent* button)
{
    if (const int32_t pressed = StrategyPageframeUI::PressOneOf(m_typeButtons, 2, button); pressed >= 0)
        m_type = pressed;
    BuildRows();
}

void ToplegalLayoutUI::OnFilterButton(VisualComponent* button)
{
    if (const int32_t pressed = StrategyPageframeUI::PressOneOf(m_filterButtons, 2, button); pressed >= 0)
        m_filter = pressed;
    BuildRows();
}

// Replaces all rows with those of the selected set and side. The new rows replace the old objects,
// so row pointers taken before the call are dead afterwards. Without a data center the list ends
// up empty, and the symbol pool and scroll range are still brought into line with that.
void ToplegalLayoutUI::BuildRows()
{
    m_rows.clear();
    GameCenter* center = Center();
    if (center) {
        const bool buy = m_filter == BuySide;
        const RecordList<GameCenter::NetSellBuyInShares>& source =
            m_type == TrustSet ? (buy ? center->netBuyInShares2 : center->netSellInShares2)
                               : (buy ? center->netBuyInShares : center->netSellInShares);
        // The list is read until At returns null, so the first missing record ends it. A record
        // that FromNetShares turns into no row is skipped, which means row numbers can differ from
        // record numbers.
        for (size_t i = 0;; ++i) {
            RefPtr<GameCenter::NetSellBuyInShares> record = source.At(i);
            if (!record)
                break;
            if (auto row = LegalRankRow::FromNetShares(*record))
                m_rows.push_back(std::move(row));
        }
    }
    // The symbols no row shows any more go back to the pool.
    std::set<std::string> shown;
    for (const auto& row : m_rows)
        shown.insert(row->code);
    // This must follow the filling of the rows, since the set names the symbols to keep. A stock
    // present in both the old and the new list therefore stays in the pool when the user switches
    // type or side.
    LumenfallStockStomp::PoolKeepOnly(shown, m_feeds);
    LayoutRows();
}

// Gives every row the content label's height and fits the scroll range to the row count. It has to
// run again whenever the rows or the panel height change, as BuildRows and OnResize do.
void ToplegalLayoutUI::LayoutRows()
{
    const int32_t h = m_contentLabel ? m_contentLabel->Height : 0;
    int32_t i = 0;
    for (auto& row : m_rows) {
        row->top = i++ * h;
        row->height = h;
    }
    if (!m_scrollBar)
        return;
    // The last row comes fully into view at the bottom of the panel.
    const int64_t total = int64_t(m_rows.size()) * h - (m_listPanel ? m_listPanel->Height : 0);
    // The sum is done in 64 bits and clamped to 0..INT32_MAX. With 30 rows of 40 in a panel of
    // 500, Max is 1200 - 500 = 700; with 10 rows it would be -100 and becomes 0.
    m_scrollBar->Max = int32_t(std::max<int64_t>(0, std::min<int64_t>(total, INT32_MAX)));
    // A shorter list can leave the old position past the new end, which would scroll the rows out
    // of view.
    if (m_scrollBar->Position > m_scrollBar->Max)
        m_scrollBar->Position = m_scrollBar->Max;
}

void ToplegalLayoutUI::PaintList(VisualComponent* panel)
{
    if (!panel)
        return;
    // The header is drawn with clipping off, before the clip rectangle confines the rows to the
    // panel. The clip is removed again at the end so that it does not affect later drawing on this
    // canvas.
    panel->Canvas.SetClipRect(nullptr);
    if (m_headListBox)
        m_headListBox->Draw();
    const DisplayRect clip { 0, 0, panel->Width, panel->Height };
    panel->Canvas.SetClipRect(&clip);
    const int32_t scrolled = m_scrollBar ? m_scrollBar->Position : 0;
    int32_t i = 0;
    for (auto& row : m_rows) {
        // A row is drawn if any part of it is inside the panel. With height 40 and a scroll of
        // 100, row 2 starts at 80 - 100 = -20 and still shows its lower half, while row 1 at -60
        // ends at -20 and is skipped. The drawn flag records the outcome for each row.
        const int32_t offset = row->height * i++ - scrolled;
        if (offset < panel->Height && offset + row->height > 0)
            DrawRow(*row, offset);
        else
            row->drawn = false;
    }
    panel->Canvas.SetClipRect(nullptr);
}

// Paints one row by moving a single label across six columns and changing its width, caption and
// colour for each cell. Width and colour are put back afterwards; the height must stay untouched,
// because LayoutRows takes the row height from this label.
void ToplegalLayoutUI::DrawRow(LegalRankRow& row, int32_t offset)
{
    row.drawn = true;
    if (!m_contentLabel)
        return;
    // Columns the header does not define keep width 0, so a header with fewer columns or none
    // cannot cause a read past its end.
    int32_t widths[kColumns] = {};
    if (m_headListBox)
        for (int32_t c = 0; c < kColumns && size_t(c) < m_headListBox->ColumnWidths.size(); ++c)
            widths[c] = m_headListBox->ColumnWidths[size_t(c)];
    // Columns from the list's left edge (the screen's left edge as a page).
    const int32_t origin = m_listPanel ? m_listPanel->Left : 0;
    const VCColor price = ChipsPackedColour(row.colour);
    const std::string texts[kColumns] = {
        row.name + " " + row.code,
        row.priceText + "\n" + row.changeText,
        GetText(tllayout_ui::kDecimalText, double(row.valueA)),
        GetText(tllayout_ui::kDecimalText, double(row.valueB)),
        GetText(tllayout_ui::kUnitsText, row.valueC),
        GetText(tllayout_ui::kUnitsText, row.valueD),
    };
    const VCColor colours[kColumns] = { kChipsFlat, price, price, price, ChipsSignColour(row.valueC), ChipsSignColour(row.valueD) };
    VCLabel& label = *m_contentLabel;
    const int32_t savedWidth = label.Width;
    const VCColor savedColour = label.Font.TextColor;
    int32_t x = origin;
    for (int32_t c = 0; c < kColumns; ++c) {
        auto* statePanel = dynamic_cast<VCPanel*>(m_currStatePanel);
        // The limit background goes under the price cell only, and is drawn before the label so
        // that the text lies on top. State "1" takes the fall colour and "5" the rise colour. The
        // panel is shared by all rows, so its width and colour are restored at once.
        if (c == 1 && statePanel && (row.limitState == "1" || row.limitState == "5")) {
            VCPanel& state = *statePanel;
            const int32_t w = state.Width;
            const VCColor colour = state.Color;
            state.Color = row.limitState == "1" ? kChipsFall : kChipsRise;
            state.Width = widths[1];
            state.DrawAt(x - state.Left, offset);
            state.Width = w;
            state.Color = colour;
        }
        label.Width = widths[c];
        label.Caption = texts[c];
        label.Font.TextColor = colours[c];
        // Subtracting the label's own Left makes the cell start at x. With origin 0 and widths 120
        // and 80, the third column starts at 200.
        label.DrawAt(x - label.Left, offset);
        x += widths[c];
    }
    label.Width = savedWidth;
    label.Font.TextColor = savedColour;
    DrawControlAt(m_linePanel, 0, offset);
}

void ToplegalLayoutUI::SubscribeRows(float seconds)
{
    for (auto& row : m_rows)
        LegalRankRow::KeepSubscribed(*row, seconds, kQuoteWait, m_feeds);
}

// A set counts as held when either its buy or its sell list has records, so a request goes out
// only when both are empty. Asked means a reply will arrive through OnMessage; Ended means nothing
// is pending, either because the rows were built at once or because there is no data center.
RequestChain::Outcome ToplegalLayoutUI::AskSet(int32_t k)
{
    GameCenter* center = Center();
    if (!center)
        return RequestChain::Outcome::Ended;
    if (k == 0) {
        if (center->netBuyInShares.Count() == 0 && center->netSellInShares.Count() == 0) {
            center->RequestNetSellBuyInShares(true, tllayout_ui::kTag);
            return RequestChain::Outcome::Asked;
        }
    } else if (center->netBuyInShares2.Count() == 0 && center->netSellInShares2.Count() == 0) {
        center->RequestNetSellBuyInShares2(true, tllayout_ui::kTag);
        return RequestChain::Outcome::Asked;
    }
    BuildRows();
    return RequestChain::Outcome::Ended;
}

void ToplegalLayoutUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (!IsLoaded())
        return;
    // Set at the start and again by the daily reset. Stopping the chain first drops what is left
    // of the earlier run before both steps are armed anew.
    if (m_armTimers) {
        m_chain.Stop();
        m_chain.Arm(0, tllayout_ui::kForeignStart);
        m_chain.Arm(1, tllayout_ui::kTrustStart);
        m_armTimers = false;
    }
    // Subscriptions are served before the chain, so rows that a step builds in this call are first
    // subscribed in the next one.
    SubscribeRows(seconds);
    m_chain.Update(seconds);
}

void ToplegalLayoutUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case QuoteMessage::kQuote: {
        const std::string& id = message.Text();
        // Rows without a subscription hold an empty id, so an empty message id would match all of
        // them.
        if (!id.empty())
            for (auto& row : m_rows)
                if (row->subscriptionId == id)
                    LegalRankRow::FillQuote(*row);
        break;
    }
    // After a feed error the pooled symbols are forgotten and the rows drop their ids with them,
    // so no row keeps an id from before the error.
    case FeedMessage::kStockError:
        LumenfallStockStomp::PoolForgetSymbols(m_feeds);
        for (auto& row : m_rows)
            row->subscriptionId.clear();
        break;
    case GameCenter::kNetSellBuyInSharesMessage:
    case GameCenter::kNetSellBuyInShares2Message:
        // Marked as handled whether or not the reply succeeded, which keeps it from the base
        // class. The rows are rebuilt only on success, so a failed reply leaves the present list
        // standing.
        handled = true;
        if (ChipsStepReplySucceeded(*this, m_chain, m_chain.StepOf(message.id), result, nullptr, Center(),
                                    std::string()))
            BuildRows();
        break;
    case UIMessageId::DailyReset: m_armTimers = true; break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

void ToplegalLayoutUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    FitToplegalPage(*this, m_bgPanel, width, height);
    if (m_bgPanel) {
        // The list, scroll bar and base panel all end at the bottom of the background, never with
        // a negative height. A bottom of 800 and a Top of 150 give 650. LayoutRows follows because
        // the scroll range depends on the new list height.
        const int32_t bottom = m_bgPanel->Top + m_bgPanel->Height;
        for (VisualComponent* c : { m_listPanel, static_cast<VisualComponent*>(m_scrollBar), m_bgBasePanel })
            if (c)
                c->Height = std::max(0, bottom - c->Top);
    }
    LayoutRows();
}

void ToplegalLayoutUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (visible) {
        if (m_bgPanel)
            SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
        return;
    }
    // A hidden list gives its symbols back; shown rows ask again.
    m_feeds.ReleaseAll();
    for (auto& row : m_rows)
        row->subscriptionId.clear();
}
