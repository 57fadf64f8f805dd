/*
 * Runs a member's saved tactics and keeps their cards in step with the data center. Showing the
 * page builds the condition maps and catalogue, then asks for the saved tactics, whose reply
 * rebuilds the cards from the records. Running a card starts m_run, which names one pending
 * condition at a time. UpdateRun sends it through the list chain, and replies, topic pushes and
 * alert messages all end in DeliverConditionResult. The combined codes reach the stock list once
 * the run is finished. Card edits stay in the data center's records until a save succeeds and
 * commits them, or until they are reverted.
 */
#include "screens/strategy/ConbinePageframeUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/StockRecords.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/IntSplitter.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraStompClient.h"
#include "net/PlendorStomp.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/strategy/GridTap.h"
#include "screens/strategy/PoolTopic.h"
#include "screens/stocklist/ViewStockUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

namespace conbine_page {

// Refresh queries are fetched again only on a trading day, 09:00 to 13:35.
constexpr int32_t kRefreshFromHour = 9, kRefreshFromMinute = 0;
constexpr int32_t kRefreshToHour = 13, kRefreshToMinute = 35;
// The side argument JoinSignalCodes takes: 1 collects the long alerts, 0 the short ones.
constexpr int32_t kLongSignals = 1;
constexpr int32_t kShortSignals = 0;

// Builds the comma-separated text the run takes as a condition's result: {"11", "22"} gives
// "11,22", and an empty list gives an empty text. The separator depends on the text so far, not on
// the index, so nothing precedes the first code.
std::string JoinCodes(const std::vector<std::string>& codes)
{
    std::string out;
    for (const std::string& code : codes) {
        if (!out.empty())
            out += ',';
        out += code;
    }
    return out;
}

} // namespace conbine_page

ConbinePageframeUI::ConbinePageframeUI() : TacticPageframeUI("ConbinePageframeUI")
{
    // The board asks for a row's name through this callback, which captures the page, so it must
    // not be called once the page is gone.
    m_board.rowName = [this](int32_t textId) { return TacticConditionName(Text(textId)); };
}

ConbinePageframeUI::~ConbinePageframeUI() = default;

// Ids of 0 or below give an empty text without a lookup, so callers can pass an unset id.
std::string ConbinePageframeUI::Text(int32_t id) const { return id > 0 ? GetText(id) : std::string(); }

// -- creation and layout

void ConbinePageframeUI::OnCreate(UICreateContext& context)
{
    TacticPageframeUI::OnCreate(context);
    BindControl(*this, "TopLabel");
}

void ConbinePageframeUI::OnRelease()
{
    // The topic subscriptions are held through m_topicHolds and must be given back when the page
    // goes, as also happens when it is hidden.
    m_topicHolds.ReleaseAll();
    ViewPageframeUI::OnRelease();
}

// -- showing

void ConbinePageframeUI::OnShow(bool visible)
{
    ViewPageframeUI::OnShow(visible);
    if (!visible) {
        m_topicHolds.ReleaseAll();
        return;
    }
    ShowTitleBar();
    FitToFrame();
    // The maps and the catalogue have to be ready before the tactics are asked for, because
    // RebuildCards translates each saved code through both when the reply comes.
    BuildConditionMaps();
    ReloadGroups();
    // A fresh run forgets the pending condition and the queries of the last showing, so UpdateRun
    // does not pick them up again.
    m_run = TacticRun();
    ShowCardList();
    m_board.ForgetCards();
    EnableAlertStreams();
    if (GameCenter* center = CurrentCenter())
        center->LoadPlenTactics(true);
}

// Writes the editor's picks, joined from m_selected, into the data center's records under
// m_editedUid with the current time. Nothing is sent here; UploadTactics does that, and
// CommitTacticEdits or RevertTacticEdits settles the edit.
void ConbinePageframeUI::StoreEditedCard(const std::string& name)
{
    if (GameCenter* center = CurrentCenter())
        tactic_texts::StoreEdit(center->plenTactics, m_editedUid, name, tactic_texts::JoinCodes(m_selected),
                                int64_t(ClockNow()));
}

// -- saved tactics

void ConbinePageframeUI::BuildConditionMaps()
{
    // The maps are built once and reused on later showings; as long as they came out empty, the
    // next call tries again.
    if (m_maps.byTextId.empty())
        m_maps = BuildConditionMapsFrom([this](int32_t id) { return Text(id); });
}

void ConbinePageframeUI::ReloadGroups()
{
    m_catalogue = BuildConditionCatalogue([this](int32_t id) { return Text(id); });
    // The pressed entry is an index into the catalogue just replaced, so it must not outlive it.
    m_pressedEntry = -1;
    LayoutConditionGrid();
    MarkSelectedConditions();
}

void ConbinePageframeUI::CollectSelectedConditions()
{
    m_selected = tactic_panels::PickedConditions(m_catalogue);
}

// Makes one card per record that is not marked for deletion, in the records' order, and gives each
// card the conditions its code list names. The lock is held for the whole walk because the loop
// works on raw record pointers.
void ConbinePageframeUI::RebuildCards()
{
    m_cards.clear();
    m_board.ForgetCards();
    if (GameCenter* center = CurrentCenter()) {
        RefMutexLock lock(center->plenTactics.mutex());
        for (const TacticsRecord* record : center->plenTactics.Records()) {
            if (record->pendingDelete)
                continue;
            TacticCard card(*record);
            IntSplitter codes(card.tactics, ',');
            for (int32_t code : codes.Values()) {
                // Saved tactics store condition codes, while the run works with text ids. A code
                // without a text id is left out of the card: "3,9" with 9 unknown gives a card
                // with one condition.
                const std::string textId = tactic_texts::ConditionMaps::Find(m_maps.byCode, std::to_string(code));
                if (textId.empty())
                    continue;
                TacticCondition condition;
                // The side is not part of the saved code, so it is taken from the catalogue entry
                // with the same code.
                for (const ConditionEntry& entry : m_catalogue) {
                    if (entry.code == code) {
                        condition = { entry.side, std::atoi(textId.c_str()), code };
                        break;
                    }
                }
                card.conditions.push_back(condition);
            }
            m_cards.push_back(std::move(card));
        }
    }
    // Runs after the lock is released and the card list is complete, so the selection can be
    // looked up among the new cards.
    SelectRememberedCard();
}

void ConbinePageframeUI::UploadTactics()
{
    // All cards are written as one text, so their present order and any removed card are saved
    // together. The reply arrives as kSaveTacticsMessage.
    if (GameCenter* center = CurrentCenter())
        center->SavePlenTactics(tactic_texts::WriteSavedTactics(m_cards), true);
}

// Makes the edits final in the data center's records and then rebuilds the cards from them.
// OnMessage calls it only after a save has succeeded.
void ConbinePageframeUI::CommitTacticEdits()
{
    if (GameCenter* center = CurrentCenter())
        tactic_texts::CommitEdits(center->plenTactics);
    RebuildCards();
}

// Touches the data center's records only; m_cards stays as it is until RebuildCards runs.
void ConbinePageframeUI::RevertTacticEdits()
{
    if (GameCenter* center = CurrentCenter())
        tactic_texts::RevertEdits(center->plenTactics);
}

// Shows the loaded tactics, or first moves the profile's old ones to the service when
// ShouldMigrate says so. In that case the cards are not rebuilt here but by the reply to the
// migration's save.
void ConbinePageframeUI::OnTacticsLoaded()
{
    GameCenter* center = CurrentCenter();
    Profile* profile = Profile::Current;
    if (center && profile
        && tactic_texts::ShouldMigrate(center->plenTactics.Count(), profile->MyTactics.Count(),
                                       profile->MyTacticsMigrated)) {
        MigrateProfileTactics();
        return;
    }
    RebuildCards();
}

void ConbinePageframeUI::MigrateProfileTactics()
{
    GameCenter* center = CurrentCenter();
    Profile* profile = Profile::Current;
    if (!center || !profile)
        return;
    m_cards.clear();
    m_board.ForgetCards();
    const std::string array = tactic_texts::MigratedTactics(profile->MyTactics, m_maps);
    // The save's reply fills the data center's list from the text sent and
    // rebuilds the cards; the profile records the migration then.
    m_migrationSent = center->SavePlenTactics(array, true);
}

// -- running

void ConbinePageframeUI::RunTactic(const TacticCard& card)
{
    // A new run: its first failure is told again.
    m_listAsk.Stop();
    m_run.Start(card.conditions, [this](int32_t id) { return Text(id); });
    // Checked right after the start because a run that is already finished would get no reply to
    // bring it here.
    AdvanceRun();
}

void ConbinePageframeUI::AdvanceRun()
{
    // Partial results are not shown: the stock list keeps its rows until the run is finished.
    if (m_run.finished)
        GetStockList()->SetStocks(m_run.combined);
}

// Sends the request for the run's pending condition, choosing the call by the condition's kind.
// False means that no request went out. That is also the answer for alert and topic conditions,
// whose codes arrive through messages or subscriptions instead of a reply.
bool ConbinePageframeUI::SendConditionRequest()
{
    GameCenter* center = CurrentCenter();
    const int32_t t = m_run.pendingTextId;
    const ConditionKindInfo kind = ConditionKindOf(t);
    // A condition's parameter is the text after its own: for text id 100 it is text 101.
    const std::string parameter = Text(t + 1);
    switch (kind.kind) {
    case ConditionKind::PartnerList: return center && center->RequestPlenStockList(parameter, true, kTag, t);
    case ConditionKind::PoolOrStrategy:
        if (!center)
            break;
        // The parameter's first four letters choose between a pool and a strategy query. A shorter
        // or empty text matches neither, and nothing is sent.
        if (parameter.compare(0, 4, "PN_O") == 0)
            return center->RequestPlenPoolStocks(parameter, true, kTag, t);
        if (parameter.compare(0, 4, "NYDS") == 0)
            return center->RequestStrategySignals(parameter, m_run.pendingSide != 0, true, kTag, t, 0);
        break;
    case ConditionKind::List118: return center && center->RequestPlenStocks118(true, kTag, t);
    case ConditionKind::Treasure: return center && center->RequestTreasureStocks(true, kTag);
    case ConditionKind::Treasure121: return center && center->RequestTreasureStocks121(true, kTag);
    case ConditionKind::LongAlerts:
    case ConditionKind::ShortAlerts:
        // Only switches the stream on; the codes are delivered when MsgLongShortWarnings arrives.
        if (MainFrameUI* frame = MainFrameUI::Instance())
            frame->EnableAlertStream1();
        break;
    case ConditionKind::Topic:
        for (ConditionQuery& query : m_run.queries) {
            if (query.textId == t) {
                // An empty subscription makes UpdateRun subscribe again in a coming frame and read
                // the topic's last message.
                query.subscription.clear();
                break;
            }
        }
        break;
    case ConditionKind::Ranking:
    case ConditionKind::SignalType:
        if (!center)
            break;
        // These ids must match the cases of DeliverSymbolList, which reads the list each reply
        // filled. An id sent here but absent there would never get its result.
        switch (t) {
        case 6731: return center->RequestSectorMoneyFlowLong(kTag, true);
        case 6733: return center->RequestTaiexLong(kTag, true);
        case 6735: return center->RequestTechLong(kTag, true);
        case 6737: return center->RequestStrongStocks(kTag, true);
        case 6739: return center->RequestTpexRankingVolumeLong(kTag, true);
        case 6741: return center->RequestVolumeKeltnerLong(kTag, true);
        case 6751: return center->RequestSectorMoneyFlowShort(kTag, true);
        case 6753: return center->RequestTaiexShort(kTag, true);
        case 6755: return center->RequestCowbearTypes("206", kTag, true);
        case 6757: return center->RequestCowbearTypes("202", kTag, true);
        case 6759: return center->RequestWeakStocks(kTag, true);
        case 6761: return center->RequestTpexRankingVolumeShort(kTag, true);
        case 6763: return center->RequestVolumeKeltnerShort(kTag, true);
        default: break;
        }
        break;
    case ConditionKind::None: break;
    }
    return false;
}

bool ConbinePageframeUI::AskList() { return SendConditionRequest(); }

// The one entry for results of every kind, whether from replies, topic pushes or alert streams.
// Only the pending condition ends the list chain, but any result is offered to the run, since
// refreshed conditions answer here too.
void ConbinePageframeUI::DeliverConditionResult(int32_t textId, const std::string& codes)
{
    // The reply of the condition sent last (not a late one of a run before).
    if (textId == m_run.pendingTextId)
        ListLoaded();
    if (m_run.Deliver(textId, codes))
        AdvanceRun();
}

void ConbinePageframeUI::ParseTopicStocks(const std::string& body, int32_t textId)
{
    std::string codes;
    // A body TopicStockCodes does not accept delivers nothing, so it is not mistaken for an empty
    // result.
    if (TopicStockCodes(body, codes))
        DeliverConditionResult(textId, codes);
}

// Turns a ranking or signal-type reply into codes by picking the data center list that belongs to
// the text id. An empty list is still delivered, as an empty text; an unknown id delivers nothing.
void ConbinePageframeUI::DeliverSymbolList(int32_t textId)
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    const std::vector<std::string>* list = nullptr;
    switch (textId) {
    case 6731: list = &center->sectorMoneyFlowLongSymbols; break;
    case 6733: list = &center->taiexLongSymbols; break;
    case 6735: list = &center->techLongSymbols; break;
    case 6737: list = &center->strongStockSymbols; break;
    case 6739: list = &center->tpexVolumeLongSymbols; break;
    case 6741: list = &center->volumeKeltnerLongSymbols; break;
    case 6751: list = &center->sectorMoneyFlowShortSymbols; break;
    case 6753: list = &center->taiexShortSymbols; break;
    case 6755: list = &center->cowbearType206Symbols; break;
    case 6757: list = &center->cowbearType202Symbols; break;
    case 6759: list = &center->weakStockSymbols; break;
    case 6761: list = &center->tpexVolumeShortSymbols; break;
    case 6763: list = &center->volumeKeltnerShortSymbols; break;
    default: return;
    }
    DeliverConditionResult(textId, conbine_page::JoinCodes(*list));
}

// The alert message carries no text id, so the long alerts are delivered under their fixed id
// 6592. Without a main frame the result is empty, but it is still delivered.
void ConbinePageframeUI::DeliverLongAlertCodes()
{
    std::string codes;
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->JoinSignalCodes(conbine_page::kLongSignals, codes);
    DeliverConditionResult(6592, codes);
}

// Same path as the long alerts, under the fixed id 6597.
void ConbinePageframeUI::DeliverShortAlertCodes()
{
    std::string codes;
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->JoinSignalCodes(conbine_page::kShortSignals, codes);
    DeliverConditionResult(6597, codes);
}

// -- the panels

void ConbinePageframeUI::OnCardDeleted(const TacticCard& card)
{
    // The record is only marked here; RebuildCards passes over marked records.
    if (GameCenter* center = CurrentCenter())
        tactic_texts::MarkDeleted(center->plenTactics, card.uid);
}

void ConbinePageframeUI::OnGridRelease(int32_t x, int32_t y)
{
    const int32_t hit = m_board.HitCell(m_catalogue, x, y);
    // A release counts only together with the press remembered in m_pressedEntry, so a drag across
    // cells picks nothing.
    if (!IsGridTap(hit, m_pressedEntry))
        return;
    // A refused pick leaves m_selected as it was, because the selection is collected only after a
    // successful toggle.
    if (!tactic_panels::TogglePick(m_catalogue, size_t(hit))) {
        ShowMessageBox(GetText(tactic_panels::kTooManyPicksText), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    CollectSelectedConditions();
}

// -- frames and messages

void ConbinePageframeUI::UpdateRun(float seconds)
{
    if (m_run.sendPending) {
        // Cleared before asking, so one flag leads to one request.
        m_run.sendPending = false;
        // Through the list's chain, which sends a failed condition again.
        AskListNow();
    }
    for (ConditionQuery& query : m_run.queries) {
        // Skips queries already subscribed and those without a topic. A subscription that fails
        // leaves the field empty, so the next frame tries again.
        if (!query.subscription.empty() || query.topic.empty())
            continue;
        std::string id;
        if (PlendorStomp::PoolSubscribe(query.topic, id, m_topicHolds) && !id.empty()) {
            query.subscription = id;
            // The last message already received answers the condition at once, without waiting for
            // the next push.
            ParseTopicStocks(PlendorStomp::GetLastMessage(query.topic), query.textId);
        }
    }
    GameCenter* main = MainCenter();
    // Gates the periodic refresh inside Tick. The trading day comes from the main data center,
    // which need not be the current one.
    const bool tradingNow = main && main->isTradingDay
        && IsNowAtOrAfter(conbine_page::kRefreshFromHour, conbine_page::kRefreshFromMinute)
        && IsNowAtOrBefore(conbine_page::kRefreshToHour, conbine_page::kRefreshToMinute);
    m_run.Tick(seconds, tradingNow);
}

void ConbinePageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    GameCenter* center = CurrentCenter();
    switch (message.id) {
    case kLoadTacticsMessage:
        handled = true;
        if (DataReplyOk(result, true))
            OnTacticsLoaded();
        return;
    case kSaveTacticsMessage:
        handled = true;
        if (!DataReplyOk(result, true)) {
            // The flag must not survive a failed save, or a later ordinary save would mark the
            // profile as migrated although its tactics never arrived.
            m_migrationSent = false;
            return;
        }
        // A save that carried the legacy tactics marks them migrated, so
        // deleting every tactic later does not bring them back.
        if (Profile* profile = Profile::Current; profile && m_migrationSent) {
            profile->MyTacticsMigrated = true;
            profile->Save();
        }
        m_migrationSent = false;
        CommitTacticEdits();
        return;
    case FeedMessage::kPartnerMessage: {
        // A push names its subscription, not its condition, so the matching query is searched for.
        // When none matches, the message goes on to the base class.
        const std::string name = PoolTopic::SubscriptionName(message.p1);
        for (ConditionQuery& query : m_run.queries) {
            if (!query.subscription.empty() && query.subscription == name) {
                handled = true;
                ParseTopicStocks(PlendorStomp::GetLastMessage(query.topic), query.textId);
                return;
            }
        }
        break;
    }
    case FeedMessage::kPartnerError: m_run.Resubscribe(); break;
    case GameCenter::kStrategySignalsMessage:
    case kStockListMessage:
        handled = true;
        // The text id sent with the request comes back in p2 and tells which condition the symbols
        // belong to.
        if (DataReplyOk(result, message.id == GameCenter::kStrategySignalsMessage) && center)
            DeliverConditionResult(int32_t(message.p2), center->SymbolsOf(message));
        return;
    case kTreasureMessage:
    case kTreasure121Message:
        handled = true;
        if (ReplyOk(result) && center) {
            // Each treasure list answers from its own records: the shared
            // symbol text may hold a later list's reply by now, and the
            // second treasure list never writes it.
            const RecordList<GameCenter::TreasureStock>& list =
                message.id == kTreasureMessage ? center->treasureStocks1 : center->treasureStocks2;
            std::string codes;
            for (size_t i = 0; i < list.Count(); ++i)
                if (RefPtr<GameCenter::TreasureStock> stock = list.At(i)) {
                    if (!codes.empty())
                        codes += ",";
                    codes += stock->symbol;
                }
            // The treasure requests carry no text id, so the message id decides: 6591 for the
            // first list, 6596 for the second.
            DeliverConditionResult(message.id == kTreasureMessage ? 6591 : 6596, codes);
        }
        return;
    case MainFrameUI::MsgLongShortWarnings:
        handled = true;
        // One message announces both sides, so both are offered to the run.
        DeliverLongAlertCodes();
        DeliverShortAlertCodes();
        return;
    default:
        // A text id of 0 means the message is no ranking reply, and it is left to the base class.
        if (const int32_t textId = RankingTextIdOfMessage(message.id)) {
            handled = true;
            if (DataReplyOk(result, true))
                DeliverSymbolList(textId);
            return;
        }
        break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}
