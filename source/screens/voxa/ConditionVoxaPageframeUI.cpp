/*
 * Shows the conditions of one type and function set as tabs and fills the stock list with the
 * stocks that meet the chosen one. ReloadGroups builds the tabs from numbered texts; SelectGroup
 * starts the list, which comes back through AskList to RunCondition. There ActionOf turns the
 * condition's id and key into a request, and ReplyOf names the message to wait for. OnMessage
 * ignores other conditions' replies and loads the awaited one from the GameCenter's collections.
 * Conditions read from the local stock table need no request and fill the list at once.
 */
#include "screens/voxa/ConditionVoxaPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/VCButton.h"
#include "graphics/html/VCHTMLViewer.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <algorithm>

namespace voxa_condition {

// Text n holds the name, n + 1 the request key and, in the sets that have one, n + 2 the strategy
// slot.
constexpr int32_t kTextsPerCondition = 3;
// A set's texts lie 50 ids apart: no more conditions than fit between them.
constexpr int32_t kMaxConditions = 16;
constexpr const char* kRefreshTag = "1";
constexpr int32_t kShownPageButtons = 15;
constexpr int32_t kPackedPageButtons = 13; // 0 to 12 packed, 13 and 14 stay
// Condition ids of the fixed data-center lists.
constexpr int32_t kMoneyFlowFirst[2] = { 41003, 41053 };
// Both ends count, so the ranges are 41003 to 41005 and 41053 to 41055.
constexpr int32_t kMoneyFlowSpan = 2;
// Condition ids are the ids of the key texts, one above the name texts: the condition named in
// text 41006 has the id 41007.
constexpr int32_t kTechLongId = 41007;
constexpr int32_t kTurnoverId = 41010;
constexpr int32_t kTaiexLongId = 41013;
constexpr int32_t kTaiexShortId = 41057;
constexpr int32_t kSignalsFirstId = 42004;
// The last id for signal requests; ids above it are answered from the local stock table.
constexpr int32_t kSignalsLastId = 43007;
constexpr const char* kSignalsPrefix = "NYDS";

// The texts of one (type, function set).
struct ConditionSet {
    // The text with the number of conditions, then the first name text, then whether the third
    // text of a condition is read as its slot.
    int32_t countText;
    int32_t first;
    bool hasSlot;
};
// The rows are the types and the columns the function sets. The third type has the same texts in
// both columns, so the function set makes no difference to its tabs.
constexpr ConditionSet kSets[ConditionVoxaPageframeUI::kTypeButtons][ConditionVoxaPageframeUI::kFuncButtons] = {
    { { 41002, 41003, false }, { 41052, 41053, false } },
    { { 42002, 42003, true }, { 42052, 42053, true } },
    { { 43002, 43003, false }, { 43002, 43003, false } },
};

// The first non-empty piece of a comma list, or the empty text.
std::string FirstPiece(const std::string& text)
{
    // For ",Volume" the first piece is empty, start moves to 1 and "Volume" is returned. A text of
    // nothing but commas ends in the empty text.
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        if (end > start)
            return text.substr(start, end - start);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return std::string();
}

// The result is false both for a column that is not above zero and for a key without a column;
// `known` tells the two apart.
bool ColumnAbove(const StockPreset& stock, const std::string& key, bool& known)
{
    known = true;
    if (key == "InDisposal")
        return stock.InDisposal > 0;
    if (key == "InAttention")
        return stock.InAttention > 0;
    if (key == "InSplit")
        return stock.InSplit > 0;
    if (key == "FullDelivery")
        return stock.FullDelivery > 0;
    known = false;
    return false;
}

// A filter that lets every row through, so the walk sees the whole table.
bool AnyStock(const BasePreset*, const PresetFilterValue&) { return true; }

} // namespace voxa_condition

ConditionVoxaPageframeUI::ConditionVoxaPageframeUI() : StrategyPageframeUI("ConditionVoxaPageframeUI")
{
    m_shownTabs = voxa_condition::kShownPageButtons;
    m_tabOrder = TabsInOrder(voxa_condition::kPackedPageButtons);
    m_stripScroll = GroupStrip::Scroll::FromStart;
}

ConditionVoxaPageframeUI::~ConditionVoxaPageframeUI() = default;

// -- definitions

std::vector<VoxaGroupDef> ConditionVoxaPageframeUI::ConditionDefs(int32_t type, int32_t funcSet)
{
    std::vector<VoxaGroupDef> defs;
    // An index out of range gives no definitions, which also covers m_type while it is -1.
    if (type < 0 || type >= kTypeButtons || funcSet < 0 || funcSet >= kFuncButtons)
        return defs;
    const voxa_condition::ConditionSet& set = voxa_condition::kSets[type][funcSet];
    // The cap keeps one set out of the next. From 41003 the sixteenth condition starts at 41048
    // and ends at 41050; a seventeenth would start at 41051 and run into 41052, the count of the
    // next set.
    const int32_t count =
        std::min(LeadingInteger(GetText(set.countText)), voxa_condition::kMaxConditions);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t n = set.first + voxa_condition::kTextsPerCondition * i;
        VoxaGroupDef def;
        def.name = voxa_condition::FirstPiece(GetText(n));
        def.key = GetText(n + 1);
        // The id of the key text stands for the condition from here on: ActionOf compares it, and
        // OnInfoButton derives the description's text id from it.
        def.info.conditionId = n + 1;
        // Without a slot text the field keeps its default, and text n + 2 is not read.
        if (set.hasSlot)
            def.info.strategySlot = LeadingInteger(GetText(n + 2));
        defs.push_back(std::move(def));
    }
    return defs;
}

// The first match wins: fixed ids are tested first, then keys, then the wide id ranges. A
// condition with the id 42004 and the key "101" gives CowbearTypeHistory and does not get as far
// as the range for signals.
ConditionVoxaPageframeUI::Action ConditionVoxaPageframeUI::ActionOf(int32_t id, const std::string& key)
{
    using namespace voxa_condition;
    for (int32_t first : kMoneyFlowFirst)
        if (id >= first && id <= first + kMoneyFlowSpan)
            return Action::MoneyFlowRanking;
    if (id == kTechLongId)
        return Action::TechLong;
    if (id == kTurnoverId)
        return Action::TurnoverRanking;
    if (id == kTaiexLongId)
        return Action::TaiexLong;
    if (id == kTaiexShortId)
        return Action::TaiexShort;
    if (key == "901" || key == "902")
        return Action::HistoryToday;
    // The bounds are compared as text, which follows the order of the numbers only for keys of
    // three digits.
    if (key >= "101" && key <= "206")
        return Action::CowbearTypeHistory;
    if (key >= "903" && key <= "906")
        return Action::LongShortList;
    // Within this range only keys that start with the prefix have a request. A key shorter than
    // the prefix does not match either.
    if (id >= kSignalsFirstId && id <= kSignalsLastId)
        return key.compare(0, 4, kSignalsPrefix) == 0 ? Action::StrategySignals : Action::None;
    if (id > kSignalsLastId)
        return Action::StockTable;
    return Action::None;
}

// The result 0 means that no reply is expected: a stock table condition fills the list itself, and
// None sends nothing.
int32_t ConditionVoxaPageframeUI::ReplyOf(Action action)
{
    switch (action) {
    case Action::MoneyFlowRanking: return kMoneyFlowReply;
    case Action::TechLong: return kTechLongReply;
    case Action::TurnoverRanking: return kTurnoverReply;
    case Action::TaiexLong: return kTaiexLongReply;
    case Action::TaiexShort: return kTaiexShortReply;
    case Action::HistoryToday: return kHistoryTodayReply;
    case Action::CowbearTypeHistory: return kTypeHistoryReply;
    case Action::LongShortList: return kLongShortListReply;
    case Action::StrategySignals: return kSignalsReply;
    case Action::StockTable:
    case Action::None: break;
    }
    return 0;
}

const VoxaGroupInfo& ConditionVoxaPageframeUI::InfoOf(const PageframeGroup* group) const
{
    // One shared empty record, so the returned reference is valid even for a null group or one
    // without an entry.
    static const VoxaGroupInfo none;
    auto found = m_groupInfo.find(group);
    return found == m_groupInfo.end() ? none : found->second;
}

// -- creation and layout

void ConditionVoxaPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    BindNumberedButtons("TypeButton%d", m_typeButtons, kTypeButtons, [this](VisualComponent* b) { OnTypeButton(b); });
    BindNumberedButtons("FuncButton%d", m_funcButtons, kFuncButtons, [this](VisualComponent* b) { OnFuncButton(b); });
    BindControl(*this, "GroupBasePanel");
    // A new layout scrolls back to the first condition.
    BindGroupStrip("LengthLabel", StripScroller::FixedTarget);
    BindInfoButton();
    ShowControl(m_infoButton, false);
    m_refreshButton = BindButton("RefreshButton", [this] { OnRefreshButton(); });
}

void ConditionVoxaPageframeUI::OnGroupRelease(int32_t x, int32_t y)
{
    PageframeGroup* group = m_strip.Release(x, y);
    if (!group)
        return;
    // The chosen condition runs again when tapped.
    for (const auto& g : m_groups)
        g->selected = false;
    // SelectGroup sets this mark too but does not clear the others, which is why the loop before
    // it does.
    group->selected = true;
    group->marker.clear();
    m_selectedGroup = group;
    m_selectedGroupId = group->id;
    m_currentCode.clear();
    SelectGroup(group);
}

// -- conditions and selection

void ConditionVoxaPageframeUI::ReloadGroups()
{
    StartGroups();
    // The map is keyed by the address of a group. It has to be emptied whenever the groups are
    // rebuilt, or a new group at a reused address could pick up an old record.
    m_groupInfo.clear();
    for (const VoxaGroupDef& def : ConditionDefs(m_type, m_funcSet))
        m_groupInfo[&AddGroup(def.name, def.key)] = def.info;
    FitToFrame();
    // No remembered key picks the first condition, not one without a key.
    SelectRememberedGroup();
}

void ConditionVoxaPageframeUI::SelectGroup(PageframeGroup* group)
{
    ShowControl(m_infoButton, false);
    m_currentCodeCopy = kNoStockCode;
    LeaveShownStocks();
    m_dataRetry = false;
    // Until RunCondition names the next reply, one still on its way from the condition before is
    // ignored by OnMessage.
    m_awaitedReply = 0;
    if (!group) {
        // With nothing selected the chain is stopped, so it does not ask again for the old
        // condition.
        m_listAsk.Stop();
        return;
    }
    group->selected = true;
    group->marker = voxa_condition::kRefreshTag;
    StartList();
}

bool ConditionVoxaPageframeUI::AskList() { return RunCondition(m_selectedGroup); }

// The result tells the list's chain whether a request went out. A missing center, a missing token
// and a stock table condition all give false.
bool ConditionVoxaPageframeUI::RunCondition(PageframeGroup* group)
{
    GameCenter* center = CurrentCenter();
    if (!center || !group)
        return false;
    const VoxaGroupInfo& info = InfoOf(group);
    const std::string& key = group->id;
    const std::string tag = ClassName();
    const Action action = ActionOf(info.conditionId, key);
    // Set before the request is made, and also when it cannot go out yet, so OnMessage judges
    // replies by the condition chosen now.
    m_awaitedReply = ReplyOf(action);
    const bool strategyService = action == Action::HistoryToday || action == Action::CowbearTypeHistory ||
                                 action == Action::LongShortList;
    if (strategyService && center->voxaToken.empty()) {
        // Without the strategy service's token nothing would go out; its
        // reply (280) restores the selection, which runs the condition.
        center->RequestVoxaToken(tag);
        return false;
    }
    // The data-center requests have no token check here; a refusal comes back with the reply and
    // is dealt with in DataReply.
    switch (action) {
    case Action::MoneyFlowRanking: return center->RequestMoneyFlowRanking(key, true, tag, 0);
    case Action::TechLong: return center->RequestTechLong(tag, true);
    case Action::TurnoverRanking: return center->RequestTurnoverRanking(true, tag);
    case Action::TaiexLong: return center->RequestTaiexLong(tag, true);
    case Action::TaiexShort: return center->RequestTaiexShort(tag, true);
    case Action::HistoryToday: return center->RequestStrategyHistoryToday(key, true, tag, 0);
    case Action::CowbearTypeHistory: return center->RequestCowbearTypeHistory(key, false, true, tag, 0);
    case Action::LongShortList: return center->RequestLongShortList(key, true, tag, 0);
    case Action::StrategySignals:
        // The second function set asks with true. The slot is the number from the condition's
        // third text.
        return center->RequestStrategySignals(key, m_funcSet == 1, true, tag, -1, info.strategySlot);
    // The stocks are in the list by the time this returns, and false says that no reply follows.
    case Action::StockTable: ListFromStockTable(key); return false;
    case Action::None: break;
    }
    return false;
}

void ConditionVoxaPageframeUI::RestoreSelection()
{
    ReopenAnalysisTab();
    // The type is forgotten for a moment, because OnTypeButton does not reload the type already
    // shown. With m_type at 2, previous becomes 2 and m_type -1, so the button counts as a change
    // and the tabs are rebuilt. The clamp turns a type still at -1 into 0.
    const int32_t previous = std::clamp(m_type, 0, kTypeButtons - 1);
    m_type = -1;
    OnTypeButton(m_typeButtons[previous]);
}

// -- list loaders

void ConditionVoxaPageframeUI::FillList(const std::vector<std::string>& codes)
{
    ViewStockUI* list = GetStockList();
    // The selection belongs to the old rows, so it is dropped before the new ones come in. The
    // topics are subscribed last, once the list has its stocks.
    list->ForgetSelection();
    list->SetStocks(codes);
    list->SubscribeLongShortTopics();
}

void ConditionVoxaPageframeUI::ListFromRanking()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    // Money flow and turnover are both read from rankingSymbols, so the collection alone does not
    // tell whose stocks it holds. OnMessage lets only the awaited reply get this far.
    std::vector<std::string> codes;
    for (uint64_t i = 0; i < center->rankingSymbols.Count(); ++i)
        if (RefPtr<GameCenter::Stock> stock = center->rankingSymbols.At(i))
            codes.push_back(stock->symbol);
    FillList(codes);
}

void ConditionVoxaPageframeUI::ListFromTopList(int32_t replyId)
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    // Any id other than the two TAIEX ones takes the tech list, so a further reply id would need
    // its own branch here.
    const std::vector<std::string>& source = replyId == kTaiexLongReply    ? center->taiexLongSymbols
                                             : replyId == kTaiexShortReply ? center->taiexShortSymbols
                                                                           : center->techLongSymbols;
    FillList(source);
}

void ConditionVoxaPageframeUI::ListFromSignals()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    std::vector<std::string> codes;
    for (uint64_t i = 0; i < center->strategyStocks.Count(); ++i)
        if (RefPtr<GameCenter::StrategyStock> stock = center->strategyStocks.At(i))
            codes.push_back(stock->symbol);
    FillList(codes);
}

void ConditionVoxaPageframeUI::ListFromHistory()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    std::vector<std::string> codes;
    // The history also covers records without current_match; those are left out of the list.
    for (uint64_t i = 0; i < center->strategyHistory.Count(); ++i)
        if (RefPtr<GameCenter::StrategyHistory> record = center->strategyHistory.At(i))
            if (record->current_match)
                codes.push_back(record->symbol);
    FillList(codes);
}

std::vector<std::string> ConditionVoxaPageframeUI::StockTableCodes(const std::string& key)
{
    std::vector<std::string> codes;
    PresetDB& table = StockPreset::Table();
    // First starts the walk and Next goes on from there. The position is kept by the table, so
    // another walk begun inside this loop would disturb it.
    for (BasePreset* record = table.First(voxa_condition::AnyStock); record; record = table.Next()) {
        const auto* stock = dynamic_cast<const StockPreset*>(record);
        if (!stock)
            continue;
        bool known = false;
        const bool above = voxa_condition::ColumnAbove(*stock, key, known);
        // The key is the same for every row, so an unknown one ends the walk at the first stock,
        // with an empty result.
        if (!known)
            break;
        if (above)
            codes.push_back(stock->StockNo);
    }
    return codes;
}

void ConditionVoxaPageframeUI::ListFromStockTable(const std::string& key) { FillList(StockTableCodes(key)); }

// -- buttons

void ConditionVoxaPageframeUI::OnTypeButton(VisualComponent* clicked)
{
    const int32_t index = PressOneOf(m_typeButtons, kTypeButtons, clicked);
    if (index < 0)
        return;
    // Done before the test for an unchanged type, so the function buttons are shown or hidden
    // correctly even when the same type is pressed again.
    const bool oneSet = index == kSingleSetType;
    for (VCButton* func : m_funcButtons)
        ShowControl(func, !oneSet);
    if (index == m_type)
        return;
    m_type = index;
    // The function set is carried over from the type before, so its button is marked again and the
    // new type opens with the same set.
    MarkDown(m_funcButtons, kFuncButtons, m_funcSet);
    // Nothing is loaded unless the button of the current function set has been bound.
    if (m_funcButtons[m_funcSet])
        ReloadGroups();
}

void ConditionVoxaPageframeUI::OnFuncButton(VisualComponent* clicked)
{
    if (PressFunction(m_funcButtons, kFuncButtons, clicked, m_funcSet))
        ReloadGroups();
}

void ConditionVoxaPageframeUI::OnInfoButton()
{
    // The descriptions lie at a fixed distance from the condition ids, so no table is needed to
    // find them.
    if (m_selectedGroup)
        ShowWarningText(InfoOf(m_selectedGroup).conditionId + kDescriptionOffset);
}

void ConditionVoxaPageframeUI::OnRefreshButton()
{
    // Selecting the same group again resets the waiting state and asks for the list anew.
    if (m_selectedGroup)
        SelectGroup(m_selectedGroup);
}

// -- replies and showing

void ConditionVoxaPageframeUI::DataReply(int32_t result, const std::function<void()>& load)
{
    // The function passed in handles a refused token. m_dataRetry is the note that lets OnMessage
    // start the condition again when the new data token arrives. After a good reply the list is
    // filled first, and then ListLoaded ends the chain.
    if (ReplyOk(result, [this] {
            DropDataToken();
            m_dataRetry = true;
        })) {
        load();
        ListLoaded();
    }
}

void ConditionVoxaPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    // While the page is hidden it takes neither lists nor tokens.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // This switch only turns away list replies that are not awaited; token replies and all other
    // messages go on to the second one.
    switch (message.id) {
    case kMoneyFlowReply:
    case kTurnoverReply:
    case kSignalsReply:
    case kTaiexLongReply:
    case kTaiexShortReply:
    case kTechLongReply:
    case kHistoryTodayReply:
    case kTypeHistoryReply:
    case kLongShortListReply:
        if (message.id != m_awaitedReply) {
            // Another condition's: the list and the tokens stay as they are.
            handled = true;
            return;
        }
        break;
    default: break;
    }
    switch (message.id) {
    case kMoneyFlowReply:
    case kTurnoverReply:
        handled = true;
        DataReply(result, [this] { ListFromRanking(); });
        return;
    case kSignalsReply:
        handled = true;
        DataReply(result, [this] { ListFromSignals(); });
        return;
    case kTaiexLongReply:
    case kTaiexShortReply:
    case kTechLongReply: {
        handled = true;
        // The three replies share one loader, which chooses the collection by this id.
        const int32_t id = message.id;
        DataReply(result, [this, id] { ListFromTopList(id); });
        return;
    }
    case kDataTokenReply:
        // The condition refused for want of a token runs again.
        if (result == 0 && m_dataRetry) {
            // The note is used up here, so a later token reply does not run the condition once
            // more.
            m_dataRetry = false;
            if (m_selectedGroup)
                m_listAsk.Arm(kListStep);
        }
        // This is a break and not a return, so a token reply that is not yet handled goes on to
        // the base class as well.
        break;
    case kTokenReply:
        handled = TakeTokenReply(result);
        return;
    case kHistoryTodayReply:
    case kTypeHistoryReply:
    case kLongShortListReply:
        handled = true;
        // These lists need the strategy service's token, so a refusal asks for that one and leaves
        // the data token alone. m_dataRetry is not set, since the token's own reply leads to the
        // new run.
        if (ReplyOk(result, [this] { AskVoxaToken(); })) {
            ListFromHistory();
            ListLoaded();
        }
        return;
    default: break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

void ConditionVoxaPageframeUI::OnShow(bool visible)
{
    if (!ShowFrame(visible))
        return;
    ResetShownPage();
    // A retry noted before the page was hidden must not start when a token arrives in this
    // showing.
    m_dataRetry = false;
    ShowControl(m_infoButton, false);
    m_seriesTimers[TimerQuoteRefresh] = 0;
    ShowControl(m_addButton, true);
}
