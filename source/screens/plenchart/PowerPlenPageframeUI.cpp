/*
 * Runs a stock page whose list is filled from the group the user selects. The group kind and
 * function button pick a display text, ListedGroups turns it into group ids and ReloadGroups
 * builds the bar; kinds 2 and 3 hide the bar and list flagged stocks. SelectGroup routes a group
 * by its key text id: request routes go out through AskList and come back in OnMessage, while a
 * feed is subscribed from Update. The group's marker steers this: empty means a subscription is
 * due, kNotFed that none is wanted. m_heldTopic keeps the topic to release after the selection has
 * moved on.
 */
#include "screens/plenchart/PowerPlenPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStompClient.h"
#include "net/PlendorStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/watchlist/GroupDropList.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/UIMessage.h"

#include <climits>
#include <cstdio>

namespace plen_page {

constexpr int32_t kShownAnalysisTabs = 14;
constexpr int32_t kFixedAnalysisTabs = 12; // PageButton12 and 13 keep their places

bool InRange(int32_t k, int32_t low, int32_t high) { return k >= low && k <= high; }

// A text shorter than the prefix compares unequal instead of failing, so "PN" does not start with
// "PN_O" and an empty key matches neither prefix used below.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

} // namespace plen_page

PowerPlenPageframeUI::PowerPlenPageframeUI() : StrategyPageframeUI("PowerPlenPageframeUI")
{
    m_shownTabs = plen_page::kShownAnalysisTabs;
    m_tabOrder = TabsInOrder(plen_page::kFixedAnalysisTabs);
    m_editionHidesListTabs = false;
}

// -- groups from the display texts and the stock table

PowerPlenPageframeUI::GroupRoute PowerPlenPageframeUI::RouteOf(int32_t k, const std::string& key)
{
    using plen_page::InRange;
    // The id ranges in this method don't overlap, so the order of the tests doesn't matter. Ids in
    // the gaps, such as 6570, 6580 or 6600, end up as None.
    if (InRange(k, 6501, 6569) || InRange(k, 6681, 6699))
        return GroupRoute::StockList;
    // In these two ranges the id alone doesn't decide and the key's prefix does: 6575 with
    // "PN_O_120" is PoolStocks, and 6575 with a key of neither prefix is None.
    if (InRange(k, 6571, 6579) || InRange(k, 6781, 6799)) {
        if (plen_page::StartsWith(key, "PN_O"))
            return GroupRoute::PoolStocks;
        if (plen_page::StartsWith(key, "NYDS"))
            return GroupRoute::StrategySignals;
        return GroupRoute::None;
    }
    if (InRange(k, 6581, 6589))
        return GroupRoute::Stocks118;
    if (InRange(k, 6301, 6399) || InRange(k, 6601, 6649))
        return GroupRoute::Feed;
    return GroupRoute::None;
}

// Cuts the text at its commas and keeps the pieces that start with a usable number, in text order
// and with duplicates kept. "6310,,x,6320" gives 6310 and 6320.
std::vector<int32_t> PowerPlenPageframeUI::ListedGroups(int32_t listText)
{
    std::vector<int32_t> ids;
    const std::string text = GetText(listText);
    size_t start = 0;
    // The test is <= so that an empty last piece is visited too; it is dropped below. start then
    // becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        int32_t value = 0;
        // A piece that holds no number, or one whose texts would run past the
        // id range, names no group.
        if (ParseIntPrefix(piece, value).size() < piece.size() && value > 0 && value < INT32_MAX - 2000)
            ids.push_back(value);
        start = end + 1;
    }
    return ids;
}

// Walks the whole stock table and copies out the matching codes. Kind 2 takes a stock with one or
// more of four flags set, kind 3 takes the attention flag alone, and another kind gives an empty
// list.
std::vector<std::string> PowerPlenPageframeUI::FlaggedStocks(int32_t kind)
{
    std::vector<std::string> codes;
    PresetDB& table = StockPreset::Table();
    // Next takes no record, so the position of the walk is kept by the table; don't start another
    // walk of the same table inside this loop.
    for (BasePreset* record = table.First(nullptr); record; record = table.Next()) {
        auto* stock = dynamic_cast<StockPreset*>(record);
        if (!stock)
            continue;
        const bool flagged = kind == 2 ? (stock->InDisposal || stock->InSplit || stock->FullDelivery ||
                                          stock->StopTrading)
                                       : kind == 3 && stock->InAttention;
        if (flagged)
            codes.push_back(stock->StockNo);
    }
    return codes;
}

// -- creation and layout

void PowerPlenPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    m_selectGroupButton = BindButton("SelectGroupButton", [this] { OnSelectGroupButton(); });
    m_groupBasePanel = BindControl(*this, "GroupBasePanel");
    BindGroupStrip("LengthLabel", StripScroller::Target);
    BindNumberedButtons("FuncButton%d", m_funcButtons, kFuncButtons, [this](VisualComponent* b) { OnFuncButton(b); });
    m_historyButton = BindButton("HistoryButton", [this] { OnHistoryButton(); });
    m_refreshButton = BindButton("RefreshButton", [this] { OnRefreshButton(); });
    BindInfoButton();
}

bool PowerPlenPageframeUI::GroupBarShown() const { return m_groupBasePanel && m_groupBasePanel->Visible; }

// Shows or hides the controls tagged kBarTag and moves those tagged kBelowTag by the panel's
// height, down when the bar appears and up when it goes. Controls with another tag stay where they
// are.
void PowerPlenPageframeUI::ShowGroupBar(bool show)
{
    // A bar already in the wanted state must return here, or a repeated call would shift the lower
    // controls a second time.
    if (!m_groupBasePanel || m_groupBasePanel->Visible == show)
        return;
    const int32_t shift = show ? m_groupBasePanel->Height : -m_groupBasePanel->Height;
    for (int32_t i = 0; i < Controls().Count(); ++i) {
        VCObject* item = Controls().GetItem(i);
        VisualComponent* c = item ? item->GetComponent() : nullptr;
        if (!c)
            continue;
        if (c->GroupId == uint32_t(kBarTag))
            ShowControl(c, show);
        else if (c->GroupId == uint32_t(kBelowTag))
            MoveControl(c, c->Left, c->Top + shift);
    }
    // The bar's templates stay hidden; they are only painted.
    ShowControl(m_groupTemplate, false);
    ShowControl(m_lengthLabel, false);
}

// Each button follows its own bit: 18 is 16 + 2, which shows refresh and info and hides history.
// Zero hides all three.
void PowerPlenPageframeUI::ShowGroupButtons(int32_t bits)
{
    ShowControl(m_historyButton, (bits & kHistoryBit) != 0);
    ShowControl(m_infoButton, (bits & kInfoBit) != 0);
    ShowControl(m_refreshButton, (bits & kRefreshBit) != 0);
}

// Passes the same tab count and order that the constructor stores in m_shownTabs and m_tabOrder,
// so a static call lays the tabs out like the page itself.
void PowerPlenPageframeUI::LineUpTabs(VCButton* const* pageButtons)
{
    StrategyPageframeUI::LineUpTabs(pageButtons, plen_page::kShownAnalysisTabs,
                                    TabsInOrder(plen_page::kFixedAnalysisTabs));
}

// -- groups and selection

void PowerPlenPageframeUI::ClearGroupFeed()
{
    if (!m_heldTopic.empty())
        PlendorStomp::PoolUnsubscribe(m_heldTopic, m_groupFeeds);
    m_heldTopic.clear();
}

// Rebuilds everything below the kind and function choice. The feed is released first, then the
// groups are started anew and the selected pointer is cleared, so that it can't point at a group
// of the former set.
void PowerPlenPageframeUI::ReloadGroups()
{
    ClearGroupFeed();
    StartGroups();
    m_selectedGroup = nullptr;
    // The buttons act on a group; a kind without groups shows none.
    ShowGroupButtons(0);
    if (m_groupKind == 0 || m_groupKind == 1) {
        ShowGroupBar(true);
        if (m_funcIndex >= 0 && m_funcIndex < kFuncButtons)
            for (int32_t n : ListedGroups(kListTexts[m_groupKind][m_funcIndex])) {
                const std::string caption = GetText(n);
                // Only the caption's part before its first comma is shown; without a comma, find
                // returns npos and substr keeps the whole text. Text N + 1 supplies the group's
                // key and N + 2 its button bits.
                PageframeGroup& group = AddGroup(caption.substr(0, caption.find(',')), GetText(n + 1));
                group.keyTextId = n + 1;
                group.buttonsTextId = n + 2;
            }
    } else {
        ShowGroupBar(false);
        const std::vector<std::string> codes = FlaggedStocks(m_groupKind);
        // Flagged stocks come from the local table and need no group, so both partner pools are
        // closed and the realtime store is emptied before the list gets its new codes.
        PlendorStomp::PoolClose(true);
        LumenfallStockStomp::PoolClose(true);
        GetRealtimeStockStore().Clear();
        ViewStockUI* list = GetStockList();
        list->ForgetSelection();
        list->SetStocks(codes);
    }
    FitToFrame();
    SelectRememberedGroup();
}

// Drops all that belonged to the former selection before it looks at the new one, so a null group
// simply leaves the page with no buttons, feed or pending list request.
void PowerPlenPageframeUI::SelectGroup(PageframeGroup* group)
{
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->ResetAlerts();
    LeaveShownStocks();
    ShowGroupButtons(0);
    EnableAlertStreams();
    m_currentCode = kNoStock;
    m_currentCodeCopy.clear();
    ClearGroupFeed();
    m_listAsk.Stop();
    if (!group)
        return;
    group->selected = true;
    // Starts as not fed, which keeps Update from subscribing. Only the Feed route clears the
    // marker; None keeps it and asks for nothing, and the other routes start the list request.
    group->marker = kNotFed;
    switch (RouteOf(group->keyTextId, group->id)) {
    case GroupRoute::Feed: group->marker.clear(); break;
    case GroupRoute::None: break;
    default: StartList(); break;
    }
    int32_t bits = 0;
    ParseIntPrefix(GetText(group->buttonsTextId), bits);
    ShowGroupButtons(bits);
}

// Sends the request that fits the selected group's route and returns that call's result. Feed and
// None give false, as does a missing center or selection, because no request went out.
bool PowerPlenPageframeUI::AskList()
{
    GameCenter* center = CurrentCenter();
    if (!center || !m_selectedGroup)
        return false;
    const std::string& key = m_selectedGroup->id;
    switch (RouteOf(m_selectedGroup->keyTextId, key)) {
    case GroupRoute::StockList: return center->RequestPlenStockList(key, true, ClassName(), 0);
    case GroupRoute::PoolStocks: return center->RequestPlenPoolStocks(key, true, ClassName(), 0);
    case GroupRoute::StrategySignals:
        // The same key serves both function buttons; the flag tells the request whether the second
        // one, index 1, is chosen.
        return center->RequestStrategySignals(key, m_funcIndex == 1, true, ClassName(), -1, 0);
    case GroupRoute::Stocks118: return center->RequestPlenStocks118(true, ClassName(), 0);
    case GroupRoute::Feed:
    case GroupRoute::None: break;
    }
    return false;
}

void PowerPlenPageframeUI::ResetSelection()
{
    m_selectedGroup = nullptr;
    m_shownCount = 0;
    ReloadGroups();
}

void PowerPlenPageframeUI::RestoreSelection()
{
    ReopenAnalysisTab();
    MarkDown(m_funcButtons, kFuncButtons, m_funcIndex);
    ReloadGroups();
}

void PowerPlenPageframeUI::OnSelectGroupButton()
{
    ToggleGroupDropList(m_groupListBox, m_groupOpenButton);
}

void PowerPlenPageframeUI::EditSelectedGroup(VisualComponent* sender)
{
    if (!m_groupListBox)
        return;
    const int32_t index = m_groupListBox->RowIndex;
    // The row must be a known kind and also exist in Items, because it indexes the captions.
    // Choosing the current kind again closes the list without a reload.
    if (index >= 0 && index < kGroupKinds && index < int32_t(m_groupListBox->Items.size())) {
        if (m_selectGroupButton)
            m_selectGroupButton->Caption = m_groupListBox->Items[size_t(index)];
        if (index != m_groupKind) {
            m_groupKind = index;
            ReloadGroups();
        }
    }
    if (sender)
        sender->Hide();
    if (m_groupOpenButton)
        m_groupOpenButton->Down = false;
}

// -- the bar's pointer and the buttons

void PowerPlenPageframeUI::OnGroupRelease(int32_t x, int32_t y)
{
    PageframeGroup* group = TappedGroup(x, y);
    if (!group)
        return;
    m_currentCodeCopy.clear();
    m_shownCount = 0;
    SelectGroup(group);
}

void PowerPlenPageframeUI::OnFuncButton(VisualComponent* clicked)
{
    PressFunction(m_funcButtons, kFuncButtons, clicked, m_funcIndex);
    ReloadGroups();
}

// Shows the stocks held in the center's strategyStocks, whichever of the two list replies
// announced them, and then reports the list as loaded. Null records are skipped.
void PowerPlenPageframeUI::ShowStrategyStocks()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    std::vector<std::string> codes;
    for (size_t i = 0; i < center->strategyStocks.Count(); ++i)
        if (RefPtr<GameCenter::StrategyStock> record = center->strategyStocks.At(i))
            codes.push_back(record->symbol);
    GetStockList()->SetStocks(codes);
    ListLoaded();
}

void PowerPlenPageframeUI::ShowGroupSignals()
{
    if (!m_selectedGroup)
        return;
    const bool history = m_historyButton && m_historyButton->Down;
    GetStockList()->LoadPlenSignals(PlendorStomp::GetLastMessage(m_selectedGroup->id), history);
}

// With the button up, the signals are redrawn at once from the topic's last message. With it down,
// a request goes out first and kSurgeReply leads to ShowGroupSignals, which reads the button's
// state again.
void PowerPlenPageframeUI::OnHistoryButton()
{
    if (!m_historyButton || !m_historyButton->Down) {
        ShowGroupSignals();
        return;
    }
    if (GameCenter* center = CurrentCenter())
        center->RequestEnergySurgeFeed(ClassName());
}

void PowerPlenPageframeUI::OnInfoButton()
{
    // For group N = 6310 the key text is 6311, and 6311 + 1001 gives the info text 7312.
    if (m_selectedGroup)
        ShowWarningText(m_selectedGroup->keyTextId + kInfoTextOffset);
}

void PowerPlenPageframeUI::OnRefreshButton()
{
    if (!m_selectedGroup)
        return;
    PlendorStomp::PoolClose(true);
    // An empty marker is what Update looks for, so the selected group's id is subscribed again in
    // the next frame.
    m_selectedGroup->marker.clear();
}

// -- frames, messages and showing

void PowerPlenPageframeUI::Update(float seconds)
{
    StrategyPageframeUI::Update(seconds);
    PageframeGroup* group = m_selectedGroup;
    // A marker with content means that the group is either not fed or already subscribed, so only
    // an empty one goes on to the subscription.
    if (!group || !group->selected || !group->marker.empty() || group->id.empty())
        return;
    if (m_heldTopic != group->id) {
        ClearGroupFeed();
        // Recorded before the subscription is tried, so that ClearGroupFeed releases the topic
        // even if the attempt has not succeeded yet.
        m_heldTopic = group->id;
    }
    // Asked again every frame until the pool holds the topic.
    if (PlendorStomp::PoolSubscribe(group->id, group->marker, m_groupFeeds))
        GetStockList()->LoadSignalStocks(PlendorStomp::GetLastMessage(group->id));
    else
        group->marker.clear();
}

void PowerPlenPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // Marks the reply as handled even when its result is bad, which keeps it from the base class;
    // the stocks or signals are shown only for a good result.
    auto reply = [&](bool dropToken, void (PowerPlenPageframeUI::*show)()) {
        handled = true;
        if (DataReplyOk(result, dropToken))
            (this->*show)();
    };
    switch (message.id) {
    case FeedMessage::kPartnerMessage: {
        // Room enough: "sub-" takes 4 characters, a 64-bit number at most 20 with its sign, and
        // the terminator 1, which makes 25.
        char id[32];
        std::snprintf(id, sizeof id, "sub-%lld", static_cast<long long>(message.p1));
        // p1 carries the subscription's number, so 7 matches the marker "sub-7". Messages of other
        // subscriptions fall through to the base class.
        if (m_selectedGroup && m_selectedGroup->marker == id) {
            GetStockList()->LoadSignalStocks(PlendorStomp::GetLastMessage(m_selectedGroup->id));
            handled = true;
            return;
        }
        break;
    }
    case FeedMessage::kPartnerError:
        // After an error the fed groups lose their markers and Update subscribes the selected one
        // again. Groups marked kNotFed must keep theirs, or they would be taken for feeds.
        for (const auto& group : m_groups)
            if (group->marker != kNotFed)
                group->marker.clear();
        break;
    case kSignalsReply: reply(true, &PowerPlenPageframeUI::ShowStrategyStocks); return;
    case kStockListReply: reply(false, &PowerPlenPageframeUI::ShowStrategyStocks); return;
    case kSurgeReply: reply(false, &PowerPlenPageframeUI::ShowGroupSignals); return;
    default: break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

void PowerPlenPageframeUI::OnShow(bool visible)
{
    // Must come before ShowFrame, whose false result ends the method; a page being hidden would
    // otherwise go on holding its topic.
    if (!visible)
        ClearGroupFeed();
    if (!ShowFrame(visible))
        return;
    ResetShownPage();
    ShowGroupButtons(0);
    m_shownCount = 0;
    EnableAlertStreams();
    ShowControl(m_addButton, GroupBarShown());
}
