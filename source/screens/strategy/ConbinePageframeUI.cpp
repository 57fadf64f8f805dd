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
#include "screens/strategy/PoolTopic.h"
#include "screens/stocklist/ViewStockUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>

namespace conbine_page {

constexpr int32_t kShownPageButtons = 2;
constexpr int32_t kAlertStreams = 5;
// Refresh queries are fetched again only on a trading day, 09:00 to 13:35.
constexpr int32_t kRefreshFromHour = 9, kRefreshFromMinute = 0;
constexpr int32_t kRefreshToHour = 13, kRefreshToMinute = 35;
constexpr int32_t kLongSignals = 1;
constexpr int32_t kShortSignals = 0;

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

ConbinePageframeUI::ConbinePageframeUI() : ViewPageframeUI("ConbinePageframeUI")
{
    // The page's rows come from the tactic run, not the base page's chain.
    m_strategyChainOn = false;
    m_board.rowName = [this](int32_t textId) { return TacticConditionName(Text(textId)); };
}

ConbinePageframeUI::~ConbinePageframeUI() = default;

std::string ConbinePageframeUI::Text(int32_t id) const { return id > 0 ? GetText(id) : std::string(); }

bool ConbinePageframeUI::EditorOpen() const { return m_board.EditorOpen(); }

// -- creation and layout

void ConbinePageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    m_board.Bind(*this);
    for (int32_t i = 0; i < 2; ++i)
        if (VCButton* tab = m_board.TabButton(i))
            tab->ClickHandler = [this](VisualComponent* b) { OnTabClick(b); };
    if (VisualComponent* grid = m_board.gridPanel) {
        grid->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnGridPress(x, y); };
        grid->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnGridRelease(x, y); };
        grid->PaintHandler = [this](VisualComponent*) { OnGridPaint(); };
    }
    BindControl(*this, "TopLabel");
    m_board.BindButtons(*this);
    if (m_board.filterButton)
        m_board.filterButton->ClickHandler = [this](VisualComponent*) { OnFilterClick(); };
    if (m_board.okButton)
        m_board.okButton->ClickHandler = [this](VisualComponent*) { OnOkClick(); };
    if (m_board.confirmButton)
        m_board.confirmButton->ClickHandler = [this](VisualComponent*) { OnConfirmClick(); };
    if (m_board.cancelButton)
        m_board.cancelButton->ClickHandler = [this](VisualComponent*) { OnCancelClick(); };
    if (m_board.newButton)
        m_board.newButton->ClickHandler = [this](VisualComponent*) { OnNewClick(); };
    if (VisualComponent* list = m_board.listPanel) {
        list->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnListMove(x, y); };
        list->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnListPress(x, y); };
        list->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnListRelease(x, y); };
        list->PaintHandler = [this](VisualComponent*) { OnListPaint(); };
    }
    if (m_board.gridPanel && m_board.scrollBar)
        AddScrollRegion(m_board.gridPanel, m_board.scrollBar);
}

void ConbinePageframeUI::OnRelease()
{
    m_topicHolds.ReleaseAll();
    ViewPageframeUI::OnRelease();
}

void ConbinePageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    m_board.FitColumn(*this, FitListPageToFrame());
    for (int32_t i = 0; i < kTabButtons; ++i)
        ShowControl(m_pageButtons[i], i < conbine_page::kShownPageButtons);
    if (m_board.listPanel && m_board.listPanel->Visible)
        LayoutCards();
    else
        LayoutConditionGrid();
    FitStockList();
    FitOpenAnalysis();
}

// -- showing

void ConbinePageframeUI::OnShow(bool visible)
{
    ViewPageframeUI::OnShow(visible);
    if (!visible) {
        m_topicHolds.ReleaseAll();
        return;
    }
    MainFrameUI* frame = MainFrameUI::Instance();
    if (frame) {
        frame->SetTitleButtons(kTitleButtons);
        frame->ShowTaggedButtons(false);
        frame->SetTitle(std::string());
    }
    FitToFrame();
    BuildConditionMaps();
    ReloadGroups();
    m_run = TacticRun();
    OnTabClick(m_board.TabButton(m_board.Tab()));
    ShowControl(m_board.listPanel, true);
    for (VisualComponent* hidden : { static_cast<VisualComponent*>(m_board.okButton),
                                     static_cast<VisualComponent*>(m_board.cancelButton),
                                     static_cast<VisualComponent*>(m_board.newButton), m_board.hintLabel })
        ShowControl(hidden, false);
    ShowControl(m_addButton, true);
    if (m_editButton) {
        m_editButton->Down = false;
        ShowControl(m_editButton, true);
    }
    ShowControl(m_board.confirmButton, false);
    m_board.ForgetCards();
    if (frame) {
        frame->EnableAlertStream1();
        frame->EnableAlertStream2();
        frame->EnableAlertStream3();
        frame->EnableAlertStream4();
        frame->EnableAlertStream5();
    }
    if (GameCenter* center = CurrentCenter())
        center->LoadPlenTactics(true);
}

// -- edit mode and the editor

void ConbinePageframeUI::OpenGroupEdit()
{
    const bool leaving = m_board.NewShown();
    m_board.SetEditMode(m_cards, !leaving, m_editButton);
    m_editMode = !leaving;
    if (leaving) {
        RevertTacticEdits();
        RebuildCards();
    }
}

void ConbinePageframeUI::OnNewClick()
{
    const TacticCard empty;
    OpenCard(empty);
}

void ConbinePageframeUI::OpenCard(const TacticCard& card)
{
    m_editedUid = card.uid;
    m_selected = card.conditions;
    if (m_board.nameEdit)
        m_board.nameEdit->SetText(card.name);
    m_board.ShowEditor(m_editButton);
    ReloadGroups();
}

void ConbinePageframeUI::BackToList() { m_board.ShowListEditing(m_editButton); }

void ConbinePageframeUI::OnOkClick()
{
    const std::string name = m_board.nameEdit ? m_board.nameEdit->GetText() : std::string();
    if (name.empty()) {
        ShowMessageBox(GetText(kNameMissingText), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    if (m_selected.size() < size_t(kMinConditions)) {
        ShowMessageBox(GetText(kTooFewText), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    BackToList();
    if (GameCenter* center = CurrentCenter())
        tactic_texts::StoreEdit(center->plenTactics, m_editedUid, name, tactic_texts::JoinCodes(m_selected),
                                int64_t(ClockNow()));
    RebuildCards();
    for (TacticCard& card : m_cards)
        card.editing = true;
}

void ConbinePageframeUI::OnCancelClick()
{
    BackToList();
    m_board.ShowNoData(false);
    LayoutCards();
    bool any = false;
    for (const TacticCard& card : m_cards)
        any = any || !card.deleted;
    if (!any)
        m_board.ShowNoData(true);
}

void ConbinePageframeUI::OnFilterClick()
{
    if (m_board.okButton && m_board.okButton->Visible) {
        OnTabClick(m_board.TabButton(m_board.Tab()));
        ShowControl(m_board.okButton, false);
    } else {
        ShowControl(m_board.okButton, true);
    }
}

void ConbinePageframeUI::OnConfirmClick()
{
    ShowControl(m_board.newButton, false);
    ShowControl(m_board.confirmButton, false);
    if (m_editButton)
        m_editButton->Down = false;
    m_editMode = false;
    UploadTactics();
}

// -- saved tactics

void ConbinePageframeUI::BuildConditionMaps()
{
    if (m_maps.byTextId.empty())
        m_maps = BuildConditionMapsFrom([this](int32_t id) { return Text(id); });
}

void ConbinePageframeUI::ReloadGroups()
{
    m_catalogue = BuildConditionCatalogue([this](int32_t id) { return Text(id); });
    m_pressedEntry = -1;
    LayoutConditionGrid();
    MarkSelectedConditions();
}

void ConbinePageframeUI::MarkSelectedConditions()
{
    for (ConditionEntry& entry : m_catalogue) {
        entry.selected = false;
        for (const TacticCondition& condition : m_selected)
            entry.selected = entry.selected || condition.code == entry.code;
    }
}

void ConbinePageframeUI::CollectSelectedConditions()
{
    m_selected = tactic_panels::PickedConditions(m_catalogue);
}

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
                const std::string textId = tactic_texts::ConditionMaps::Find(m_maps.byCode, std::to_string(code));
                if (textId.empty())
                    continue;
                TacticCondition condition;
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
    LayoutCards();
    m_board.ShowNoData(false);
    if (m_cards.empty()) {
        m_board.ShowNoData(true);
        m_run = TacticRun();
        GetStockList()->SetStocks({});
        return;
    }
    TacticCard* chosen = &m_cards.front();
    for (TacticCard& card : m_cards) {
        if (!m_selectedUid.empty() && card.uid == m_selectedUid) {
            chosen = &card;
            break;
        }
    }
    chosen->selected = true;
    m_selectedUid = chosen->uid;
    RunTactic(*chosen);
}

void ConbinePageframeUI::UploadTactics()
{
    if (GameCenter* center = CurrentCenter())
        center->SavePlenTactics(tactic_texts::WriteSavedTactics(m_cards), true);
}

void ConbinePageframeUI::CommitTacticEdits()
{
    if (GameCenter* center = CurrentCenter())
        tactic_texts::CommitEdits(center->plenTactics);
    RebuildCards();
}

void ConbinePageframeUI::RevertTacticEdits()
{
    if (GameCenter* center = CurrentCenter())
        tactic_texts::RevertEdits(center->plenTactics);
}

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
    m_run.Start(card.conditions, [this](int32_t id) { return Text(id); });
    AdvanceRun();
}

void ConbinePageframeUI::AdvanceRun()
{
    if (m_run.finished)
        GetStockList()->SetStocks(m_run.combined);
}

void ConbinePageframeUI::SendConditionRequest()
{
    GameCenter* center = CurrentCenter();
    const int32_t t = m_run.pendingTextId;
    const ConditionKindInfo kind = ConditionKindOf(t);
    const std::string parameter = Text(t + 1);
    switch (kind.kind) {
    case ConditionKind::PartnerList:
        if (center)
            center->RequestPlenStockList(parameter, true, kTag, t);
        break;
    case ConditionKind::PoolOrStrategy:
        if (!center)
            break;
        if (parameter.compare(0, 4, "PN_O") == 0)
            center->RequestPlenPoolStocks(parameter, true, kTag, t);
        else if (parameter.compare(0, 4, "NYDS") == 0)
            center->RequestStrategySignals(parameter, m_run.pendingSide != 0, true, kTag, t, 0);
        break;
    case ConditionKind::List118:
        if (center)
            center->RequestPlenStocks118(true, kTag, t);
        break;
    case ConditionKind::Treasure:
        if (center)
            center->RequestTreasureStocks(true, kTag);
        break;
    case ConditionKind::Treasure121:
        if (center)
            center->RequestTreasureStocks121(true, kTag);
        break;
    case ConditionKind::LongAlerts:
    case ConditionKind::ShortAlerts:
        if (MainFrameUI* frame = MainFrameUI::Instance())
            frame->EnableAlertStream1();
        break;
    case ConditionKind::Topic:
        for (ConditionQuery& query : m_run.queries) {
            if (query.textId == t) {
                query.subscription.clear();
                break;
            }
        }
        break;
    case ConditionKind::Ranking:
    case ConditionKind::SignalType:
        if (!center)
            break;
        switch (t) {
        case 6731: center->RequestSectorMoneyFlowLong(kTag, true); break;
        case 6733: center->RequestTaiexLong(kTag, true); break;
        case 6735: center->RequestTechLong(kTag, true); break;
        case 6737: center->RequestStrongStocks(kTag, true); break;
        case 6739: center->RequestTpexRankingVolumeLong(kTag, true); break;
        case 6741: center->RequestVolumeKeltnerLong(kTag, true); break;
        case 6751: center->RequestSectorMoneyFlowShort(kTag, true); break;
        case 6753: center->RequestTaiexShort(kTag, true); break;
        case 6755: center->RequestCowbearTypes("206", kTag, true); break;
        case 6757: center->RequestCowbearTypes("202", kTag, true); break;
        case 6759: center->RequestWeakStocks(kTag, true); break;
        case 6761: center->RequestTpexRankingVolumeShort(kTag, true); break;
        case 6763: center->RequestVolumeKeltnerShort(kTag, true); break;
        default: break;
        }
        break;
    case ConditionKind::None: break;
    }
}

void ConbinePageframeUI::DeliverConditionResult(int32_t textId, const std::string& codes)
{
    if (m_run.Deliver(textId, codes))
        AdvanceRun();
}

void ConbinePageframeUI::ParseTopicStocks(const std::string& body, int32_t textId)
{
    std::string codes;
    if (TopicStockCodes(body, codes))
        DeliverConditionResult(textId, codes);
}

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

void ConbinePageframeUI::DeliverLongAlertCodes()
{
    std::string codes;
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->JoinSignalCodes(conbine_page::kLongSignals, codes);
    DeliverConditionResult(6592, codes);
}

void ConbinePageframeUI::DeliverShortAlertCodes()
{
    std::string codes;
    if (MainFrameUI* frame = MainFrameUI::Instance())
        frame->JoinSignalCodes(conbine_page::kShortSignals, codes);
    DeliverConditionResult(6597, codes);
}

// -- the panels

void ConbinePageframeUI::LayoutCards() { m_board.LayoutCards(m_cards); }

void ConbinePageframeUI::LayoutConditionGrid() { m_board.LayoutGrid(m_catalogue); }

void ConbinePageframeUI::OnTabClick(VisualComponent* button) { m_board.SelectTab(button); }

void ConbinePageframeUI::OnListPaint()
{
    m_board.PaintCards(m_cards,
                       [this](const TacticCard& card, int32_t dy, bool selected) { DrawCard(card, dy, selected); });
}

void ConbinePageframeUI::DrawCard(const TacticCard& card, int32_t dy, bool selected)
{
    m_board.PaintCard(card, dy, selected);
}

void ConbinePageframeUI::OnListPress(int32_t x, int32_t y) { m_board.PressCard(m_cards, x, y, m_editMode); }

void ConbinePageframeUI::OnListMove(int32_t x, int32_t y) { m_board.MoveCard(x, y); }

void ConbinePageframeUI::DropDraggedCard(int32_t y) { m_board.DropCard(m_cards, y); }

void ConbinePageframeUI::OnListRelease(int32_t x, int32_t y)
{
    if (m_board.DraggedCard() >= 0) {
        DropDraggedCard(y);
        return;
    }
    const int32_t hit = m_board.HitCard(m_cards, y);
    const int32_t pressed = m_board.PressedCard();
    m_board.ClearPressedCard();
    if (hit < 0 || hit != pressed)
        return;
    TacticCard& card = m_cards[size_t(hit)];
    if (card.editing && m_board.OnDeleteMark(card, x, y)) {
        if (GameCenter* center = CurrentCenter())
            tactic_texts::MarkDeleted(center->plenTactics, card.uid);
        card.deleted = true;
        LayoutCards();
        return;
    }
    if (card.editing) {
        const TacticCard opened = card;
        OpenCard(opened);
        return;
    }
    for (TacticCard& other : m_cards)
        other.selected = false;
    card.selected = true;
    m_selectedUid = card.uid;
    RunTactic(card);
}

void ConbinePageframeUI::OnGridPaint() { m_board.PaintGrid(m_catalogue, m_selected); }

void ConbinePageframeUI::OnGridPress(int32_t x, int32_t y)
{
    if (!EditorOpen())
        return;
    const int32_t hit = m_board.HitCell(m_catalogue, x, y);
    if (hit >= 0)
        m_pressedEntry = hit;
}

void ConbinePageframeUI::OnGridRelease(int32_t x, int32_t y)
{
    const int32_t hit = m_board.HitCell(m_catalogue, x, y);
    if (hit < 0 || hit != m_pressedEntry)
        return;
    if (!tactic_panels::TogglePick(m_catalogue, size_t(hit))) {
        ShowMessageBox(GetText(tactic_panels::kTooManyPicksText), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
        return;
    }
    CollectSelectedConditions();
}

// -- frames and messages

void ConbinePageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    if (!IsVisible())
        return;
    m_board.UpdateDrag(seconds, m_editMode);
    if (m_run.sendPending) {
        m_run.sendPending = false;
        SendConditionRequest();
    }
    for (ConditionQuery& query : m_run.queries) {
        if (!query.subscription.empty() || query.topic.empty())
            continue;
        std::string id;
        if (PlendorStomp::PoolSubscribe(query.topic, id, m_topicHolds) && !id.empty()) {
            query.subscription = id;
            ParseTopicStocks(PlendorStomp::GetLastMessage(query.topic), query.textId);
        }
    }
    GameCenter* main = MainCenter();
    const bool tradingNow = main && main->isTradingDay
        && IsNowAtOrAfter(conbine_page::kRefreshFromHour, conbine_page::kRefreshFromMinute)
        && IsNowAtOrBefore(conbine_page::kRefreshToHour, conbine_page::kRefreshToMinute);
    m_run.Tick(seconds, tradingNow);
}

bool ConbinePageframeUI::ReplyOk(int32_t result, bool invalidate)
{
    if (result == 0)
        return true;
    if (result == kUnauthorized) {
        if (invalidate)
            if (GameCenter* center = CurrentCenter())
                center->InvalidateDataToken();
    } else {
        ShowErrorCode(result);
    }
    return false;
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
        if (ReplyOk(result, true))
            OnTacticsLoaded();
        return;
    case kSaveTacticsMessage:
        handled = true;
        if (!ReplyOk(result, true)) {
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
        if (ReplyOk(result, message.id == GameCenter::kStrategySignalsMessage) && center)
            DeliverConditionResult(int32_t(message.p2), center->SymbolsOf(message));
        return;
    case kTreasureMessage:
    case kTreasure121Message:
        handled = true;
        if (ReplyOk(result, false) && center) {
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
            DeliverConditionResult(message.id == kTreasureMessage ? 6591 : 6596, codes);
        }
        return;
    case MainFrameUI::MsgLongShortWarnings:
        handled = true;
        DeliverLongAlertCodes();
        DeliverShortAlertCodes();
        return;
    default:
        if (const int32_t textId = RankingTextIdOfMessage(message.id)) {
            handled = true;
            if (ReplyOk(result, true))
                DeliverSymbolList(textId);
            return;
        }
        break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}
