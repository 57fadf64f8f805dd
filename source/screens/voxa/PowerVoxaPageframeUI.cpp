/*
 * Drives two related stock pages on which the member picks a function set, then a group, and sees
 * that group's stocks. Choosing a group only starts a countdown; Update runs it down and arms the
 * list's ask chain, AskList sends the request, and OnMessage leads each reply through further
 * requests until ShowList or OnMatchReply fills the list. The symbols for those further requests
 * come from the center's strategy history, which a new choice clears. A separate subscription
 * feeds the sentiment gauge, and an empty subscription id is the sign to subscribe again. The pool
 * page reuses all this with its own groups, loader and half-hour timing.
 */
#include "screens/voxa/PowerVoxaPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/documents/DataNode.h"
#include "engine/documents/JsonParser.h"
#include "engine/documents/JsonWriter.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "globalfunc/TextHelpers.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/display/GLDraw.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraStompClient.h"
#include "net/PlendorStomp.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/ChoiceDialogs.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace voxa_page {

// A group takes three texts in a row: name, key and history flag. The set starting at 2701 with 6
// groups thus covers texts 2701 to 2718.
constexpr int32_t kTextsPerGroup = 3;
constexpr const char* kHasHistoryText = "1";
constexpr const char* kRefreshTag = "1";
// Page buttons closed up leftwards, each against the next (12 and 13 keep
// their layout places).
constexpr int32_t kPackOrder[] = { 0, 1, 14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
constexpr int32_t kShownPageButtons = 15;
// "{"content":"" before the gauge's inner object, "\"}" after it.
constexpr size_t kContentPrefix = 12;
constexpr size_t kContentSuffix = 2;
// The gauge's object: its up and down shares and a few counts.
constexpr size_t kGaugeCells = 16;
// Its length must equal kContentPrefix, as ShowSentiment compares exactly that many characters and
// then cuts them off.
constexpr const char* kContentStart = "{\"content\":\"";
constexpr float kFullShare = 100.0f;
constexpr float kHalfShare = 50.0f;
constexpr GLColor kGaugeGrey { 0.1882353f, 0.1882353f, 0.1882353f, 1 };
constexpr GLColor kGaugeGreen { 0.19215687f, 0.6627451f, 0.19215687f, 1 };
constexpr GLColor kGaugeRed { 0.88235295f, 0.23137255f, 0.23137255f, 1 };
// Tomorrow's list is refused on trading days strictly between these.
constexpr int32_t kTomorrowFrom[3] = { 8, 25, 0 };
constexpr int32_t kTomorrowTo[3] = { 12, 30, 0 };
// Keys "901"/"902" are asked again only in the session's first hour.
constexpr int32_t kOpenHour = 9;
// Together with kOpenHour this gives a window from 09:00 to 09:59.
constexpr int32_t kFirstHourLastMinute = 59;
// The pool page's half-hour marks, counted from 09:00:00.
constexpr int64_t kHalfHourSeconds = 1800;
constexpr float kAfterMark = 30.0f;
// Which page shows which group set: first text and group count.
struct SetRange {
    int32_t first;
    int32_t count;
    // Groups of a marked set are numbered from 1, and the number picks the icon drawn on them.
    bool marked;
};
// Indexed by the function button. The ranges must match the text table, because a wrong start
// would shift names, keys and flags against each other.
constexpr SetRange kPowerSets[PowerVoxaPageframeUI::kFuncButtons] = { { 2701, 6, false },
                                                                        { 2731, 7, false },
                                                                        { 2787, 4, true } };
constexpr SetRange kPoolLongSet { 2761, 2, false };
constexpr SetRange kPoolShortSet { 2781, 2, false };
constexpr int32_t kPoolShortFuncSet = 1;

bool IsTodayKey(const std::string& key) { return key == "901" || key == "902"; }
// This compares text, which agrees with number order as long as the keys have three digits. A
// shorter key such as "91" would also fall in the range.
bool IsJokerKey(const std::string& key) { return key >= "907" && key <= "910"; }
bool IsHttpAddress(const std::string& url)
{
    // The prefix test is case-sensitive, and an empty address fails it.
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace voxa_page

PowerVoxaPageframeUI::PowerVoxaPageframeUI() : PowerVoxaPageframeUI("PowerVoxaPageframeUI") { }

// The class name is passed in so that the derived page is built under its own name while sharing
// this setup.
PowerVoxaPageframeUI::PowerVoxaPageframeUI(const std::string& className)
    : StrategyPageframeUI(className), m_parameterPick(this)
{
    m_shownTabs = voxa_page::kShownPageButtons;
    m_tabOrder.assign(std::begin(voxa_page::kPackOrder), std::end(voxa_page::kPackOrder));
}

PowerVoxaPageframeUI::~PowerVoxaPageframeUI() = default;

PoolVoxaPageframeUI::PoolVoxaPageframeUI() : PowerVoxaPageframeUI("PoolVoxaPageframeUI") { }

// -- group definitions

VoxaGroupDef PowerVoxaPageframeUI::DefAt(int32_t first, int32_t mark)
{
    // DefAt(2793, 3) takes the name from 2793, the key from 2794 and the flag from 2795, and gives
    // the group mark 3.
    VoxaGroupDef def;
    def.name = GetText(first);
    def.key = GetText(first + 1);
    // Any text other than exactly "1" means no history.
    def.info.hasHistory = GetText(first + 2) == voxa_page::kHasHistoryText;
    def.info.mark = mark;
    return def;
}

std::vector<VoxaGroupDef> PowerVoxaPageframeUI::GroupDefs(int32_t funcSet) const
{
    std::vector<VoxaGroupDef> defs;
    // A function set out of range yields no groups instead of reading past the table.
    if (funcSet < 0 || funcSet >= kFuncButtons)
        return defs;
    const voxa_page::SetRange& set = voxa_page::kPowerSets[funcSet];
    // The mark is i + 1 because 0 stands for no mark.
    for (int32_t i = 0; i < set.count; ++i)
        defs.push_back(DefAt(set.first + voxa_page::kTextsPerGroup * i, set.marked ? i + 1 : 0));
    return defs;
}

std::vector<VoxaGroupDef> PoolVoxaPageframeUI::GroupDefs(int32_t funcSet) const
{
    // Any function set other than 1 picks the long set, so no range check is needed.
    const voxa_page::SetRange& set =
        funcSet == voxa_page::kPoolShortFuncSet ? voxa_page::kPoolShortSet : voxa_page::kPoolLongSet;
    std::vector<VoxaGroupDef> defs;
    for (int32_t i = 0; i < set.count; ++i)
        defs.push_back(DefAt(set.first + voxa_page::kTextsPerGroup * i, 0));
    return defs;
}

const VoxaGroupInfo& PowerVoxaPageframeUI::InfoOf(const PageframeGroup* group) const
{
    // The shared default lets an unknown or null group be asked about without a test by the
    // caller. A reference to a found entry lasts only until ReloadGroups clears the map.
    static const VoxaGroupInfo none;
    auto found = m_groupInfo.find(group);
    return found == m_groupInfo.end() ? none : found->second;
}

// A missing button counts as up. A true result therefore also proves the pointer is not null,
// which callers rely on when they use the button next.
bool PowerVoxaPageframeUI::HistoryDown() const { return m_historyButton && m_historyButton->Down; }

bool PowerVoxaPageframeUI::TomorrowDown() const { return m_tomorrowButton && m_tomorrowButton->Down; }

// -- creation and layout

void PowerVoxaPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    ShowControl(BindControl(*this, "GroupBasePanel"), false);
    // The panel itself stays hidden; PaintGroups draws it as a stamp on each marked group.
    m_markTemplate = BindControl(*this, "GroupMarkPanel");
    ShowControl(m_markTemplate, false);
    BindGroupStrip("LengthLabel", StripScroller::Own);
    m_emotionPanel = BindControl(*this, "EmotionPanel");
    m_emotionButton = button("EmotionButton");
    m_greenLabel = dynamic_cast<VCLabel*>(BindControl(*this, "EmotionGLabel"));
    m_redLabel = dynamic_cast<VCLabel*>(BindControl(*this, "EmotionRLabel"));
    if (m_emotionPanel)
        m_emotionPanel->PaintHandler = [this](VisualComponent* c) { PaintGauge(c); };
    m_historyButton = BindButton("HistoryButton", [this] { OnHistoryButton(); });
    m_tomorrowButton = BindButton("TomorrowButton", [this] { OnTomorrowButton(); });
    m_settingButton = BindButton("SettingButton", [this] { OnSettingButton(); });
    BindInfoButton();
    BindNumberedButtons("FuncButton%d", m_funcButtons, kFuncButtons, [this](VisualComponent* b) { OnFuncButton(b); });
}

// -- groups and selection

void PowerVoxaPageframeUI::ReloadGroups()
{
    StartGroups();
    // The map is keyed by group address, so the old entries must go with the old groups. A new
    // group at a reused address could otherwise pick up stale information.
    m_groupInfo.clear();
    // The marker decides who times a group: marked ones are counted and asked by this class,
    // unmarked ones by the pool page.
    const bool refreshed = dynamic_cast<PoolVoxaPageframeUI*>(this) == nullptr;
    for (const VoxaGroupDef& def : GroupDefs(m_funcSet)) {
        PageframeGroup& group = AddGroup(def.name, def.key);
        if (refreshed)
            group.marker = voxa_page::kRefreshTag;
        // The address is the key, so a group must stay where it is while further groups are added.
        m_groupInfo[&group] = def.info;
    }
    LayoutGroups();
    if (!SelectRememberedGroup())
        ShowStock(std::string(), std::string());
}

void PoolVoxaPageframeUI::ReloadGroups() { PowerVoxaPageframeUI::ReloadGroups(); }

void PowerVoxaPageframeUI::SelectGroup(PageframeGroup* group)
{
    // This and the stop below come before the null test, so clearing the choice also leaves the
    // old stocks and ends the pending ask.
    LeaveShownStocks();
    // A new choice: its first failure is told again.
    m_listAsk.Stop();
    if (!group)
        return;
    // No request is sent here. Update sends it when the countdown ends, and each new choice
    // restarts it, so quick taps through several groups ask only for the last.
    m_refreshCountdown = kRefreshSoon;
    // A quote request of the previous group, waiting for a new token, must not be repeated for
    // this one.
    m_dataRetry = 0;
    // The match and quote requests take their symbols from these records; old ones would mix the
    // previous group's stocks into the new list.
    if (GameCenter* center = CurrentCenter())
        center->strategyHistory.Clear();
    ShowControl(m_historyButton, false);
    ShowControl(m_tomorrowButton, false);
    const VoxaGroupInfo& info = InfoOf(group);
    if (info.hasHistory) {
        ShowControl(m_historyButton, true);
        // Marked groups offer history but not tomorrow's list.
        if (info.mark <= 0)
            ShowControl(m_tomorrowButton, true);
    }
}

void PowerVoxaPageframeUI::RestoreSelection()
{
    ReopenAnalysisTab();
    ShowStock(std::string(), std::string());
    MarkDown(m_funcButtons, kFuncButtons, m_funcSet);
    // The groups are reloaded only when the button of the current function set exists in the
    // layout.
    if (m_funcSet >= 0 && m_funcSet < kFuncButtons && m_funcButtons[m_funcSet])
        ReloadGroups();
}

// -- the strip

void PowerVoxaPageframeUI::PaintGroups(VisualComponent* panel)
{
    auto* mark = dynamic_cast<VCBitPanel*>(m_markTemplate);
    m_strip.Paint(panel, [this, mark, panel](const PageframeGroup& group, int32_t tabLeft) {
        const int32_t markIndex = InfoOf(&group).mark;
        // Groups without a mark are skipped, and so is a mark past the last icon, which would read
        // outside the picture.
        if (!mark || markIndex < 1 || markIndex > kMarks)
            return;
        // The picture is a row of four icons, a quarter of its width each;
        // the icon sits at the group's top right.
        mark->Glyph.U = float(markIndex - 1) / float(kMarks);
        // With four icons, mark 3 starts at 0.5 of the picture's width and takes 0.25 of it.
        mark->Glyph.UW = 1.0f / float(kMarks);
        // The template's Left serves as the gap to the group's right edge: a group at 100 that is
        // 80 wide, with a mark 16 wide and Left 4, puts the mark at 160. Its Top is likewise a
        // distance upwards from the panel's top.
        const int32_t mx = tabLeft + group.width - mark->Width - mark->Left;
        const int32_t my = panel->Top - mark->Top;
        DrawTemplateAt(mark, mx, my);
    });
}

void PowerVoxaPageframeUI::OnGroupRelease(int32_t x, int32_t y)
{
    if (PageframeGroup* group = TappedGroup(x, y)) {
        // Cleared before the new choice, so that the old group's stock does not stay current.
        m_currentCode.clear();
        SelectGroup(group);
    }
}

// -- buttons

void PowerVoxaPageframeUI::OnFuncButton(VisualComponent* clicked)
{
    if (PressFunction(m_funcButtons, kFuncButtons, clicked, m_funcSet))
        ReloadGroups();
}

void PowerVoxaPageframeUI::OnHistoryButton()
{
    // History and tomorrow exclude each other, so pressing one lifts the other.
    if (m_tomorrowButton)
        m_tomorrowButton->Down = false;
    if (ViewStockUI* list = MadeStockList())
        list->ForgetSelection();
    // History comes from a different request, so the list must be asked for again and not merely
    // redrawn.
    m_refreshCountdown = kRefreshSoon;
}

void PowerVoxaPageframeUI::OnTomorrowButton()
{
    GameCenter* main = MainCenter();
    tm now {};
    GetTaiwanNow(now);
    using voxa_page::kTomorrowFrom;
    using voxa_page::kTomorrowTo;
    if (main && main->isTradingDay && IsTimeAfter(now, kTomorrowFrom[0], kTomorrowFrom[1], kTomorrowFrom[2]) &&
        IsTimeBefore(now, kTomorrowTo[0], kTomorrowTo[1], kTomorrowTo[2])) {
        ShowMessageBox(GetText(kTomorrowRefusedText), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        // The press is taken back, because ShowList reads Down and would otherwise load the
        // refused list.
        if (m_tomorrowButton)
            m_tomorrowButton->Down = false;
        return;
    }
    // Coming from history, the loaded records are the wrong ones and a new request is needed.
    // Otherwise the records at hand serve, and the list is only loaded again from them.
    if (HistoryDown()) {
        m_historyButton->Down = false;
        if (ViewStockUI* list = MadeStockList())
            list->ForgetSelection();
        m_refreshCountdown = kRefreshSoon;
        return;
    }
    ShowList();
}

ParameterPickUI* PowerVoxaPageframeUI::GetParameterPick() { return m_parameterPick.Get(); }

void PowerVoxaPageframeUI::OnSettingButton()
{
    if (ParameterPickUI* pick = GetParameterPick())
        pick->ShowModal(true);
}

void PowerVoxaPageframeUI::OnChildClosed(UI* child, int32_t result)
{
    ViewPageframeUI::OnChildClosed(child, result);
    // Other child windows, and any result but 1, leave the thresholds and the list alone.
    if (!child || child != m_parameterPick.Peek() || result != 1)
        return;
    // The member's new choices become the request thresholds; the window
    // keeps its edition and product.
    if (GameCenter* center = CurrentCenter())
        center->ReadProfileFilters();
    ShowList();
}

void PowerVoxaPageframeUI::OnInfoButton()
{
    if (!m_infoButton)
        return;
    const std::string url = m_infoButton->Hint;
    // Only web addresses leave the program, and only through the browser.
    if (voxa_page::IsHttpAddress(url))
        OpenInSystemBrowser(url);
}

// -- requests and replies

std::vector<std::string> PowerVoxaPageframeUI::HistorySymbols(const GameCenter& center)
{
    // A symbol may occur in many records. The set drops repeats while the vector keeps the order
    // of first appearance.
    std::vector<std::string> symbols;
    std::set<std::string> seen;
    constexpr size_t kTimeLength = 12; // the key's date-time before the symbol
    for (uint64_t i = 0; i < center.strategyHistory.Count(); ++i) {
        RefPtr<GameCenter::StrategyHistory> record = center.strategyHistory.At(i);
        // A key of 12 characters or fewer holds no symbol. From a key of 16 characters the last
        // four are taken.
        if (!record || record->key.size() <= kTimeLength)
            continue;
        std::string symbol = record->key.substr(kTimeLength);
        if (seen.insert(symbol).second)
            symbols.push_back(std::move(symbol));
    }
    return symbols;
}

std::string PowerVoxaPageframeUI::SymbolsBody(const GameCenter& center)
{
    const std::vector<std::string> symbols = HistorySymbols(center);
    // The empty text tells RequestMatch that there is nothing to ask.
    if (symbols.empty())
        return std::string();
    DataNode root;
    root.children.reserve(symbols.size());
    for (const std::string& symbol : symbols)
        AddJsonArrayElement(root, "symbols").value = symbol;
    std::string body;
    AppendJson(root, body, 0);
    return body;
}

void PowerVoxaPageframeUI::RequestMatch()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    const std::string body = SymbolsBody(*center);
    // With no symbols no request goes out, so no reply would ever finish the chain. The list is
    // therefore shown at once.
    if (body.empty()) {
        ShowList();
        return;
    }
    center->RequestCowbearMatch(body, true, true, ClassName());
}

void PowerVoxaPageframeUI::RequestQuotes()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    const std::vector<std::string> symbols = HistorySymbols(*center);
    // As in RequestMatch, an empty set of symbols ends the chain here.
    if (symbols.empty()) {
        ShowList();
        return;
    }
    center->RequestQuote(symbols, true, true, ClassName());
}

void PowerVoxaPageframeUI::OnMatchReply()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    // A reply this short counts as having no match data. The quotes are asked for instead, and
    // their reply shows the list.
    if (center->cowbearMatchText.size() < kMatchTextMinimum) {
        RequestQuotes();
        return;
    }
    ViewStockUI* list = GetStockList();
    if (m_selectedGroupId < "907")
        list->LoadVoxaPowerData();
    else
        list->LoadVoxaPowerList(HistoryDown());
    ListLoaded();
}

void PowerVoxaPageframeUI::ShowList()
{
    ViewStockUI* list = GetStockList();
    const std::string& key = m_selectedGroupId;
    // Visible is tested too, because SelectGroup hides the button without lifting it: a press made
    // for the previous group must not count for one without history.
    const bool history = HistoryDown() && m_historyButton->Visible;
    // The today keys must be tested first, since "901" and "902" are also below "907" and would
    // fall into the next branch.
    if (voxa_page::IsTodayKey(key))
        list->LoadVoxaPowerData();
    else if (key < "907")
        list->LoadVoxaTypeList(history, TomorrowDown() && m_tomorrowButton->Visible);
    else
        list->LoadVoxaPowerList(history);
    ListLoaded();
}

void PoolVoxaPageframeUI::ShowList()
{
    // One loader serves both pool sets, so the key plays no part here.
    GetStockList()->LoadVoxaPoolList(HistoryDown() && m_historyButton->Visible);
    ListLoaded();
}

float PowerVoxaPageframeUI::NextRefresh(const std::string& key) const
{
    GameCenter* main = MainCenter();
    // 0 means no further asking. Without a trading day nothing on the page is refreshed.
    if (!main || !main->isTradingDay)
        return 0;
    if (voxa_page::IsTodayKey(key))
        return IsNowAtOrAfter(voxa_page::kOpenHour, 0) &&
                       IsNowAtOrBefore(voxa_page::kOpenHour, voxa_page::kFirstHourLastMinute)
                   ? kRefreshSeconds
                   : 0;
    // The other keys are refreshed throughout the trading session.
    return IsTradingSession() ? kRefreshSeconds : 0;
}

bool PowerVoxaPageframeUI::SendGroupRequest()
{
    GameCenter* center = CurrentCenter();
    if (!center || !m_selectedGroup)
        return false;
    const std::string key = m_selectedGroup->id;
    const std::string tag = ClassName();
    const bool history = HistoryDown();
    bool sent = false;
    // The today keys have a single request and ignore the history button. The other two families
    // each choose between a today request and a history request.
    if (voxa_page::IsTodayKey(key))
        sent = center->RequestStrategyHistoryToday(key, true, tag, 0);
    else if (!voxa_page::IsJokerKey(key))
        sent = history ? center->RequestCowbearHistoryByType(key, true, true, tag)
                       : center->RequestCowbearTypeHistory(key, true, true, tag, 0);
    else
        sent = history ? center->RequestJokerStrategyHistory(key, true, tag)
                       : center->RequestJokerHistoryToday(key, true, tag);
    // A result of 0 leaves the countdown alone; once spent it stays spent, and the group is not
    // asked again by time. A positive one is set even when sending failed.
    const float next = NextRefresh(key);
    if (next > 0)
        m_refreshCountdown = next;
    return sent;
}

bool PowerVoxaPageframeUI::AskList()
{
    // A group without a marker is refused here, as its request belongs to the pool page.
    return m_selectedGroup && !m_selectedGroup->marker.empty() && SendGroupRequest();
}

void PowerVoxaPageframeUI::Update(float seconds)
{
    StrategyPageframeUI::Update(seconds);
    // Only marked groups are counted here. The pool page's Update counts the unmarked ones, so no
    // countdown loses the same seconds twice.
    if (m_selectedGroup && !m_selectedGroup->marker.empty() && m_refreshCountdown > 0) {
        m_refreshCountdown -= seconds;
        // Through the list's chain, which asks a failed list again.
        if (m_refreshCountdown <= 0)
            m_listAsk.Arm(kListStep);
    }
    SubscribeGauge();
}

void PowerVoxaPageframeUI::SubscribeGauge()
{
    // Called on every Update but does nothing while an id is held. Once the id is cleared by a
    // feed error, the daily reset or a new showing, the next Update tries again.
    if (!m_subscriptionId.empty() || !PlendorStomp::PoolSubscribe(m_topic, m_subscriptionId, m_gaugeFeeds))
        return;
    // The topic's last message fills the gauge at once, without waiting for the next one to
    // arrive.
    std::string text;
    CopyText(PlendorStomp::GetLastMessage(m_topic), text, true);
    ShowSentiment(text);
}

float PoolVoxaPageframeUI::HalfHourCountdown(const tm& now)
{
    // Gives the seconds to 30 seconds past the next half-hour mark. At 09:10:00, s is 600 and the
    // result 1800 + 30 - 600 = 1230, which is 09:30:30. Exactly on a mark, s is 0 and the result
    // is 30.
    tm at = now;
    tm open = now;
    open.tm_hour = voxa_page::kOpenHour;
    open.tm_min = 0;
    open.tm_sec = 0;
    const int64_t since = int64_t(SecondsBetween(at, open));
    int64_t s = since % voxa_page::kHalfHourSeconds;
    // The C++ remainder keeps the sign, so times before nine need this. At 08:50:00, -600 becomes
    // 1200 and the result is 630, which is 09:00:30.
    if (s < 0)
        s += voxa_page::kHalfHourSeconds;
    return s < 1 ? voxa_page::kAfterMark - float(s) : float(voxa_page::kHalfHourSeconds) + voxa_page::kAfterMark - float(s);
}

void PoolVoxaPageframeUI::Update(float seconds)
{
    PowerVoxaPageframeUI::Update(seconds);
    // Marked groups were already counted by the base class above.
    if (!m_selectedGroup || !m_selectedGroup->marker.empty() || m_refreshCountdown <= 0)
        return;
    m_refreshCountdown -= seconds;
    if (m_refreshCountdown <= 0)
        m_listAsk.Arm(kListStep);
}

bool PoolVoxaPageframeUI::AskList()
{
    if (!m_selectedGroup)
        return false;
    if (!m_selectedGroup->marker.empty())
        return PowerVoxaPageframeUI::AskList();
    GameCenter* center = CurrentCenter();
    if (!center)
        return false;
    const std::string& key = m_selectedGroup->id;
    const bool sent = HistoryDown() ? center->RequestLongShortHistory(key, true, ClassName())
                                    : center->RequestLongShortList(key, true, ClassName(), 0);
    GameCenter* main = MainCenter();
    // Outside the session no new countdown is set, so the half-hourly asking ends by itself.
    if (main && main->isTradingDay && IsTradingSession()) {
        tm now {};
        GetTaiwanNow(now);
        m_refreshCountdown = HalfHourCountdown(now);
    }
    return sent;
}

void PowerVoxaPageframeUI::OnDataUnauthorized(int32_t replyId)
{
    DropDataToken();
    // Remembers which request to repeat once the new token is in; 0 means none.
    m_dataRetry = replyId;
}

void PowerVoxaPageframeUI::RetryDataRequest()
{
    const int32_t reply = m_dataRetry;
    // Cleared before the request goes out, so one token reply leads to one repeat, and a new
    // refusal can set it again.
    m_dataRetry = 0;
    if (reply == kQuoteReply)
        RequestQuotes();
}

void PowerVoxaPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page takes no replies; its next showing starts afresh.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // A strategy-service reply: 0 goes on with `next`, 401 asks for a new
    // token (its reply restores the selection), others are shown.
    auto serviceReply = [&](void (PowerVoxaPageframeUI::*next)()) {
        handled = true;
        if (ReplyOk(result, [this] { AskVoxaToken(); }))
            (this->*next)();
    };
    switch (message.id) {
    case FeedMessage::kPartnerMessage: {
        char id[32];
        // The id is rebuilt from the message's number, 7 giving "sub-7", and must equal the one
        // stored when subscribing. Messages of other subscriptions leave the gauge alone and go on
        // to the base class.
        std::snprintf(id, sizeof id, "sub-%d", int(message.p1));
        if (!m_subscriptionId.empty() && m_subscriptionId == id) {
            std::string text;
            CopyText(PlendorStomp::GetLastMessage(m_topic), text, true);
            ShowSentiment(text);
        }
        break;
    }
    // Emptying the id is enough to have the next Update subscribe again.
    case FeedMessage::kPartnerError: m_subscriptionId.clear(); break;
    case kQuoteReply:
        handled = true;
        if (ReplyOk(result, [this] { OnDataUnauthorized(kQuoteReply); }))
            ShowList();
        return;
    case kDataTokenReply:
        // The token's arrival matters here only when a refused request is waiting.
        if (result == 0 && m_dataRetry)
            RetryDataRequest();
        break;
    case kTokenReply:
        handled = TakeTokenReply(result);
        return;
    // The replies differ in what they still lack: today and joker records go through the match
    // request, type history goes straight to quotes, and history by type is shown directly.
    case kHistoryTodayReply: serviceReply(&PowerVoxaPageframeUI::RequestMatch); return;
    case kTypeHistoryReply: serviceReply(&PowerVoxaPageframeUI::RequestQuotes); return;
    case kHistoryByTypeReply: serviceReply(&PowerVoxaPageframeUI::ShowList); return;
    case kMatchReply: serviceReply(&PowerVoxaPageframeUI::OnMatchReply); return;
    case kJokerReply: serviceReply(&PowerVoxaPageframeUI::RequestMatch); return;
    // The new day starts with an even gauge, a fresh subscription and a prompt request for the
    // list.
    case kDailyReset:
        m_refreshCountdown = kRefreshSoon;
        m_greenShare = voxa_page::kHalfShare;
        WriteGaugeLabels();
        m_subscriptionId.clear();
        break;
    default: break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

void PoolVoxaPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // Both replies are handled here and never reach the base class. The current list still needs
    // quotes, while the history is shown as it came.
    if (message.id == kLongShortListReply || message.id == kLongShortHistoryReply) {
        handled = true;
        if (!ReplyOk(result, [this] { AskVoxaToken(); }))
            return;
        if (message.id == kLongShortListReply)
            RequestQuotes();
        else
            ShowList();
        return;
    }
    PowerVoxaPageframeUI::OnMessage(message, handled);
}

// -- the gauge

void PowerVoxaPageframeUI::WriteGaugeLabels()
{
    if (m_greenLabel)
        m_greenLabel->Caption = GetText(kNumberText, m_greenShare) + "%";
    // The red label is the rest up to 100, not m_redValue, so the two labels add up even when the
    // feed's shares do not. A green share of 37 leaves 63.
    if (m_redLabel)
        m_redLabel->Caption = GetText(kNumberText, voxa_page::kFullShare - m_greenShare) + "%";
}

void PowerVoxaPageframeUI::ShowSentiment(const std::string& text)
{
    // Both shares are zeroed first, so each early return below leaves PaintGauge to draw the grey
    // bar.
    m_greenShare = 0;
    m_redValue = 0;
    ShowControl(m_emotionPanel, true);
    ShowControl(m_emotionButton, true);
    ShowControl(m_greenLabel, true);
    ShowControl(m_redLabel, true);
    auto hideMarks = [this] {
        ShowControl(m_emotionButton, false);
        ShowControl(m_greenLabel, false);
        ShowControl(m_redLabel, false);
    };
    using voxa_page::kContentPrefix;
    using voxa_page::kContentSuffix;
    // Too short to hold the inner object, or of another form: a grey bar.
    if (text.size() < kContentPrefix + kContentSuffix || text.compare(0, kContentPrefix, voxa_page::kContentStart) != 0) {
        hideMarks();
        return;
    }
    // What remains is the inner object: a message of 40 characters leaves 26.
    const std::string inner = text.substr(kContentPrefix, text.size() - kContentPrefix - kContentSuffix);
    DataNode root;
    // The node cap bounds the parse to a small object. Anything larger or malformed ends as a grey
    // bar.
    if (inner.empty() || !ParseCappedJson(inner, root, JsonNodeCap(1, voxa_page::kGaugeCells))) {
        hideMarks();
        return;
    }
    // A missing field keeps its 0.
    float up = 0;
    float down = 0;
    if (DataNode* node = root.FindChild("up_p"))
        ParseFloatPrefix(node->value, up);
    if (DataNode* node = root.FindChild("down_p"))
        ParseFloatPrefix(node->value, down);
    // The finite test comes first because clamp would pass NaN through. Infinity becomes 0, not
    // 100.
    auto clampShare = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, voxa_page::kFullShare) : 0.0f; };
    up = clampShare(up);
    down = clampShare(down);
    if (up <= 0 && down <= 0) {
        hideMarks();
        return;
    }
    // Green carries the falling share and red the rising one, as is usual on the Taiwan market.
    m_greenShare = down;
    m_redValue = up;
    WriteGaugeLabels();
    if (!m_emotionButton || !m_emotionPanel)
        return;
    // The x position where green meets red: with Left 10, Width 200 and a green share of 40 it is
    // 90.
    const float boundary = float(m_emotionPanel->Left) + float(m_emotionPanel->Width) * m_greenShare / 100.0f;
    // The button sits in the larger part, half its width from the boundary. With a button 20 wide,
    // a share of 40 puts it at 90 + 10 = 100, in the red. A share of 60 moves the boundary to 130
    // and puts it at 130 - 30 = 100, ending at 120 in the green. Exactly 50 counts as green.
    if (m_greenShare < voxa_page::kHalfShare) {
        m_emotionButton->Down = false;
        m_emotionButton->Caption = GetText(kBearishText);
        MoveControl(m_emotionButton, int32_t(boundary + float(m_emotionButton->Width / 2)), m_emotionButton->Top);
    } else {
        m_emotionButton->Down = true;
        m_emotionButton->Caption = GetText(kBullishText);
        MoveControl(m_emotionButton, int32_t(boundary - float((3 * m_emotionButton->Width) / 2)),
                    m_emotionButton->Top);
    }
}

void PowerVoxaPageframeUI::PaintGauge(VisualComponent* panel)
{
    if (!panel)
        return;
    const float x = float(panel->Left);
    const float y = float(panel->Top);
    const float width = float(panel->Width);
    const float height = float(panel->Height);
    // Grey needs both values at zero; a green share of 0 with some red is a valid, fully red bar.
    if (m_greenShare <= 0 && m_redValue <= 0) {
        GLSetColor(voxa_page::kGaugeGrey);
        GLFillRect(x, y, width, height);
        return;
    }
    const float w = m_greenShare * width / 100.0f;
    GLSetColor(voxa_page::kGaugeGreen);
    if (w > 0)
        GLFillRect(x, y, w, height);
    GLSetColor(voxa_page::kGaugeRed);
    // Red fills whatever green leaves, so the bar has no gap even when the two shares add up to
    // less than 100.
    if (width - w > 0)
        GLFillRect(x + w, y, width - w, height);
}

// -- showing

void PowerVoxaPageframeUI::OnShow(bool visible)
{
    if (!ShowFrame(visible)) {
        // The feeds are released together with the id. A kept id would stop SubscribeGauge from
        // subscribing at the next showing.
        m_gaugeFeeds.ReleaseAll();
        m_subscriptionId.clear();
        return;
    }
    ResetShownPage();
    // A countdown left from the last showing must not send a request; choosing a group starts it
    // again.
    m_refreshCountdown = 0;
    m_dataRetry = 0;
    m_seriesTimers[TimerQuoteRefresh] = 0;
    // The gauge stands at half and half until the first message arrives.
    m_greenShare = voxa_page::kHalfShare;
    WriteGaugeLabels();
    m_subscriptionId.clear();
    ShowControl(m_addButton, true);
    if (ViewStockUI* list = MadeStockList())
        if (VCButton* first = list->FilterButton(0))
            list->OnFilterButton(first);
    GameCenter* center = CurrentCenter();
    // Without a token the service requests cannot start, so it is asked for as soon as the page
    // shows.
    if (center && center->voxaToken.empty())
        AskVoxaToken();
}

void PoolVoxaPageframeUI::OnShow(bool visible)
{
    PowerVoxaPageframeUI::OnShow(visible);
    // Hiding is wholly the base class's work, which has released the feeds by now.
    if (!visible)
        return;
    m_greenShare = 50.0f;
    m_subscriptionId.clear();
    WriteGaugeLabels();
}
