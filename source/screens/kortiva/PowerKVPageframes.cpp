// The industry-analysis service's two page frames: the signal page with
// its bullish and bearish kind tabs, and the reading page listing the
// stocks of the first media category that is not marked common.
#include "screens/kortiva/PowerKVPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/InformationRecords.h"
#include "datacenter/records/StockRecords.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/StringSplitter.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <set>

namespace {

constexpr int32_t kKvTextsPerKind = 3;
// The bearish kinds follow directly after the bullish ones in the text table.
constexpr int32_t kKvFirstBearishKind = PowerKVPageframeUI::kBullishKinds;
constexpr int32_t kKvErrorsShownAsHandled[] = { 912, 943 };

// For these results the reading page marks the message as handled, but neither shows an error nor
// reports a failure to the list chain.
bool KvQuietError(int32_t result)
{
    return std::find(std::begin(kKvErrorsShownAsHandled), std::end(kKvErrorsShownAsHandled), result) !=
           std::end(kKvErrorsShownAsHandled);
}

} // namespace

// -- the signal page

PowerKVPageframeUI::PowerKVPageframeUI() : PowerQMPageframeUI("PowerKVPageframeUI") { }

// Direction 0 gives kinds 0 to 5, and any other value gives kinds 6 to 8. The first bearish kind,
// 6, has its name at 2801 + 18 = 2819 and its request id at 2820.
std::vector<PowerQMPageframeUI::TabDef> PowerKVPageframeUI::KindsOf(int32_t direction)
{
    std::vector<TabDef> defs;
    const int32_t first = direction == 0 ? 0 : kKvFirstBearishKind;
    const int32_t count = direction == 0 ? kBullishKinds : kBearishKinds;
    for (int32_t k = first; k < first + count; ++k) {
        const int32_t text = kKindText + kKvTextsPerKind * k;
        defs.push_back({ GetText(text), GetText(text + 1) });
    }
    return defs;
}

// Depends on m_directionIndex, so the direction must be set before the tabs are rebuilt.
std::vector<PowerQMPageframeUI::TabDef> PowerKVPageframeUI::TabDefs() const { return KindsOf(m_directionIndex); }

// The base class runs first, as m_infoButton is used below without being bound here. The casts
// turn a missing or differently typed control into null, so each use has to check for that. The
// click handlers hold a plain `this` and must not fire once the page is gone.
void PowerKVPageframeUI::OnCreate(UICreateContext& context)
{
    PowerQMPageframeUI::OnCreate(context);
    // The tab captions are measured with "LengthLabel".
    m_lengthLabel = dynamic_cast<VCLabel*>(BindControl(*this, "LengthLabel"));
    m_groupBasePanel = BindControl(*this, "GroupBasePanel");
    m_historyButton = dynamic_cast<VCButton*>(BindControl(*this, "HistoryButton"));
    for (int32_t i = 0; i < kDirections; ++i) {
        m_funcButtons[i] = dynamic_cast<VCButton*>(BindControl(*this, "FuncButton" + std::to_string(i)));
        if (m_funcButtons[i])
            m_funcButtons[i]->ClickHandler = [this](VisualComponent* b) { OnDirectionClick(b); };
    }
    for (VisualComponent* c : { m_groupBasePanel, static_cast<VisualComponent*>(m_lengthLabel),
                                static_cast<VisualComponent*>(m_historyButton),
                                static_cast<VisualComponent*>(m_infoButton) })
        ShowControl(c, false);
    if (m_historyButton)
        m_historyButton->ClickHandler = [this](VisualComponent*) { OnHistoryClick(); };
    // The hint button says nothing on this page.
    if (m_infoButton)
        m_infoButton->ClickHandler = nullptr;
}

void PowerKVPageframeUI::ShowDirection()
{
    for (int32_t i = 0; i < kDirections; ++i)
        if (m_funcButtons[i])
            m_funcButtons[i]->Down = i == m_directionIndex;
}

// The index is set before ReloadGroups so that the tabs can be made from the new direction.
// Pressing the direction already chosen reloads them as well.
void PowerKVPageframeUI::OnDirectionClick(VisualComponent* button)
{
    for (int32_t i = 0; i < kDirections; ++i)
        if (m_funcButtons[i] == button)
            m_directionIndex = i;
    ShowDirection();
    ReloadGroups();
}

// Sends nothing itself: the empty marker makes RequestDue true, and the next Update asks for the
// stocks. Clearing m_retried allows one more token round.
void PowerKVPageframeUI::OnHistoryClick()
{
    if (m_selectedGroup)
        m_selectedGroup->marker.clear();
    m_retried = false;
}

void PowerKVPageframeUI::SelectGroup(PageframeGroup* group)
{
    // The quote feeds close and the store empties: the new list's stocks
    // subscribe again when shown.
    if (!BeginSelect(group))
        return;
    // An empty marker is the signal for Update to ask for this group's stocks.
    group->marker.clear();
    m_retried = false;
    // A new choice: its first failure is told again.
    m_listAsk.Stop();
    if (GameCenter* center = CurrentCenter())
        center->stockHistory.Clear();
}

// The marker is set before the request goes out, so Update does not ask again on every frame even
// when sending fails. m_pendingReply and the counter change only after the request was accepted. A
// token reply still awaited from an earlier request is dropped here.
bool PowerKVPageframeUI::RequestStocks()
{
    GameCenter* center = CurrentCenter();
    if (!center || !m_selectedGroup)
        return false;
    m_selectedGroup->marker = kMarkerAsked;
    m_retryAfterToken = false;
    if (!center->RequestKortivaStocks(m_selectedGroup->id, ClassName(), true))
        return false;
    m_pendingReply = kStocksReply;
    ++m_stocksAsked;
    return true;
}

bool PowerKVPageframeUI::AskList() { return RequestStocks(); }

void PowerKVPageframeUI::Update(float seconds)
{
    PowerQMPageframeUI::Update(seconds);
    // Each selection asks for its stocks once, then again only after a
    // failure (the list chain's backoff).
    if (RequestDue())
        AskListNow();
}

// A refused request takes this path: 401 on the stocks reply, a token request, the token reply, a
// cleared marker, and a second stocks request from Update. m_retried ends the round, so another
// 401 counts as an ordinary failure. A hidden page ignores its messages.
void PowerKVPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t id = int32_t(message.id);
    const int32_t result = int32_t(message.p1);
    // Only a reply this page is waiting for is taken. A stocks reply with nothing pending goes on
    // to the checks below.
    if (id == kStocksReply && m_pendingReply == kStocksReply) {
        m_pendingReply = 0;
        handled = true;
        if (result == 0) {
            std::vector<std::string> codes;
            if (GameCenter* center = CurrentCenter()) {
                // The symbols are copied while the store is locked, and the lock ends with this
                // block, before the list is filled. Records without a symbol are left out.
                RefMutexLock lock(center->strategyStocks.mutex());
                for (GameCenter::StrategyStock* stock : center->strategyStocks.Records())
                    if (stock && !stock->symbol.empty())
                        codes.push_back(stock->symbol);
            }
            GetStockList()->SetStocks(codes);
            ListLoaded();
        } else if (result == kUnauthorized && !m_retried) {
            // The plain request carries no token: ask for one, then once more.
            m_listAsk.Refused(kListStep);
            if (GameCenter* center = CurrentCenter())
                m_retryAfterToken = center->RequestDisciplineToken(ClassName());
            // No token request went out, so no reply will follow, and the refusal is shown now.
            if (!m_retryAfterToken)
                ShowErrorCode(result);
        } else if (m_listAsk.Failed(kListStep, result)) {
            ShowErrorCode(result);
        }
        return;
    }
    // Taken only while this page waits for a token, so other token replies go on to the base
    // class.
    if (id == kTokenReply && m_retryAfterToken) {
        m_retryAfterToken = false;
        handled = true;
        if (result == 0 && m_selectedGroup) {
            // Set before the repeat, so that a second 401 does not ask for a token again. The
            // cleared marker leaves the actual request to the next Update.
            m_retried = true;
            m_selectedGroup->marker.clear();
        } else if (result != 0) {
            ShowErrorCode(result);
        }
        return;
    }
    PowerQMPageframeUI::OnMessage(message, handled);
}

void PowerKVPageframeUI::OnShow(bool visible)
{
    if (!ShowResetPage(visible))
        return;
    // A token reply that arrives after this no longer triggers a repeat.
    m_retryAfterToken = false;
}

void PowerKVPageframeUI::RestoreSelection()
{
    // The direction buttons are set from m_directionIndex, which also decides the tabs being
    // restored.
    ShowDirection();
    PowerQMPageframeUI::RestoreSelection();
}

void PowerKVPageframeUI::FitToFrame() { FitWithPageButtons(kShownPageButtons, true); }

// -- the reading page

PowerKVViewPageframeUI::PowerKVViewPageframeUI() : PowerQMPageframeUI("PowerKVViewPageframeUI") { }

// The text " 600, 700,,600 " gives "600" and "700": spaces around a piece are trimmed, empty
// pieces are dropped, and the repeat is refused by `seen`. The pieces are views into `stocks`, so
// each code is copied into the result.
std::vector<std::string> PowerKVViewPageframeUI::ItemCodes(const std::string& stocks)
{
    std::vector<std::string> codes;
    std::set<std::string> seen;
    StringSplitter::ForEachPiece(stocks, ',', [&](std::string_view piece) {
        while (!piece.empty() && piece.front() == ' ')
            piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        if (!piece.empty() && seen.emplace(piece).second)
            codes.emplace_back(piece);
    });
    return codes;
}

// False means there is no centre or that the items were only just requested. True means the stock
// list was set, possibly to an empty one.
bool PowerKVViewPageframeUI::FillStocks()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return false;
    RefPtr<GameCenter::InformationCategory> chosen;
    // The first category without the common flag wins, and later ones are not looked at.
    for (uint64_t i = 0; i < center->mediaCategories.Count(); ++i) {
        RefPtr<GameCenter::InformationCategory> category = center->mediaCategories.At(i);
        if (category && !category->commonFlag) {
            chosen = category;
            break;
        }
    }
    std::vector<std::string> codes;
    if (chosen) {
        // With no items held yet, the first page is requested and the current list stays as it is.
        // The reply comes in through OnMessage, which calls this method again.
        if (chosen->media.Count() == 0) {
            center->RequestMediaList(chosen->id, 1, kPageSize, std::string(), ClassName(), true);
            return false;
        }
        // ItemCodes removes repeats within one item, and this set removes them across items. The
        // insertion copies the code, so it can be moved into the list afterwards.
        std::set<std::string> seen;
        for (uint64_t i = 0; i < chosen->media.Count(); ++i)
            if (RefPtr<GameCenter::InformationView> item = chosen->media.At(i))
                for (std::string& code : ItemCodes(item->stocks))
                    if (seen.insert(code).second)
                        codes.push_back(std::move(code));
    }
    // If every category is marked common, `codes` is empty and the earlier list is replaced by an
    // empty one.
    GetStockList()->SetStocks(codes);
    return true;
}

void PowerKVViewPageframeUI::OnShow(bool visible)
{
    if (!ShowResetPage(visible))
        return;
    StartList();
}

// True means a reply is awaited, which is why FillStocks is negated: once it has filled the list
// there is nothing left to wait for.
bool PowerKVViewPageframeUI::AskList()
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return false;
    if (center->mediaCategories.Count() == 0)
        return center->RequestMediaCategories(ClassName(), true);
    // Waits when the category's items were asked first.
    return !FillStocks();
}

void PowerKVViewPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t id = int32_t(message.id);
    const int32_t result = int32_t(message.p1);
    if (id == GameCenter::kMediaCategoriesMessage || id == GameCenter::kMediaListMessage) {
        handled = true;
        if (result == 0) {
            // A successful category reply may lead only to a request for the items. The list
            // counts as loaded once FillStocks has really set it.
            if (FillStocks())
                ListLoaded();
        } else if (!KvQuietError(result) && m_listAsk.Failed(kListStep, result)) {
            ShowErrorCode(result);
        }
        return;
    }
    // Calls the handler of ViewPageframeUI by name, whereas the signal page passes its remaining
    // messages to PowerQMPageframeUI.
    ViewPageframeUI::OnMessage(message, handled);
}

void PowerKVViewPageframeUI::FitToFrame() { FitWithPageButtons(kShownPageButtons, false); }
