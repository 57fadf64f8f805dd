// The index contribution lists: both markets' up and down lists from the
// index feed's contribution topics, the market and sort buttons, the two
// scrolled panels and opening a stock from its row.
#include "screens/market/ContributionUI.h"

#include "engine/documents/DataNode.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "net/NydraExponentStompClient.h"
#include "net/NydraStompClient.h"
#include "net/SubscribedExponent.h"
#include "screens/common/ChartControlTable.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketDrawing.h"
#include "screens/market/MarketUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

namespace {

// Indexed by market, like m_topics, m_ids and m_lists, so the order must match MarketTse and
// MarketOtc.
constexpr int32_t kContributionTopics[ContributionUI::kMarkets] = { 3021, 3022 };

std::string ColumnName(const char* format, int32_t column)
{
    char name[32];
    std::snprintf(name, sizeof name, format, int(column));
    return name;
}

bool IsDown(const VCButton* button) { return button && button->Down; }

} // namespace

void ContributionRow::Parse(const DataNode& element)
{
    symbol = market::MemberText(element, "symbol");
    name = market::MemberText(element, "name");
    price = market::MemberText(element, "price");
    const std::string& pointValue = market::MemberText(element, "point");
    // The point and percent numbers fall back to 0 when their text is empty, so such a row still
    // has a value to sort by; its point text is then blank.
    point = 0;
    pointText.clear();
    if (!pointValue.empty()) {
        // The sign, then the number of points after it.
        float magnitude = 0;
        // The first character is taken as the sign and only the rest is formatted, so "+12.5"
        // shows "+" before the formatted 12.5, while point is parsed from the whole text and keeps
        // its sign for sorting.
        ParseFloatPrefix(pointValue.substr(1), magnitude);
        pointText = pointValue.substr(0, 1) + GetText(marketdraw::kPriceText, magnitude);
        ParseFloatPrefix(pointValue, point);
    }
    changeText = market::MemberText(element, "upDown");
    const std::string& percent = market::MemberText(element, "upDownPercentage");
    changePercent = 0;
    if (!percent.empty()) {
        changeText += "(" + percent + ")";
        ParseFloatPrefix(percent, changePercent);
    }
}

ContributionUI::ContributionUI() : CustomUI("ContributionUI")
{
    for (int32_t m = 0; m < kMarkets; ++m)
        m_topics[m] = GetText(kContributionTopics[m]);
}

ContributionUI::~ContributionUI() = default;

void ContributionUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    BindControl(*this, "BgPanel");
    m_longPanel = BindControl(*this, "LongPanel");
    m_shortPanel = BindControl(*this, "ShortPanel");
    for (VisualComponent* panel : { m_longPanel, m_shortPanel })
        if (panel) {
            panel->PaintHandler = [this](VisualComponent* c) { OnPaintList(c); };
            panel->MouseDownHandler = [this](VisualComponent* c, int32_t, int32_t x, int32_t y) {
                OnPressList(c, x, y);
            };
        }
    BindNamedControls<VisualComponent>(*this, { { &m_linePanel, "LinePanel" } });
    BindNamedControls<VCLabel>(*this, {
        { &m_nameLabel, "NameLabel" }, { &m_closeLabel, "CloseLabel" }, { &m_spreadLabel, "SpreadLabel" },
        { &m_pointLabel, "PointLabel" },
    });
    // These controls are stamps: PaintRow draws the same five for each row, so they must not show
    // by themselves.
    for (VisualComponent* c : { m_linePanel, static_cast<VisualComponent*>(m_nameLabel),
                                static_cast<VisualComponent*>(m_closeLabel),
                                static_cast<VisualComponent*>(m_spreadLabel),
                                static_cast<VisualComponent*>(m_pointLabel) })
        ShowControl(c, false);
    // Columns 0 and 1 belong to the up list, 2 and 3 to the down list; in each pair percent comes
    // first, then points, as SortLists reads them.
    for (int32_t k = 0; k < kColumns; ++k) {
        m_upButtons[k] = button(ColumnName("UpButton%d", k));
        m_dnButtons[k] = button(ColumnName("DnButton%d", k));
    }
    for (int32_t m = 0; m < kMarkets; ++m)
        if ((m_marketButtons[m] = button(ColumnName("FuncButton%d", m))))
            m_marketButtons[m]->ClickHandler = [this](VisualComponent* sender) { OnMarketButton(sender); };
    for (int32_t k = 0; k < kColumns; ++k)
        if ((m_sortButtons[k] = button(ColumnName("SortButton%d", k))))
            m_sortButtons[k]->ClickHandler = [this, k](VisualComponent* sender) {
                if (k < 2)
                    OnUpListSortButton(sender);
                else
                    OnDownListSortButton(sender);
            };
    if (VCButton* cancel = button("CancelButton"))
        cancel->ClickHandler = [this](VisualComponent*) {
            SetDialogResult(ResultCancel);
            SetVisible(false);
        };
    m_scrollBars[0] = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar0"));
    m_scrollBars[1] = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar1"));
    if (VCObject* base = Controls().FindByName("BasePanel"))
        context.anchor = base;
    if (m_longPanel && m_scrollBars[0])
        AddScrollRegion(m_longPanel, m_scrollBars[0]);
    if (m_shortPanel && m_scrollBars[1])
        AddScrollRegion(m_shortPanel, m_scrollBars[1]);
}

void ContributionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // The page moves its children to its own place after they are laid out.
    FitCoverToFrame();
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    if (!client)
        return;
    // An empty id marks a market as not subscribed, and it is tried again on each update until the
    // client gives one. Clearing m_ids elsewhere is therefore enough to subscribe and load afresh.
    // LoadLists follows at once, so a record the client already holds shows without waiting for a
    // message.
    for (int32_t m = 0; m < kMarkets; ++m)
        if (m_ids[m].empty() && client->SubscribeLocked(m_topics[m], m_ids[m]))
            LoadLists(m_ids[m]);
}

void ContributionUI::OnShow(bool visible)
{
    if (!visible)
        return;
    FitCoverToFrame();
    // Makes the next Update subscribe again; the old lists stay in m_lists until LoadLists
    // replaces them.
    for (std::string& id : m_ids)
        id.clear();
    if (m_marketButtons[MarketTse])
        m_marketButtons[MarketTse]->Down = true;
    if (m_marketButtons[MarketOtc])
        m_marketButtons[MarketOtc]->Down = false;
}

void ContributionUI::OnResize(int32_t width, int32_t height)
{
    CustomUI::OnResize(width, height);
    FitCoverToFrame();
}

void ContributionUI::FitCoverToFrame()
{
    // The cover starts at the page's top under the frame's bars: it ends at
    // their content's bottom, not a window's height lower.
    VCObject* base = Controls().FindByName("BasePanel");
    VisualComponent* cover = base ? base->GetComponent() : nullptr;
    IMainFrame* frame = MainFrame();
    if (!cover || !frame)
        return;
    const DisplayRect content = frame->GetContentRect(true);
    // Only ever shrinks the cover, and skips an empty content area. A cover at 40 with height 760
    // ends at 800; with content ending at 700 its height becomes 660, and a repeated call then
    // changes nothing.
    if (content.bottom > content.top && cover->Top + cover->Height > content.bottom) {
        cover->Height = std::max(0, content.bottom - cover->Top);
        FitClientTo(*cover);
    }
}

// The choice is read from the buttons' Down states, not stored apart. MarketTse wins if both are
// down; -1, when neither is, makes the callers paint, sort and open nothing.
int32_t ContributionUI::ShownMarket() const
{
    if (IsDown(m_marketButtons[MarketTse]))
        return MarketTse;
    if (IsDown(m_marketButtons[MarketOtc]))
        return MarketOtc;
    return -1;
}

void ContributionUI::LoadLists(const std::string& id)
{
    // An id that matches neither market is ignored. The empty checks matter because cleared ids
    // are empty too, and an empty message text would otherwise match one of them.
    int32_t market = -1;
    if (!id.empty() && id == m_ids[MarketTse])
        market = MarketTse;
    else if (!id.empty() && id == m_ids[MarketOtc])
        market = MarketOtc;
    if (market < 0)
        return;
    // Filled apart from m_lists, so a parse that fails halfway cannot leave half a list on show.
    std::vector<ContributionRow> up, down;
    NydraExponentStompClient* client = GetNydraExponentStompClient();
    SubscribedExponent* record = client ? client->FindSubscription(m_topics[market]) : nullptr;
    const bool parsed = record && market::VisitContributions(record->ContentText(), [&](bool isUp,
                                                                                       const DataNode& element) {
        ContributionRow row;
        row.Parse(element);
        (isUp ? up : down).push_back(std::move(row));
    });
    // A body that does not parse keeps the lists shown; a missing record
    // empties them.
    if (record && !parsed)
        return;
    m_lists[market][0] = std::move(up);
    m_lists[market][1] = std::move(down);
    SortLists();
    SetScrollRanges();
}

void ContributionUI::SetScrollRanges()
{
    // The ranges follow the lists shown, never below 0: a message for the
    // other market must not give this one that market's range.
    const int32_t market = ShownMarket();
    const int32_t rowHeight = m_nameLabel ? m_nameLabel->Height : 0;
    VisualComponent* panels[2] = { m_longPanel, m_shortPanel };
    for (int32_t i = 0; i < 2; ++i) {
        VCScrollBar* bar = m_scrollBars[i];
        if (!bar)
            continue;
        const int32_t rows = market < 0 ? 0 : int32_t(m_lists[market][i].size());
        // With 20 rows of 30 and a panel of 450 the bar runs to 600 - 450 = 150; a list shorter
        // than its panel gives 0.
        bar->Max = std::max(0, rowHeight * rows - (panels[i] ? panels[i]->Height : 0));
        // A list that got shorter pulls the position back, so the view does not stay past its last
        // row.
        bar->Position = std::min(bar->Position, bar->Max);
        bar->PageSize = rowHeight;
    }
}

// The buttons act as a radio group: the sender ends up down even if the press had released it, so
// one market stays chosen. The scroll positions carry over, cut to the new lists' ranges.
void ContributionUI::OnMarketButton(VisualComponent* sender)
{
    for (VCButton* button : m_marketButtons)
        if (button)
            button->Down = button == sender;
    SetScrollRanges();
}

// Clears the arrows of one list's two columns, then lights one on the pressed column; the other
// list's arrows stay as they are. With first 2 and SortButton3 as sender, columns 2 and 3 go dark
// and only 3 gets an arrow.
void ContributionUI::SortColumnPair(int32_t first, VisualComponent* sender)
{
    for (int32_t k = first; k < first + 2; ++k) {
        VCButton* up = m_upButtons[k];
        VCButton* down = m_dnButtons[k];
        if (up)
            up->Down = false;
        if (down)
            down->Down = false;
        // Without the first test a null sender would match a missing button.
        if (m_sortButtons[k] && m_sortButtons[k] == sender) {
            const bool pressed = m_sortButtons[k]->Down;
            if (down)
                down->Down = pressed;
            if (up)
                up->Down = !pressed;
        }
    }
    SortLists();
}

void ContributionUI::OnUpListSortButton(VisualComponent* sender)
{
    SortColumnPair(0, sender);
}

void ContributionUI::OnDownListSortButton(VisualComponent* sender)
{
    SortColumnPair(2, sender);
}

void ContributionUI::SortLists()
{
    const int32_t market = ShownMarket();
    if (market < 0)
        return;
    // The comparisons are strict, as std::sort requires; rows with equal keys may end up in any
    // order.
    auto sortBy = [](std::vector<ContributionRow>& rows, float ContributionRow::*key, bool descending) {
        std::sort(rows.begin(), rows.end(), [key, descending](const ContributionRow& a, const ContributionRow& b) {
            return descending ? a.*key > b.*key : a.*key < b.*key;
        });
    };
    // Column pairs: percent first, then points, so the points sort wins
    // when both columns carry an indicator.
    for (int32_t list = 0; list < 2; ++list) {
        std::vector<ContributionRow>& rows = m_lists[market][list];
        // The down list's largest moves are its most negative values.
        const bool upList = list == 0;
        for (int32_t c = 0; c < 2; ++c) {
            const int32_t k = list * 2 + c;
            float ContributionRow::*key = c == 0 ? &ContributionRow::changePercent : &ContributionRow::point;
            // Under the down arrow the up list runs from large to small and the down list from
            // small to large, so -5 comes before -2. With neither arrow lit this column leaves the
            // order alone.
            if (IsDown(m_dnButtons[k]))
                sortBy(rows, key, upList);
            else if (IsDown(m_upButtons[k]))
                sortBy(rows, key, !upList);
        }
    }
}

void ContributionUI::OnPaintList(VisualComponent* panel)
{
    const int32_t market = ShownMarket();
    // The row height is a divisor below, so zero must not get past this check.
    if (!panel || market < 0 || !m_longPanel || !m_nameLabel || m_nameLabel->Height <= 0)
        return;
    const bool isShort = panel == m_shortPanel;
    const std::vector<ContributionRow>& rows = m_lists[market][isShort ? 1 : 0];
    const VCScrollBar* bar = m_scrollBars[isShort ? 1 : 0];
    const int32_t rowHeight = m_nameLabel->Height, position = bar ? bar->Position : 0;
    // The stamps are used in place for the long panel, so rows of the short one are shifted by the
    // distance between the two.
    const int32_t dx = isShort ? panel->Left - m_longPanel->Left : 0;
    panel->Canvas.SetClipRect(nullptr);
    // Only the rows in view.
    const int32_t first = std::max(0, (position - rowHeight) / rowHeight);
    // The first index can lie one row early, which the test on rowTop sorts out. With rows of 30
    // and position 95 it is 65 / 30 = 2; row 2 has its top at -35 and is skipped, row 3 at -5 is
    // drawn.
    for (int32_t i = first; i < int32_t(rows.size()); ++i) {
        const int32_t rowTop = i * rowHeight - position;
        if (rowTop > panel->Height)
            break;
        if (rowTop >= -rowHeight)
            PaintRow(rows[size_t(i)], dx, rowTop);
    }
}

void ContributionUI::PaintRow(const ContributionRow& row, int32_t dx, int32_t dy)
{
    // The rows share these labels, so caption and colour have to be set just before each draw.
    if (m_nameLabel) {
        m_nameLabel->Caption = row.name + row.symbol;
        DrawControlAt(m_nameLabel, dx, dy);
    }
    // The shift doubles as the list's mark: 0 means the up list, a shift to the right the down
    // list. The short panel must therefore lie right of the long one to get the fall colour.
    const VCColor colour = dx <= 0 ? marketdraw::kRiseText : marketdraw::kFallText;
    const std::pair<VCLabel*, const std::string*> texts[] = { { m_closeLabel, &row.price },
                                                              { m_spreadLabel, &row.changeText },
                                                              { m_pointLabel, &row.pointText } };
    for (const auto& [label, text] : texts) {
        if (!label)
            continue;
        label->Font.TextColor = colour;
        label->Caption = *text;
        DrawControlAt(label, dx, dy);
    }
    DrawControlAt(m_linePanel, dx, dy);
}

void ContributionUI::OnPressList(VisualComponent* panel, int32_t x, int32_t y)
{
    // The scroll control gets the press before the checks below can return, whether or not a row
    // is hit.
    if (UI_ScrollCtrl* scroll = GetScrollCtrl())
        scroll->OnPress(x, y);
    const int32_t market = ShownMarket();
    if (!panel || market < 0 || !m_nameLabel || m_nameLabel->Height <= 0)
        return;
    const bool isShort = panel == m_shortPanel;
    const std::vector<ContributionRow>& rows = m_lists[market][isShort ? 1 : 0];
    const VCScrollBar* bar = m_scrollBars[isShort ? 1 : 0];
    const int32_t rowHeight = m_nameLabel->Height, position = bar ? bar->Position : 0;
    // Uses the same row tops as OnPaintList, so the row hit is the one drawn there. With rows of
    // 30 and position 95, a press at y 10 falls in row 3, which spans -5 to 25.
    for (int32_t i = 0; i < int32_t(rows.size()); ++i) {
        const int32_t top = i * rowHeight - position;
        if (top < y && y < top + rowHeight) {
            if (MainFrameUI* frame = MainFrameUI::Instance())
                frame->OpenStockInPage(rows[size_t(i)].symbol, std::string(), std::string());
            return;
        }
    }
}

void ContributionUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page leaves its messages to CustomUI; it catches up when shown, as OnShow clears
    // the ids and Update then loads again.
    if (IsVisible()) {
        switch (message.id) {
        case FeedMessage::kIndex:
            LoadLists(message.Text());
            handled = true;
            break;
        case FeedMessage::kIndexError:
            // Dropping the ids makes Update subscribe to both markets again.
            for (std::string& id : m_ids)
                id.clear();
            handled = true;
            break;
        case UIMessageId::DailyReset:
            // Subscribes anew in the same way, but leaves the handled flag alone so that CustomUI
            // can act on the reset too.
            for (std::string& id : m_ids)
                id.clear();
            break;
        default: break;
        }
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}
