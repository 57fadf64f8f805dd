/*
 * Keeps a list of the shown stock's signals up to date from two feed topics and paints it with a
 * handful of shared controls. OnShow and a stock change name the topics, and Update subscribes a
 * named topic whose id is empty. TakeBody stores a body that parses and rebuilds m_rows from both
 * stored bodies, so news on one topic keeps the other's rows. LayoutScoutRows then places the rows
 * and DrawScoutRows stamps the visible ones. An empty entry in m_ids means "not subscribed", so
 * clearing it is enough to make Update try again.
 */
#include "screens/plenchart/AnalysePlenScoutUI.h"

#include "datacenter/GameCenter.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCColor.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "net/NydraStompClient.h"
#include "net/PlendorStomp.h"
#include "screens/pageframe/StrategyPageframeUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/FivePricePanel.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

namespace plen_scout {

// "YYYY/MM/DD hh:mm:ss": the date's pieces and the clock.
constexpr size_t kTimeLength = 19;
// Ten characters of date and one separator come before the clock, and 11 + 8 is the 19 that
// kTimeLength demands.
constexpr size_t kClockAt = 11;
constexpr size_t kClockLength = 8;
// Where the period of a long ("l...") and a short ("s...") type begins.
constexpr size_t kLongSuffixAt = 4;
constexpr size_t kShortSuffixAt = 5;
constexpr int32_t kUnknownText = 0;
// A scout element: a stock's code, time, type, price and spreads; a day of
// signals is a few dozen rows, never more than the market's stocks.
constexpr size_t kScoutCells = 16;

// The text ids for one period suffix, one for types that begin with 'l' and one for the short
// types.
struct SuffixText {
    const char* suffix;
    int32_t longText;
    int32_t shortText;
};
constexpr SuffixText kSuffixTexts[] = {
    { "15", 6994, 6998 }, { "30", 6991, 6995 }, { "60", 6992, 6996 }, { "120", 6993, 6997 }
};

const char* kTabNames[AnalysePlenScoutUI::kTabs] = { "MenuButton0", "MenuButton1", "MenuButton2" };

// A missing child reads as empty text, so the caller decides which fields a row cannot do without.
std::string Member(DataNode& element, const char* name)
{
    DataNode* child = element.FindChild(name);
    return child ? child->value : std::string();
}

bool ReadBody(const std::string& body, DataNode& root)
{
    return !body.empty() && ParseCappedJson(body, root, JsonNodeCap(GameCenter::kMarketStocks, kScoutCells));
}

// Appends to rows, so both bodies can go into one list; a body that does not read adds nothing.
void AddRows(const std::string& body, std::vector<PlenScoutRow>& rows)
{
    DataNode root;
    if (!ReadBody(body, root))
        return;
    // NextChild takes no name and goes on from root's last FindChild, so the loop body must not
    // search root itself.
    for (DataNode* element = root.FindChild("stocks"); element; element = root.NextChild()) {
        PlenScoutRow row;
        row.sourceMarker = 2;
        if (AnalysePlenScoutUI::ParseScoutRow(*element, row))
            rows.push_back(std::move(row));
    }
}

// Takes dy before dx, the other way round from DrawTemplateAt, because most stamps here only move
// down.
void StampDown(VisualComponent* c, int32_t dy, int32_t dx = 0) { DrawTemplateAt(c, dx, dy); }

// The caption is not put back: the label keeps the last text stamped, and the next row overwrites
// it.
void StampText(VCLabel* label, int32_t dy, const std::string& text)
{
    if (!label)
        return;
    label->Caption = text;
    StampDown(label, dy);
}

} // namespace plen_scout

AnalysePlenScoutUI::AnalysePlenScoutUI(ViewPageframeUI* page) : AnalysePlenChartUI(page, "AnalysePlenScoutUI") { }

// -- rows

std::string AnalysePlenScoutUI::SignalNameOf(const std::string& type)
{
    // No type gives no name at all, while a type that is not recognised gets the unknown text.
    if (type.empty())
        return std::string();
    const bool isLong = type[0] == 'l';
    if (!isLong && type[0] != 's')
        return GetText(plen_scout::kUnknownText);
    // Only the first letter is checked; the characters between it and the suffix are skipped
    // unread. "l...60" is cut at 4, leaves "60" and gives text 6992.
    const size_t at = isLong ? plen_scout::kLongSuffixAt : plen_scout::kShortSuffixAt;
    // substr throws when the start lies past the end, so a type too short for a suffix gets an
    // empty one, which matches no entry.
    const std::string suffix = type.size() > at ? type.substr(at) : std::string();
    for (const plen_scout::SuffixText& entry : plen_scout::kSuffixTexts)
        if (suffix == entry.suffix)
            return GetText(isLong ? entry.longText : entry.shortText);
    return GetText(plen_scout::kUnknownText);
}

bool AnalysePlenScoutUI::ParseScoutRow(DataNode& element, PlenScoutRow& row)
{
    // Time is the one field a row must have, since its date, clock and sort key come from it.
    // Other missing fields just stay empty.
    const std::string time = plen_scout::Member(element, "time");
    if (time.size() < plen_scout::kTimeLength)
        return false;
    row.price = plen_scout::Member(element, "price");
    const std::string spread = plen_scout::Member(element, "pxSpread");
    const std::string rate = plen_scout::Member(element, "pxSpreadRate");
    row.type = plen_scout::Member(element, "type");
    row.time = time.substr(plen_scout::kClockAt, plen_scout::kClockLength) + GetText(kTimeSuffixText);
    // The separators are written anew, so "2024-03-05 09:31:00" also becomes "2024/03/05" and
    // compares equal to the same day written with slashes.
    row.date = time.substr(0, 4) + "/" + time.substr(5, 2) + "/" + time.substr(8, 2);
    row.change = spread + "(" + rate + ")";
    float value = 0;
    ParseFloatPrefix(spread, value);
    // The sign of the spread alone picks the colour. The constants hold red in the low byte: kRed
    // 0x3B3BE1 is red 0xE1, green 0x3B, blue 0x3B.
    row.colour = value < 0 ? kGreen : value > 0 ? kRed : kWhite;
    row.signalName = SignalNameOf(row.type);
    return true;
}

// Date and clock have fixed widths with the largest unit first, so comparing the joined text
// compares the moments. Equal rows must give false both ways, as std::stable_sort requires.
bool AnalysePlenScoutUI::ScoutRowEarlier(const PlenScoutRow& a, const PlenScoutRow& b)
{
    const std::string ka = a.date + a.time;
    const std::string kb = b.date + b.time;
    if (ka != kb)
        return ka < kb;
    return a.sourceMarker < b.sourceMarker;
}

std::vector<PlenScoutRow> AnalysePlenScoutUI::BuildScoutRows(const std::string& historyBody,
                                                             const std::string& emptyBody)
{
    std::vector<PlenScoutRow> rows;
    plen_scout::AddRows(historyBody, rows);
    plen_scout::AddRows(emptyBody, rows);
    // Numbers and marks count from the day's first signal, so the rows are sorted oldest first
    // here and turned round at the end. The sort is stable: at the same second and marker, history
    // rows stay ahead of those of the second body.
    std::stable_sort(rows.begin(), rows.end(), ScoutRowEarlier);
    std::string longText, shortText;
    int32_t counter = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        PlenScoutRow& row = rows[i];
        // A new date starts the marks and the count afresh; this works only while rows of one day
        // stand together, which the sort ensures.
        if (i == 0 || row.date != rows[i - 1].date) {
            longText.clear();
            shortText.clear();
            counter = 0;
        }
        // Long and other types grow separate marks but share one count. A day of 'l', 's', 'l'
        // gives "l", "s", "ll" with ordinals 1, 2, 3. An empty type adds no letter and shows the
        // short mark reached so far.
        if (!row.type.empty() && row.type[0] == 'l') {
            longText += 'l';
            row.kindText = longText;
        } else {
            if (!row.type.empty())
                shortText += row.type[0];
            row.kindText = shortText;
        }
        row.ordinal = ++counter;
    }
    // Stable again, so rows that tie keep their counting order: ordinals 3 and 4 of the same
    // second are shown as 3 above 4, although the list runs newest first.
    std::stable_sort(rows.begin(), rows.end(), ScoutRowLater);
    return rows;
}

void AnalysePlenScoutUI::RebuildScoutList()
{
    m_rows = BuildScoutRows(m_bodies[0], m_bodies[1]);
    ShowControl(m_noneLabel, false);
    if (m_rows.empty()) {
        // The "none" label belongs to the list tab, so it appears only while the list panel is
        // visible; a body may arrive while another tab is open.
        ShowControl(m_noneLabel, m_itemListPanel && m_itemListPanel->Visible);
        if (m_scrollBar) {
            m_scrollBar->Max = 0;
            m_scrollBar->Position = 0;
        }
        return;
    }
    LayoutScoutRows();
}

void AnalysePlenScoutUI::LayoutScoutRows()
{
    // Rows take the board panel's height. Without that panel they have height 0, and DrawScoutRows
    // passes them over.
    const int32_t height = m_triggerBoardPanel ? m_triggerBoardPanel->Height : 0;
    int32_t y = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        PlenScoutRow& row = m_rows[i];
        row.y = y;
        row.height = height;
        // The rows are newest first by now, so the flag falls on the latest signal of a day, at
        // the top of its group.
        row.dateChange = i == 0 || row.date != m_rows[i - 1].date;
        y += height;
    }
    if (m_scrollBar) {
        m_scrollBar->Min = 0;
        // Scrolls by the part that does not fit: 30 rows of 40 in a panel of 500 give 1200 - 500 =
        // 700. A list that fits gives 0.
        m_scrollBar->Max = std::max(0, y - (m_itemListPanel ? m_itemListPanel->Height : 0));
        // A new layout returns to the top, where the newest signal stands.
        m_scrollBar->Position = 0;
    }
    ShowControl(m_noneLabel, m_rows.empty() && m_itemListPanel && m_itemListPanel->Visible);
}

void AnalysePlenScoutUI::DrawScoutRows(VisualComponent* panel)
{
    if (!panel)
        return;
    const int32_t scrolled = m_scrollBar ? m_scrollBar->Position : 0;
    for (const PlenScoutRow& row : m_rows) {
        const int32_t d = row.y - scrolled;
        // Passes over rows wholly outside the panel. A row at 80 of height 40, scrolled by 120,
        // ends exactly at 0 and is not drawn.
        if (d >= panel->Height || d + row.height <= 0)
            continue;
        if (row.dateChange && m_triggerPanel && m_triggerLabel) {
            const int32_t left = m_triggerPanel->Left;
            const int32_t width = m_triggerPanel->Width;
            const int32_t gapLeft = m_triggerLabel->Left;
            const int32_t gapRight = m_triggerLabel->Left + m_triggerLabel->Width;
            // The date line is one panel stamped twice, with a gap for the date. With the panel at
            // 0, 300 wide, and the label at 100, 80 wide, the left piece is 100 wide and the right
            // piece 120, moved by 180.
            m_triggerPanel->Width = std::max(0, gapLeft - left);
            plen_scout::StampDown(m_triggerPanel, d);
            m_triggerPanel->Width = std::max(0, left + width - gapRight);
            plen_scout::StampDown(m_triggerPanel, d, gapRight - left);
            // The next date row reads its width from this panel, so the full width must be back
            // before then.
            m_triggerPanel->Width = width;
            plen_scout::StampText(m_triggerLabel, d, row.date);
        } else {
            plen_scout::StampDown(m_linePanel, d);
        }
        plen_scout::StampText(row.sourceMarker == 2 ? m_scoutLabel : m_nameLabel, d, row.kindText);
        plen_scout::StampText(m_stateLabel, d, GetText(kStateText, row.ordinal, row.signalName));
        plen_scout::StampText(m_timeLabel, d, row.time);
        VCColor colour = UnpackColor(row.colour);
        // The row colours leave the top byte zero, so the opacity is set by hand.
        colour.a = 1;
        // The two labels serve all rows, so their colour must be set again before each stamp.
        for (VCLabel* label : { m_priceLabel, m_decLabel })
            if (label)
                label->Font.TextColor = colour;
        plen_scout::StampText(m_priceLabel, d, row.price);
        plen_scout::StampText(m_decLabel, d, row.change);
    }
}

// -- screen

void AnalysePlenScoutUI::OnCreate(UICreateContext& context)
{
    // The base goes first, so that the click handlers set below replace the ones it bound.
    AnalysePlenChartUI::OnCreate(context);
    // The cast gives null for a control of another type; StampText skips a null label.
    auto label = [this](const char* name) { return dynamic_cast<VCLabel*>(BindControl(*this, name)); };
    // The first two tabs were bound to the chart's two-tab handler.
    for (int32_t i = 0; i < kTabs; ++i) {
        m_tabButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, plen_scout::kTabNames[i]));
        if (m_tabButtons[i])
            m_tabButtons[i]->ClickHandler = [this](VisualComponent* b) { SelectTab(b); };
    }
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    m_triggerBoardPanel = BindControl(*this, "TriggerBoardPanel");
    m_triggerPanel = BindControl(*this, "TriggerPanel");
    m_linePanel = BindControl(*this, "LinePanel");
    m_triggerLabel = label("TriggerLabel");
    m_nameLabel = label("NameLabel");
    m_scoutLabel = label("ScoutLabel");
    m_timeLabel = label("TimeLabel");
    m_messageLabel = label("MessageLabel");
    m_priceLabel = label("PriceLabel");
    m_stateLabel = label("StateLabel");
    m_decLabel = label("DecLabel");
    m_noneLabel = label("NoneLabel");
    m_scrollBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar1"));
    if (m_itemListPanel) {
        // Rows have no controls of their own: this handler stamps the shared ones once for each
        // visible row.
        m_itemListPanel->PaintHandler = [this](VisualComponent* c) { DrawScoutRows(c); };
        AddScrollRegion(m_itemListPanel, m_scrollBar);
    }
}

void AnalysePlenScoutUI::OnRelease()
{
    GiveBackTopics();
    AnalysePlenChartUI::OnRelease();
}

void AnalysePlenScoutUI::SetTopics(const std::string& code)
{
    // Must come before the names change, because PoolUnsubscribe needs the old ones.
    GiveBackTopics();
    for (int32_t k = 0; k < kTopics; ++k) {
        // Without a code the topic stays empty, and Update does not subscribe it. The bodies are
        // dropped too, so a rebuild cannot mix two stocks.
        m_topics[k] = code.empty() ? std::string() : kTopicPrefixes[k] + code;
        m_ids[k].clear();
        m_bodies[k].clear();
    }
}

void AnalysePlenScoutUI::GiveBackTopics()
{
    for (int32_t k = 0; k < kTopics; ++k) {
        if (!m_topics[k].empty())
            PlendorStomp::PoolUnsubscribe(m_topics[k], m_feeds);
        m_ids[k].clear();
    }
}

void AnalysePlenScoutUI::TakeBody(int32_t k)
{
    // A body that does not read (cut short, past its cap) leaves the list
    // of the last one that did.
    const std::string body = PlendorStomp::GetLastMessage(m_topics[k]);
    // Parsed here only to test the body; BuildScoutRows parses the stored text again.
    DataNode root;
    if (plen_scout::ReadBody(body, root))
        m_bodies[k] = body;
    RebuildScoutList();
}

void AnalysePlenScoutUI::OnShow(bool visible)
{
    AnalysePlenChartUI::OnShow(visible);
    if (!visible) {
        GiveBackTopics();
        return;
    }
    // Only names the topics; the next Update subscribes them and fetches what the feed already
    // holds.
    SetTopics(owner ? owner->CurrentCode() : std::string());
    m_rows.clear();
    SelectTab(m_tabButtons[0]);
}

void AnalysePlenScoutUI::Update(float seconds)
{
    AnalysePlenChartUI::Update(seconds);
    if (!owner || owner->CurrentCode().empty())
        return;
    for (int32_t k = 0; k < kTopics; ++k) {
        if (!m_ids[k].empty() || m_topics[k].empty())
            continue;
        // Takes the last message at once instead of waiting for the next. A failed attempt leaves
        // the id empty, so the following Update tries again.
        if (PlendorStomp::PoolSubscribe(m_topics[k], m_ids[k], m_feeds))
            TakeBody(k);
        else
            m_ids[k].clear();
    }
}

void AnalysePlenScoutUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        // handled stays as it was, so the chart gets the stock change as well.
        SetTopics(owner ? owner->CurrentCode() : std::string());
        break;
    case FeedMessage::kPartnerMessage: {
        char id[32];
        // Builds the id in the form that m_ids is compared with: p1 of 7 gives "sub-7". The
        // longest number still fits into 32 characters.
        std::snprintf(id, sizeof id, "sub-%lld", static_cast<long long>(message.p1));
        for (int32_t k = 0; k < kTopics; ++k)
            if (!m_ids[k].empty() && m_ids[k] == id) {
                TakeBody(k);
                handled = true;
                break;
            }
        break;
    }
    case FeedMessage::kPartnerError:
    case UIMessageId::DailyReset:
        // The subscriptions no longer count, so Update makes new ones. The bodies stay, and the
        // list keeps its rows until a new body arrives.
        for (std::string& id : m_ids)
            id.clear();
        break;
    default: break;
    }
    if (!handled)
        AnalysePlenChartUI::OnMessage(message, handled);
}

void AnalysePlenScoutUI::SelectTab(VisualComponent* pressed)
{
    // A tap on none of the tabs shows the first one's panels.
    const int32_t chosen = std::max(0, StrategyPageframeUI::PressOneOf(m_tabButtons, kTabs, pressed));
    // Hides the panels of all three tabs first, so the branches below only need to show their own.
    for (VisualComponent* c : { static_cast<VisualComponent*>(side.detailListBox), m_bigRatioPanel,
                                static_cast<VisualComponent*>(m_buySellListBox), m_itemListPanel,
                                static_cast<VisualComponent*>(m_scrollBar), static_cast<VisualComponent*>(m_noneLabel) })
        ShowControl(c, false);
    if (chosen == 0) {
        ShowControl(side.detailListBox, true);
    } else if (chosen == 1) {
        ShowControl(m_bigRatioPanel, true);
        ShowControl(m_buySellListBox, true);
    } else {
        ShowControl(m_itemListPanel, true);
        ShowControl(m_scrollBar, true);
        ShowControl(m_noneLabel, m_rows.empty());
    }
}

void AnalysePlenScoutUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    AnalysePlenChartUI::OnResize(width, height);
    const int32_t bottom = m_bgPanel ? m_bgPanel->Top + m_bgPanel->Height : height;
    if (m_itemListPanel) {
        // Stretches the list from its top to the lower edge of the background: an edge at 700 and
        // a top at 200 give 500.
        m_itemListPanel->Height = std::max(0, bottom - m_itemListPanel->Top);
        if (m_scrollBar)
            m_scrollBar->Height = m_itemListPanel->Height;
    }
    // The scroll range depends on the panel's height, so it is worked out after the new height is
    // set.
    LayoutScoutRows();
}
