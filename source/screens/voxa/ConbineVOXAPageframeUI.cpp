/*
 * Lets the member build combinations of up to five conditions and runs the chosen one into the
 * stock list. The conditions come from numbered texts, which become grid cells; taps turn cells
 * into picks, and the picks are kept in the profile as comma lists of codes. A run turns a card
 * into steps asked one after another: ContinueRun prepares a step, UpdateRun sends it, and its
 * reply reaches OnStepResult, which calls ContinueRun again. Once every step has a result, the
 * lists are combined and shown. The text id ties cells, picks, steps and replies together.
 */
#include "screens/voxa/ConbineVOXAPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/services/PartnerReplies.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/IntSplitter.h"
#include "engine/text/StringSplitter.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCEdit.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/stocklist/ViewStockUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdlib>

namespace voxa_comb {

// The condition table: count text, first condition text, kind; the shared
// group is read twice (long tab, short tab).
struct TableRow {
    int32_t countText;
    int32_t firstText;
    int32_t kind;
};
constexpr TableRow kTable[] = { { 41002, 41003, 0 }, { 42002, 42003, 0 }, { 41052, 41053, 1 },
                                { 42052, 42053, 1 }, { 43002, 43003, 2 }, { 43002, 43003, 3 } };
// A condition takes three texts in a row: its definition "name,code", its request code and a
// number. The third condition of the first group thus starts at 41003 + 3 * 2 = 41009.
constexpr int32_t kTextStep = 3;
constexpr int32_t kSharedLong = 2;

VCColor KindColour(int32_t kind)
{
    // The shared group belongs to neither side, so both of its kinds get the same colour instead
    // of a side's.
    if (kind == 2 || kind == 3)
        return { 1, 1, 1, 1 };
    return TacticSideColour(kind);
}

// Ids of 0 or less give the empty text without a lookup. LoadCombinations leaves id 0 on a pick
// whose code it cannot find.
std::string Text(int32_t id) { return id > 0 ? GetText(id) : std::string(); }

// Compares as text, byte by byte, with both ends included. This follows the order of the numbers
// only while the code has as many digits as the bounds.
bool InRange(const std::string& code, const char* low, const char* high) { return code >= low && code <= high; }

} // namespace voxa_comb

ConbineVOXAPageframeUI::ConbineVOXAPageframeUI() : TacticPageframeUI("ConbineVOXAPageframeUI")
{
    m_board.rowColour = &voxa_comb::KindColour;
    // TacticConditionName takes the definition text, not its id, so the id is resolved here first.
    m_board.rowName = [](int32_t textId) { return TacticConditionName(voxa_comb::Text(textId)); };
}

ConbineVOXAPageframeUI::~ConbineVOXAPageframeUI() = default;

// -- creation and layout

void ConbineVOXAPageframeUI::OnCreate(UICreateContext& context)
{
    TacticPageframeUI::OnCreate(context);
    m_refreshButton = BindButton("RefreshButton", [this] { OnRefreshClick(); });
}

void ConbineVOXAPageframeUI::OnRelease()
{
    m_list.Clear();
    ViewPageframeUI::OnRelease();
}

void ConbineVOXAPageframeUI::OnShow(bool visible)
{
    ViewPageframeUI::OnShow(visible);
    if (!visible)
        return;
    ShowTitleBar();
    FitToFrame();
    // LoadCombinations depends on this call and the next: it finds text ids through m_codeMap and
    // the kind of a pick through m_catalogue, so neither may move below it.
    BuildConditionCodeMaps();
    ReloadGroups();
    // What is left of a run from the last showing is dropped. With no steps, a late reply matches
    // nothing.
    m_requestPending = false;
    m_steps.clear();
    m_refusedTextId = 0;
    ShowCardList();
    LoadCombinations();
    // Without a saved combination there is no card to choose, so the page goes straight to the
    // editor.
    if (m_cards.empty())
        OpenGroupEdit();
}

// -- the grid

std::vector<ConditionCell> ConbineVOXAPageframeUI::ReadConditionTable(const TacticTextSource& text)
{
    std::vector<ConditionCell> cells;
    for (const voxa_comb::TableRow& row : voxa_comb::kTable) {
        // atoi gives 0 for an empty or non-numeric count, which leaves the group without cells.
        const int32_t count = std::atoi(text(row.countText).c_str());
        for (int32_t k = 0; k < count; ++k) {
            const int32_t id = row.firstText + voxa_comb::kTextStep * k;
            const std::string definition = text(id);
            StringSplitter pieces(definition, ',');
            // The id depends on k alone, so a skipped text does not shift the ids of the
            // conditions after it.
            if (definition.empty() || pieces.Count() < 2 || pieces[1].empty())
                continue; // no code: nothing to pick or save
            ConditionCell cell;
            // The shared group comes through here twice, so each of its conditions gives two cells
            // with one text id, of kinds 2 and 3.
            cell.side = row.kind;
            cell.code = std::atoi(pieces[1].c_str());
            cell.textId = id;
            cell.name = pieces[0];
            cells.push_back(cell);
        }
    }
    return cells;
}

void ConbineVOXAPageframeUI::ReloadGroups()
{
    m_catalogue = ReadConditionTable(&voxa_comb::Text);
    LayoutConditions();
    MarkPickedConditions();
}

void ConbineVOXAPageframeUI::OnGridRelease(int32_t x, int32_t y)
{
    const int32_t hit = m_board.HitCell(m_catalogue, x, y);
    // A release counts only on the cell that was pressed, so sliding off it cancels the tap.
    if (hit < 0 || hit != m_pressedEntry)
        return;
    ConditionCell& cell = m_catalogue[size_t(hit)];
    cell.selected = !cell.selected;
    if (cell.selected) {
        // The cell is switched before the checks, so each refusal has to switch it back. With five
        // picks held, a sixth tap shows the message and leaves m_selected as it was.
        if (m_selected.size() >= size_t(kMaxPicks)) {
            ShowMessageBox(GetText(kTooManyText), kErrorTitle, MessageBoxRequest::Ok, nullptr, true);
            cell.selected = false;
            return;
        }
        // A condition is picked once even when it has two cells, so the search goes by text id and
        // not by cell.
        for (const ConditionPick& pick : m_selected) {
            if (pick.textId == cell.textId) {
                cell.selected = false;
                return;
            }
        }
    }
    // The twins come first: RebuildPicks reads the flags of the whole catalogue, and a twin still
    // marked would bring a condition back that was just removed.
    SyncConditionTwins(cell);
    RebuildPicks();
}

void ConbineVOXAPageframeUI::SyncConditionTwins(const ConditionCell& cell)
{
    // The cell passed in is an element of m_catalogue, so its values are copied before the loop
    // writes to the elements.
    const bool picked = cell.selected;
    const int32_t textId = cell.textId;
    for (ConditionCell& other : m_catalogue)
        if (other.textId == textId)
            other.selected = picked;
}

void ConbineVOXAPageframeUI::RebuildPicks()
{
    // The picks follow the order of the catalogue, not the order of the taps. Of two twins the
    // cell of kind 2 comes first and gives the pick its kind.
    m_selected.clear();
    for (const ConditionCell& cell : m_catalogue) {
        if (!cell.selected)
            continue;
        const bool held = std::any_of(m_selected.begin(), m_selected.end(),
                                      [&](const ConditionPick& pick) { return pick.textId == cell.textId; });
        if (!held)
            m_selected.push_back({ cell.side, cell.textId, cell.code });
    }
}

// -- saved combinations

void ConbineVOXAPageframeUI::BuildConditionCodeMaps()
{
    // The maps are filled once for the page object and reused at later showings.
    if (!m_idMap.empty())
        return;
    for (const ConditionCell& cell : ReadConditionTable(&voxa_comb::Text)) {
        StringSplitter pieces(voxa_comb::Text(cell.textId), ',');
        // ReadConditionTable passes on only texts with a non-empty second piece, so this piece
        // exists.
        const std::string code = pieces[1];
        const std::string id = GetText(kNumberText, cell.textId);
        // emplace keeps the first entry. The second reading of the shared group therefore changes
        // nothing, and a code used by two texts stays with the earlier text in m_codeMap.
        m_idMap.emplace(id, code);
        m_codeMap.emplace(code, id);
    }
}

void ConbineVOXAPageframeUI::LoadCombinations()
{
    m_cards.clear();
    m_board.ForgetCards();
    Profile* profile = Profile::Current;
    // The profile is parsed only while m_list is empty, so edits held in the list survive a
    // reload. SaveCombinations has to clear the list to have the profile read again.
    if (m_list.Count() == 0 && profile && !profile->VOXA_Conditioins.empty())
        replies::FillTactics(m_list, profile->VOXA_Conditioins); // a text that does not read adds nothing
    for (size_t i = 0;; ++i) {
        RefPtr<TacticsRecord> record = m_list.At(i);
        if (!record)
            break;
        CombinationCard card(*record);
        IntSplitter codes(card.tactics, ',');
        for (int32_t code : codes.Values()) {
            // The profile holds codes, not text ids, so each one is traced back through the map.
            auto it = m_codeMap.find(GetText(kNumberText, code));
            const int32_t id = it == m_codeMap.end() ? 0 : std::atoi(it->second.c_str());
            ConditionPick pick;
            // The first cell with the code gives the kind, so a shared condition gets 2. A code
            // without a cell leaves the pick at its defaults, yet it is still added, and the card
            // keeps one entry for each saved code.
            for (const ConditionCell& cell : m_catalogue) {
                if (cell.code == code) {
                    pick = { cell.side, id, code };
                    break;
                }
            }
            card.conditions.push_back(pick);
        }
        m_cards.push_back(std::move(card));
    }
    SelectRememberedCard();
}

void ConbineVOXAPageframeUI::StoreEditedCombination()
{
    // Picks with the codes 12 and 901 are stored as "12,901", the form that LoadCombinations
    // splits again.
    std::string codes;
    for (const ConditionPick& pick : m_selected) {
        if (!codes.empty())
            codes += ',';
        codes += GetText(kNumberText, pick.code);
    }
    tactic_texts::StoreEdit(m_list, m_editedUid, m_board.nameEdit ? m_board.nameEdit->GetText() : std::string(), codes,
                            int64_t(ClockNow()));
}

void ConbineVOXAPageframeUI::SaveCombinations()
{
    Profile* profile = Profile::Current;
    if (!profile)
        return;
    // The cards are written, not m_list, so their order on the page becomes the order in the
    // profile.
    profile->VOXA_Conditioins = tactic_texts::WriteSavedTactics(m_cards);
    profile->Save();
    m_list.Clear();
    LoadCombinations();
}

// -- running

void ConbineVOXAPageframeUI::RunCombination(const CombinationCard& card)
{
    m_steps.clear();
    for (const ConditionPick& pick : card.conditions) {
        RunStep step;
        step.textId = pick.textId;
        step.side = pick.side;
        m_steps.push_back(step);
    }
    // The run before is cut off here: a token reply must not reopen a step on its behalf, and the
    // list's chain must not send its failed step again.
    m_stepIndex = -1;
    m_refusedTextId = 0;
    m_listAsk.Stop();
    ContinueRun();
}

std::vector<std::string> ConbineVOXAPageframeUI::CombineSteps(const std::vector<RunStep>& steps)
{
    std::vector<std::string> codes = CombineResults(steps);
    // Empty entries are taken out after combining, so no blank code reaches the stock list.
    codes.erase(std::remove(codes.begin(), codes.end(), std::string()), codes.end());
    std::sort(codes.begin(), codes.end());
    return codes;
}

void ConbineVOXAPageframeUI::ContinueRun()
{
    if (m_steps.empty())
        return; // no combination: nothing to run or show
    // Looks for the first step without a result. If that step has already been asked, the run
    // waits for its reply, so calling this at any time does not send a step twice or skip ahead.
    for (size_t i = 0; i < m_steps.size(); ++i) {
        RunStep& step = m_steps[i];
        if (step.received)
            continue;
        if (step.requested)
            return;
        m_stepIndex = int32_t(i);
        m_currentKind = step.side;
        m_currentTextId = step.textId;
        // For a step at text id 41006 the request code is text 41007 and the number is text 41008.
        m_requestCode = voxa_comb::Text(step.textId + 1);
        m_number = std::atoi(voxa_comb::Text(step.textId + 2).c_str());
        // The step is marked now although UpdateRun does the sending, so another call in between
        // does not queue it again.
        step.requested = true;
        m_requestPending = true;
        return;
    }
    // This point is reached only with every step received. A further call in that state, as after
    // a token reply, shows the list again.
    m_result = CombineSteps(m_steps);
    ViewStockUI* list = GetStockList();
    list->ForgetSelection();
    list->SetStocks(m_result);
    list->SubscribeLongShortTopics();
}

// The first match wins, so the order matters: fixed text ids, then request codes, then the wide id
// ranges. Text id 42003 with the code "905" gives LongShortList, although the id also lies in the
// range for StrategySignals.
ConbineVOXAPageframeUI::StepRule ConbineVOXAPageframeUI::RuleOf(int32_t t, const std::string& c)
{
    if ((t >= 41003 && t <= 41005) || (t >= 41053 && t <= 41055))
        return StepRule::MoneyFlow;
    switch (t) {
    case 41006: return StepRule::TechLong;
    case 41009: return StepRule::Turnover;
    case 41012: return StepRule::TaiexLong;
    case 41056: return StepRule::TaiexShort;
    default: break;
    }
    if (c == "901" || c == "902")
        return StepRule::StrategyHistory;
    if (voxa_comb::InRange(c, "101", "206"))
        return StepRule::CowbearHistory;
    if (voxa_comb::InRange(c, "903", "906"))
        return StepRule::LongShortList;
    if (t >= 42003 && t <= 43007)
        return c.compare(0, 4, "NYDS") == 0 ? StepRule::StrategySignals : StepRule::None;
    // The shared conditions start at 43003, 43006, 43009 and so on, so the stock table answers
    // from the third one on.
    if (t > 43007)
        return StepRule::StockTable;
    return StepRule::None;
}

bool ConbineVOXAPageframeUI::SendStepRequest()
{
    GameCenter* center = CurrentCenter();
    const int32_t t = m_currentTextId;
    const std::string& c = m_requestCode;
    const StepRule rule = RuleOf(t, c);
    // Table conditions are handled before the center is needed. Their result is already in when
    // the call returns, and false says that no request went out.
    if (rule == StepRule::StockTable) {
        RunStockTableCondition(t, c);
        return false;
    }
    if (!center)
        return false;
    bool sent = true;
    bool strategyToken = false;
    switch (rule) {
    case StepRule::MoneyFlow: sent = center->RequestMoneyFlowRanking(c, true, kTag, t); break;
    // This request and the next three take no text id, so OnMessage supplies fixed ids for their
    // replies.
    case StepRule::TechLong: sent = center->RequestTechLong(kTag, true); break;
    case StepRule::Turnover: sent = center->RequestTurnoverRanking(true, std::string()); break;
    case StepRule::TaiexLong: sent = center->RequestTaiexLong(kTag, true); break;
    case StepRule::TaiexShort: sent = center->RequestTaiexShort(kTag, true); break;
    case StepRule::StrategyHistory:
        strategyToken = true;
        sent = center->RequestStrategyHistoryToday(c, true, kTag, t);
        break;
    case StepRule::CowbearHistory:
        strategyToken = true;
        sent = center->RequestCowbearTypeHistory(c, false, true, kTag, t);
        break;
    case StepRule::LongShortList:
        strategyToken = true;
        sent = center->RequestLongShortList(c, true, kTag, t);
        break;
    case StepRule::StrategySignals:
        // Kind 0 asks with false; the kinds 1, 2 and 3 all ask with true.
        sent = center->RequestStrategySignals(c, m_currentKind != 0, true, kTag, t, m_number);
        break;
    case StepRule::StockTable:
    case StepRule::None: break;
    }
    // A step that could not go out for want of a token (one refused a moment
    // ago is being fetched anew) waits for it like a refused one; otherwise
    // the run would stop at this step until the next refresh.
    if (!sent && (strategyToken ? center->voxaToken.empty() : center->dataToken.empty())) {
        m_refusedTextId = t;
        if (strategyToken)
            center->RequestVoxaToken(kTag);
    }
    // StepRule::None leaves `sent` at true although nothing was requested, so it is ruled out
    // here.
    return sent && rule != StepRule::None;
}

void ConbineVOXAPageframeUI::RunStockTableCondition(int32_t textId, const std::string& code)
{
    // The code chooses a column through a pointer to member. An unknown code leaves it null, no
    // row is read, and the step ends with an empty list, which empties the whole combination.
    int32_t StockPreset::*field = nullptr;
    int32_t least = 1;
    if (code == "InAttention")
        field = &StockPreset::InAttention;
    else if (code == "InSplit")
        field = &StockPreset::InSplit;
    else if (code == "FullDelivery")
        field = &StockPreset::FullDelivery;
    else if (code == "InDisposal")
        field = &StockPreset::InDisposal;
    std::string codes;
    PresetDB& table = StockPreset::Table();
    for (BasePreset* r = field ? table.First(nullptr) : nullptr; r; r = table.Next()) {
        auto* stock = dynamic_cast<StockPreset*>(r);
        if (!stock || stock->*field < least)
            continue;
        if (!codes.empty())
            codes += ',';
        codes += stock->StockNo;
    }
    // This has to stay last: `code` refers to m_requestCode, which ContinueRun can overwrite from
    // within this call.
    OnStepResult(textId, codes);
}

void ConbineVOXAPageframeUI::OnStepResult(int32_t textId, const std::string& codes)
{
    bool matched = false;
    // Replies are matched by text id alone, so a late one still fills a step of the current run
    // with the same condition. An empty code list counts as a result too.
    for (RunStep& step : m_steps) {
        if (step.textId != textId)
            continue;
        step.result = codes;
        step.received = true;
        step.requested = false;
        matched = true;
    }
    if (matched)
        ContinueRun();
}

void ConbineVOXAPageframeUI::OnRefreshClick()
{
    m_listAsk.Stop();
    m_stepIndex = -1;
    // The same steps run again from the first. Their old results stay until new replies overwrite
    // them, but with `received` cleared they are not combined.
    for (RunStep& step : m_steps) {
        step.received = false;
        step.requested = false;
    }
    ContinueRun();
}

// -- frames and messages

void ConbineVOXAPageframeUI::UpdateRun(float)
{
    if (m_requestPending) {
        // Cleared before sending, because a table condition finishes within the call and
        // ContinueRun may set the flag again for the next step. Clearing it afterwards would lose
        // that step.
        m_requestPending = false;
        // Through the list's chain, which sends a failed step again.
        AskListNow();
    }
}

bool ConbineVOXAPageframeUI::AskList() { return SendStepRequest(); }

void ConbineVOXAPageframeUI::TakeStepReply(const UIMessage& reply, int32_t textId, bool strategyToken)
{
    GameCenter* center = CurrentCenter();
    const int32_t result = int32_t(reply.p1);
    // A late reply of a step sent before (another run's) asks nothing again.
    const bool current = textId == m_currentTextId;
    if (result == 0) {
        // The chain is finished with this step before OnStepResult moves the run on to the next
        // one.
        if (current)
            ListLoaded();
        if (center)
            OnStepResult(textId, center->SymbolsOf(reply));
        return;
    }
    if (result == kUnauthorized) {
        // Sent again when the new token arrives.
        if (current)
            m_listAsk.Refused(kListStep);
        m_refusedTextId = textId;
        if (center) {
            if (strategyToken)
                center->RequestVoxaToken(kTag);
            else
                center->InvalidateDataToken();
        }
        return;
    }
    // The chain sends the step again after a while, longer after each
    // failure in a row; the member hears of the first one only.
    if (!current || m_listAsk.Failed(kListStep, result))
        ShowErrorCode(result);
}

void ConbineVOXAPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    // For conditions that were asked with a text id, p2 brings that id back.
    const int32_t extra = int32_t(message.p2);
    switch (message.id) {
    case GameCenter::kMoneyFlowRankingMessage:
    case GameCenter::kStrategySignalsMessage: handled = true; TakeStepReply(message, extra, false); return;
    case GameCenter::kTurnoverRankingMessage: handled = true; TakeStepReply(message, 41009, false); return;
    case kTaiexLongMessage: handled = true; TakeStepReply(message, 41012, false); return;
    case kTaiexShortMessage: handled = true; TakeStepReply(message, 41056, false); return;
    case kTechLongMessage: handled = true; TakeStepReply(message, 41006, false); return;
    case kStrategyHistoryMessage:
    case kCowbearHistoryMessage:
    case kLongShortListMessage: handled = true; TakeStepReply(message, extra, true); return;
    case GameCenter::kDataTokenMessage:
    case GameCenter::kVoxaTokenMessage:
        handled = true;
        // After a failed token fetch the step keeps waiting, and m_refusedTextId stays set for a
        // later token.
        if (result != 0)
            return;
        // Clearing `requested` lets ContinueRun pick the refused step again. The test for 0 keeps
        // steps with text id 0, made from unknown codes, from matching when nothing was refused.
        for (RunStep& step : m_steps)
            if (m_refusedTextId != 0 && step.textId == m_refusedTextId && !step.received)
                step.requested = false;
        m_refusedTextId = 0;
        ContinueRun();
        return;
    default: break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}
