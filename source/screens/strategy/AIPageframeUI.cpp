/*
 * Runs a page where the user ticks strategy groups of the long or the short side and gets their
 * stocks as one list. Each side has a chain of requests: a countdown starts it, RunChain sends a
 * request and notes the awaited reply in m_awaiting, and OnMessage goes on when that reply
 * arrives. The last reply builds the list if its side is still shown. Pool codes come separately,
 * over subscriptions kept up from Update. Ticks live in m_items until OK copies them to
 * m_selection, from which BuildList works on data already held.
 */
#include "screens/strategy/AIPageframeUI.h"

#include "datacenter/GameCenter.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/NydraStompClient.h"
#include "screens/pageframe/ListPageShow.h"
#include "screens/strategy/GridTap.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"
#include "ui/RadioGroup.h"
#include "ui/RequestChain.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unordered_set>

namespace robot_page {

// One step of a side's request chain: the reply it waits for and the
// request that reply starts when it is good.
using Ask = bool (*)(GameCenter&, const std::string& tag);
struct ChainStep {
    int32_t reply;
    Ask next; // null: the chain's last reply, which builds the list
};

// For these functions true tells RunChain that it may wait for the reply in the chain's next row.
bool AskTaiexLong(GameCenter& c, const std::string& t) { return c.RequestTaiexLong(t, true); }
bool AskTechLong(GameCenter& c, const std::string& t) { return c.RequestTechLong(t, true); }
bool AskStrong(GameCenter& c, const std::string& t) { return c.RequestStrongStocks(t, true); }
bool AskTpexLong(GameCenter& c, const std::string& t) { return c.RequestTpexRankingVolumeLong(t, true); }
bool AskTaiexShort(GameCenter& c, const std::string& t) { return c.RequestTaiexShort(t, true); }
bool AskType206(GameCenter& c, const std::string& t) { return c.RequestCowbearTypes("206", t, true); }
bool AskType202(GameCenter& c, const std::string& t) { return c.RequestCowbearTypes("202", t, true); }
bool AskWeak(GameCenter& c, const std::string& t) { return c.RequestWeakStocks(t, true); }
bool AskTpexShort(GameCenter& c, const std::string& t) { return c.RequestTpexRankingVolumeShort(t, true); }
// The data center asks for the Keltner list itself once a TPEx volume list
// parsed (before that list's message): the chain waits for its reply.
bool KeltnerFollows(GameCenter&, const std::string&) { return true; }

// A row's request must be the one answered by the reply of the row below it, as RunChain waits for
// exactly that. The last row needs a null next, which keeps RunChain from reading past the end of
// the array.
const ChainStep kLongChain[] = {
    { GameCenter::kSectorMoneyFlowLongMessage, AskTaiexLong }, { GameCenter::kTaiexLongMessage, AskTechLong },
    { GameCenter::kTechLongMessage, AskStrong },               { GameCenter::kStrongStocksMessage, AskTpexLong },
    { GameCenter::kTpexVolumeLongMessage, KeltnerFollows },    { GameCenter::kVolumeKeltnerLongMessage, nullptr },
};
// Both cowbear replies, 206 and 202, come before the list is built, because BuildList splits the
// two code lists against each other.
const ChainStep kShortChain[] = {
    { GameCenter::kSectorMoneyFlowShortMessage, AskTaiexShort }, { GameCenter::kTaiexShortMessage, AskType206 },
    { GameCenter::kCowbear206Message, AskType202 },              { GameCenter::kCowbear202Message, AskWeak },
    { GameCenter::kWeakStocksMessage, AskTpexShort },            { GameCenter::kTpexVolumeShortMessage, KeltnerFollows },
    { GameCenter::kVolumeKeltnerShortMessage, nullptr },
};

template<size_t N>
const ChainStep* FindStep(const ChainStep (&chain)[N], int32_t reply, size_t& index)
{
    // index is written only on a match, so callers must check the returned pointer before they use
    // it.
    for (size_t i = 0; i < N; ++i)
        if (chain[i].reply == reply) {
            index = i;
            return &chain[i];
        }
    return nullptr;
}

// The long side's pools come first, then the short side's. GroupCodes and OnSideRelease compute
// indexes from this order, as side times kPoolsPerSide plus the pool's place.
const char* const kPoolTopics[AIPageframeUI::kSides * AIPageframeUI::kPoolsPerSide] = {
    "/topic/rebot.1", "/topic/rebot.2", "/topic/rebot.3", "/topic/rebotEmpty.1", "/topic/rebotEmpty.2",
    "/topic/rebotEmpty.3",
};

std::vector<std::string> PoolDestinations() { return { std::begin(kPoolTopics), std::end(kPoolTopics) }; }

} // namespace robot_page

AIPageframeUI::AIPageframeUI() : GrouplessPageframeUI("AIPageframeUI"), m_pools(robot_page::PoolDestinations())
{
    // The page runs its own chains, not the base page's timed one.
    m_strategyChainOn = false;
    for (int32_t side = 0; side < kSides; ++side) {
        // Every group starts out selected, so the first list shows them all without a press of OK.
        for (int32_t id : GroupIds(side))
            m_selection[side].insert(id);
        // The whole chain of a side is one step to its RequestChain. RunChain reports through
        // m_awaiting: nonzero means that the first request went out, 0 that there is nothing to
        // wait for and the step ends.
        m_sideAsk[side].SetSteps({ { 0,
                                     [this, side] {
                                         RunChain(side, 0);
                                         return m_awaiting[side] != 0 ? RequestChain::Outcome::Asked
                                                                      : RequestChain::Outcome::Ended;
                                     },
                                     RequestChain::kNone } });
        m_sideAsk[side].RetryFailures();
    }
}

AIPageframeUI::~AIPageframeUI() = default;

// -- groups

std::vector<int32_t> AIPageframeUI::GroupIds(int32_t side)
{
    // The text at the count id holds the number of groups, and the captions follow directly after
    // it. A count of 3 gives the ids countText + 1 to countText + 3. The clamp turns a negative
    // count into none and keeps a large one within kMostGroups.
    const int32_t countText = side == ShortSide ? kShortCountText : kLongCountText;
    int32_t count = 0;
    ParseIntPrefix(GetText(countText), count);
    count = std::max(0, std::min(count, kMostGroups));
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= count; ++i)
        ids.push_back(countText + i);
    return ids;
}

// Keeps the order of the input lists. With a = {1, 2, 3} and b = {2, 4}, both gets 2, onlyA gets 1
// and 3, and onlyB gets 4. A code repeated within one list stays repeated in the result.
AIPageframeUI::TypeSets AIPageframeUI::SplitTypes(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    TypeSets sets;
    const std::unordered_set<std::string> inB(b.begin(), b.end());
    std::unordered_set<std::string> inBoth;
    for (const std::string& code : a) {
        if (inB.count(code)) {
            sets.both.push_back(code);
            inBoth.insert(code);
        } else {
            sets.onlyA.push_back(code);
        }
    }
    for (const std::string& code : b)
        if (!inBoth.count(code))
            sets.onlyB.push_back(code);
    return sets;
}

// types matters only for the three groups made from cowbear types; BuildList leaves it empty for
// the long side. An id without a case gives an empty list.
std::vector<std::string> AIPageframeUI::GroupCodes(const GameCenter& c, int32_t textId, const TypeSets& types) const
{
    switch (textId) {
    case SectorMoneyFlowLong: return c.sectorMoneyFlowLongSymbols;
    case TaiexLong: return c.taiexLongSymbols;
    case TechLong: return c.techLongSymbols;
    case StrongStocks: return c.strongStockSymbols;
    case TpexVolumeLong: return c.tpexVolumeLongSymbols;
    case VolumeKeltnerLong: return c.volumeKeltnerLongSymbols;
    case RobotLong1:
    case RobotLong2:
    // The subtraction needs the three ids of a side to be consecutive and in the order of
    // kPoolTopics.
    case RobotLong3: return m_pools[size_t(textId - RobotLong1)].codes;
    case SectorMoneyFlowShort: return c.sectorMoneyFlowShortSymbols;
    case TaiexShort: return c.taiexShortSymbols;
    case OnlyType206: return types.onlyA;
    case OnlyType202: return types.onlyB;
    case BothTypes: return types.both;
    case WeakStocks: return c.weakStockSymbols;
    case TpexVolumeShort: return c.tpexVolumeShortSymbols;
    case VolumeKeltnerShort: return c.volumeKeltnerShortSymbols;
    case RobotShort1:
    case RobotShort2:
    case RobotShort3: return m_pools[size_t(kPoolsPerSide + textId - RobotShort1)].codes;
    default: return {};
    }
}

// -- creation and layout

void AIPageframeUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    // Gives null when the control is missing or is no button, which is why later uses check their
    // pointers.
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    for (int32_t i = 0; i < kSides; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "FuncButton%d", int(i));
        m_sideButtons[i] = button(name);
    }
    m_grid = BindControl(*this, "BrokerListPanel");
    m_topLabel = dynamic_cast<VCLabel*>(BindControl(*this, "TopLabel"));
    m_templates[LongSide] = button("LongButton");
    m_templates[ShortSide] = button("ShortButton");
    m_okButton = button("OkButton");
    m_gridBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar3"));

    for (VCButton* side : m_sideButtons)
        if (side)
            side->ClickHandler = [this](VisualComponent* b) { OnSideRelease(b); };
    // These two buttons are never shown themselves: LayoutGrid takes the cell size from one, and
    // OnGridPaint draws the cells with them.
    for (VCButton* cell : m_templates)
        ShowControl(cell, false);
    if (m_grid) {
        m_grid->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnGridPress(x, y); };
        m_grid->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnGridRelease(x, y); };
        m_grid->PaintHandler = [this](VisualComponent* c) { OnGridPaint(c); };
    }
    if (m_okButton)
        m_okButton->ClickHandler = [this](VisualComponent*) { OnOkClick(); };
    if (m_grid && m_gridBar)
        AddScrollRegion(m_grid, m_gridBar);
}

void AIPageframeUI::OnRelease()
{
    m_pools.Release();
    ViewPageframeUI::OnRelease();
}

void AIPageframeUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    // The parts below are stretched or moved to this one bottom edge, each measured from its own
    // top.
    const int32_t bottom = FitBackgroundToFrame();
    if (m_bgBasePanel)
        m_bgBasePanel->Height = std::max(0, bottom - m_bgBasePanel->Top);
    for (const char* name : { "LeftPanel", "LeftLine", "GridBackPanel", "GridLine" })
        if (VisualComponent* part = FindControl(*this, name))
            part->Height = std::max(0, bottom - part->Top);
    // The list ends on the add strip, which keeps the page's bottom.
    EndStockListOnAddStrip(bottom);
    if (m_grid) {
        // The grid needs its new height before LayoutGrid runs, as the scroll range is computed
        // from it.
        m_grid->Height = std::max(0, bottom - m_grid->Top);
        if (m_gridBar)
            m_gridBar->Height = m_grid->Height;
    }
    if (m_okButton)
        MoveControl(m_okButton, m_okButton->Left, bottom - m_okButton->Height);
    SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    ApplyEdition(RunningEdition());
    LayoutGrid();
    if (m_descriptionViewer)
        m_descriptionViewer->UpdateDocument(false, 0);
    AlignLimitPanel(*this);
    FitStockList();
    FitOpenAnalysis();
}

void AIPageframeUI::ApplyEdition(int32_t edition)
{
    ViewPageframeUI::ApplyEdition(edition);
    HideTabsLeftOfAnalysis(m_plusButton);
}

// -- the grid

void AIPageframeUI::BuildItems(int32_t side)
{
    // Ticks are taken from the confirmed selection, so changes without OK are lost when the side
    // is chosen again. The pressed index is reset because it pointed into the old items.
    m_items.clear();
    m_pressed = -1;
    for (int32_t id : GroupIds(side)) {
        RobotGroupItem item;
        item.textId = id;
        item.caption = GetText(id);
        item.ticked = Selection(side).count(id) > 0;
        m_items.push_back(std::move(item));
    }
    LayoutGrid();
}

void AIPageframeUI::LayoutGrid()
{
    VCButton* cell = m_templates[LongSide];
    if (!m_grid || !cell)
        return;
    // The cell is measured from the grid's origin, so the template's offset becomes part of the
    // spacing. A grid at 10 with a template at 14 that is 90 wide gives cells of 94.
    const int32_t w = cell->Left + cell->Width - m_grid->Left;
    const int32_t h = cell->Top + cell->Height - m_grid->Top;
    for (size_t i = 0; i < m_items.size(); ++i) {
        RobotGroupItem& item = m_items[i];
        // Fits two columns: the first cell of a row starts at 0, any other at w. With two columns,
        // item 3 lands at x = w and y = h.
        item.x = i % kColumns ? w : 0;
        item.y = h * int32_t(i / kColumns);
        item.width = w;
        item.height = h;
    }
    if (!m_gridBar)
        return;
    // Rounds up so that a half-filled last row counts: 9 items in 2 columns make 5 rows. At 40 a
    // row in a grid 150 high, the scroll range is 200 - 150 = 50.
    const int32_t rows = int32_t((m_items.size() + kColumns - 1) / kColumns);
    m_gridBar->Min = 0;
    m_gridBar->Max = std::max(0, h * rows - m_grid->Height);
    // Any new layout, a refit of the frame included, scrolls the grid back to the top.
    m_gridBar->Position = 0;
    m_gridBar->PageSize = h;
}

int32_t AIPageframeUI::FindItemAt(int32_t x, int32_t y) const
{
    const int32_t p = m_gridBar ? m_gridBar->Position : 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const RobotGroupItem& item = m_items[i];
        // Both edges are excluded, so a point exactly on the border between two cells hits
        // neither. The scroll position is subtracted from y alone, as the grid scrolls only
        // vertically.
        if (item.x < x && x < item.x + item.width && item.y - p < y && y < item.y - p + item.height)
            return int32_t(i);
    }
    return -1;
}

void AIPageframeUI::OnGridPress(int32_t x, int32_t y) { NoteGridPress(FindItemAt(x, y), m_pressed); }

void AIPageframeUI::OnGridRelease(int32_t x, int32_t y)
{
    const int32_t hit = FindItemAt(x, y);
    // The indexing below relies on IsGridTap turning down a hit of -1.
    if (!IsGridTap(hit, m_pressed))
        return;
    // Only the item changes here. The selection and the list stay as they are until OK, which this
    // makes visible.
    m_items[size_t(hit)].ticked = !m_items[size_t(hit)].ticked;
    ShowControl(m_okButton, true);
}

void AIPageframeUI::OnGridPaint(VisualComponent* panel)
{
    // Painting uses the template of the chosen side, while the cell size comes from the long one
    // for both sides.
    VCButton* cell = m_templates[m_side == ShortSide];
    if (!cell || !panel)
        return;
    const int32_t p = m_gridBar ? m_gridBar->Position : 0;
    // The template takes on each item's caption in turn, so its own is kept here and put back
    // after the loop.
    const std::string caption = cell->Caption;
    for (const RobotGroupItem& item : m_items) {
        const int32_t d = item.y - p;
        // Skips cells wholly outside the panel. Scrolled by 50 with cells 40 high, the first row
        // ends at -10 and is skipped, while the second runs from -10 to 30 and is drawn.
        if (d >= panel->Height || d + item.height <= 0)
            continue;
        cell->Down = item.ticked;
        cell->Caption = item.caption;
        DrawTemplateAt(cell, item.x, d);
    }
    cell->Caption = caption;
}

// -- sides, OK and the list

void AIPageframeUI::OnSideRelease(VisualComponent* button)
{
    const int32_t side = PressRadioButton(m_sideButtons, kSides, button);
    if (side < 0)
        return;
    m_side = side;
    // Both timers stop, so only the chosen side, set again below, starts a new chain. A reply the
    // other side still waits for keeps its m_awaiting entry and moves that chain on.
    m_countdown[LongSide] = 0;
    m_countdown[ShortSide] = 0;
    // A new choice: its first failure is told again.
    m_sideAsk[LongSide].Stop();
    m_sideAsk[ShortSide].Stop();
    BuildItems(side);
    // The chain starts again on the next frame; what this side's chain
    // still waited for is nobody's reply now, so it never runs beside it.
    m_countdown[side] = RequestChain::kSoon;
    m_awaiting[side] = 0;
    // Only the chosen side's pools drop their subscription; SubscribePools goes over all pools
    // again on the next visible frame.
    for (int32_t i = 0; i < kPoolsPerSide; ++i)
        m_pools[size_t(side * kPoolsPerSide + i)].subscription.clear();
    ShowControl(m_okButton, false);
}

void AIPageframeUI::OnOkClick()
{
    ShowControl(m_okButton, false);
    std::set<int32_t>& selection = m_selection[m_side == ShortSide];
    // The selection is replaced as a whole, so with no item ticked the list becomes empty.
    selection.clear();
    for (const RobotGroupItem& item : m_items)
        if (item.ticked)
            selection.insert(item.textId);
    BuildList(m_side);
}

void AIPageframeUI::BuildList(int32_t side)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    list->Clear();
    GameCenter* center = CurrentCenter();
    if (!center) {
        // The filter buttons are shown on this way out too, with the list left empty.
        list->ShowFiveFilterButtons();
        return;
    }
    TypeSets types;
    // Split once before the loop, since three short groups share the result.
    if (side == ShortSide)
        types = SplitTypes(center->cowbearType206Symbols, center->cowbearType202Symbols);
    // A code that belongs to two ticked groups is handed over twice, each time with the group's id
    // as its tag.
    for (int32_t id : GroupIds(side))
        if (Selection(side).count(id))
            list->AddTaggedStocks(side, id, GroupCodes(*center, id, types));
    list->ShowFiveFilterButtons();
}

// -- chains, frames and messages

void AIPageframeUI::RunChain(int32_t side, int32_t afterReply)
{
    int32_t& awaiting = m_awaiting[side == ShortSide];
    // Cleared first, so that each early return below leaves the side waiting for nothing.
    awaiting = 0;
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    const std::string tag = ClassName();
    // An afterReply of 0 starts the chain. This first request stands outside the tables, whose
    // first row already holds its reply.
    if (afterReply == 0) {
        const bool sent = side == ShortSide ? center->RequestSectorMoneyFlowShort(tag, true)
                                            : center->RequestSectorMoneyFlowLong(tag, true);
        if (sent)
            awaiting = side == ShortSide ? GameCenter::kSectorMoneyFlowShortMessage
                                         : GameCenter::kSectorMoneyFlowLongMessage;
        return;
    }
    size_t index = 0;
    const robot_page::ChainStep* step = side == ShortSide ? robot_page::FindStep(robot_page::kShortChain, afterReply, index)
                                                          : robot_page::FindStep(robot_page::kLongChain, afterReply, index);
    if (!step || !step->next)
        return;
    if (!step->next(*center, tag))
        return;
    // For example, after the TAIEX long reply the index is 1, AskTechLong is sent and the reply of
    // row 2, kTechLongMessage, is awaited. The row exists because the last one has no next and has
    // returned above.
    awaiting = side == ShortSide ? robot_page::kShortChain[index + 1].reply : robot_page::kLongChain[index + 1].reply;
}

int32_t AIPageframeUI::ChainOf(int32_t message) const
{
    // A value of 0 stands for waiting for nothing, so it is ruled out before the comparison;
    // otherwise a message with id 0 would match an idle side.
    for (int32_t side = 0; side < kSides; ++side)
        if (m_awaiting[side] != 0 && m_awaiting[side] == message)
            return side;
    return -1;
}

void AIPageframeUI::StartChainIfDue(int32_t side, float seconds)
{
    float& countdown = m_countdown[side];
    // A countdown of 0 or less means switched off, not due. The chain starts only in the frame
    // where a positive value runs out.
    if (countdown <= 0)
        return;
    countdown -= seconds;
    if (countdown > 0)
        return;
    // Through the side's request chain, which runs a failed chain again.
    m_sideAsk[side].Arm(0);
    m_sideAsk[side].Update(RequestChain::kSoon);
    // The timer is wound up again only on a trading day within the given hours. Otherwise it stays
    // off until a side is chosen, the page is shown or the daily reset comes.
    GameCenter* main = MainCenter();
    if (main && main->isTradingDay && IsNowAtOrAfter(kFirstHour, kFirstMinute) &&
        IsNowAtOrBefore(kLastHour, kLastMinute))
        countdown = kChainSeconds;
}

void AIPageframeUI::SubscribePools()
{
    // When Subscribe reports true, the last body held for the pool is read at once, so its codes
    // need not wait for the next message.
    for (size_t i = 0; i < m_pools.Count(); ++i)
        if (m_pools.Subscribe(i))
            m_pools[i].ReadCodes(m_pools.LastBody(i));
}

void AIPageframeUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    // Countdowns stand still while the page is hidden, and no pool is subscribed.
    if (!IsVisible())
        return;
    StartChainIfDue(LongSide, seconds);
    StartChainIfDue(ShortSide, seconds);
    m_sideAsk[LongSide].Update(seconds);
    m_sideAsk[ShortSide].Update(seconds);
    SubscribePools();
}

void AIPageframeUI::OnMessage(UIMessage& message, bool& handled)
{
    // A hidden page misses the daily reset as well. OnShow makes up for it by resetting the pool
    // ids and starting the chosen side's chain.
    if (!IsVisible())
        return;
    const int32_t side = ChainOf(message.id);
    if (side >= 0) {
        // Only the reply the side's chain waits for moves it on; one that
        // another screen asked for is left to that screen.
        handled = true;
        const int32_t result = int32_t(message.p1);
        // Cleared before the reply is handled, so a second message with the same id is not taken
        // for this chain's. RunChain sets it again if the chain goes on.
        m_awaiting[side] = 0;
        RequestChain& ask = m_sideAsk[side];
        if (result == kUnauthorized) {
            // The next request renews the token; the chain runs again after
            // a while.
            if (GameCenter* center = CurrentCenter())
                center->InvalidateDataToken();
            ask.RefusedAskAgain(0);
        } else if (result != 0) {
            if (ask.Failed(0, result))
                ShowErrorCode(result);
        } else if (message.id == GameCenter::kVolumeKeltnerLongMessage ||
                   message.id == GameCenter::kVolumeKeltnerShortMessage) {
            // Only the chain's last reply completes step 0, which stands for the whole chain. The
            // list is left alone if the user has changed sides meanwhile.
            ask.ReplyTo(0, 0);
            if (m_side == side)
                BuildList(side);
        } else {
            // A reply in the middle of the chain only triggers the next request; the list is not
            // rebuilt yet.
            RunChain(side, message.id);
        }
        return;
    }
    switch (message.id) {
    case FeedMessage::kPartnerMessage: {
        // New pool codes are stored but do not rebuild the list, so they appear with the next
        // BuildList. handled stays as it was and the base page may get the message too.
        const int32_t pool = m_pools.Find(message.p1);
        if (pool >= 0)
            m_pools[size_t(pool)].ReadCodes(m_pools.LastBody(size_t(pool)));
        break;
    }
    case UIMessageId::DailyReset:
        // Both sides stop and only the shown one starts again, after kResetSoon.
        m_countdown[LongSide] = 0;
        m_countdown[ShortSide] = 0;
        m_countdown[m_side == ShortSide] = kResetSoon;
        m_pools.ResetIds();
        break;
    case FeedMessage::kPartnerError: m_pools.ResetIds(); break;
    default: break;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

void AIPageframeUI::OnShow(bool visible)
{
    ViewPageframeUI::OnShow(visible);
    if (!visible) {
        m_pools.Release();
        // With nothing awaited, a reply that arrives after the page is shown again is not taken
        // for the old chain's.
        m_awaiting[LongSide] = 0;
        m_awaiting[ShortSide] = 0;
        m_sideAsk[LongSide].Stop();
        m_sideAsk[ShortSide].Stop();
        return;
    }
    list_page::ShowTitleBar(kTitleButtons);
    // Must come before the side is chosen: BuildItems lays out the grid and needs its fitted
    // height.
    FitToFrame();
    ShowControl(m_addButton, true);
    m_countdown[LongSide] = 0;
    m_countdown[ShortSide] = 0;
    m_pools.ResetIds();
    // Goes the same way as a press by the user, which fills the grid and sets the countdown for
    // the side last shown.
    OnSideRelease(m_sideButtons[m_side]);
    // A layout without the side's button still starts its chain.
    if (!m_sideButtons[m_side]) {
        BuildItems(m_side);
        m_countdown[m_side] = RequestChain::kSoon;
    }
    ShowControl(m_okButton, false);
}
