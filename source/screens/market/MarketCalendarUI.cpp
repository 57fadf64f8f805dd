// The market calendar page: date and type strips over the page's stock list.
#include "screens/market/MarketCalendarUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/tables/StockPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/PrintfText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/market/MarketPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// The text is split at commas, and a name's place in it is the type index that a record's kind is
// matched against. Reordering the names in the text table therefore moves events to other types.
constexpr int32_t kCalendarTypesText = 174;
constexpr int32_t kCalendarDateText = 106;
// Base of seven consecutive texts: CalendarTitle adds a weekday from 0 to 6, so 231 to 237 must
// stay together, Sunday first.
constexpr int32_t kCalendarSundayText = 231;
constexpr int32_t kCalendarTokenRejected = 401;
constexpr const char* kCalendarNoText = "null";
// The page shows the first two of the page frame's analysis tabs.
constexpr int32_t kCalendarShownTabs = 2;

// An empty piece between two commas still takes an index, so the names after it keep theirs. With
// no names at all, BuildCalendarGroups leaves out every event.
std::vector<std::string> CalendarTypeNames()
{
    std::vector<std::string> names;
    std::stringstream pieces(GetText(kCalendarTypesText));
    for (std::string piece; std::getline(pieces, piece, ',');)
        names.push_back(piece);
    return names;
}

// Today in Taiwan in the form of the group keys, so that TodayGroupIndex can compare it both as
// text and as a number. The zero padding matters: tm_mon 0 and tm_mday 5 must end the key in
// "0105".
std::string CalendarToday()
{
    tm now {};
    GetTaiwanNow(now);
    return PrintfText("%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
}

std::string CalendarTitle(const std::string& key)
{
    int year = 0, month = 0, day = 0;
    // A key that does not give three numbers becomes its own caption.
    if (std::sscanf(key.c_str(), "%04d%02d%02d", &year, &month, &day) != 3)
        return key;
    // The first of the month plus the days since, modulo 7: if the month begins on weekday 3, the
    // 15th gives (3 + 14) % 7 = 3. Adding 7 before the second modulo keeps the text index from
    // going below the Sunday text if the first remainder is negative.
    const int weekday = ((WeekdayOfFirstOfMonth(year, month) + day - 1) % 7 + 7) % 7;
    return GetText(kCalendarDateText, month, day) + GetText(kCalendarSundayText + weekday);
}

// A code that is missing from the stock table is refused just like one whose IsListed is neither 1
// nor 2, since the failed lookup gives a null row.
bool CalendarListed(const std::string& code)
{
    const auto* row = dynamic_cast<const StockPreset*>(StockPreset::Table().FindByKey(code));
    return row && (row->IsListed == 1 || row->IsListed == 2);
}

// A date key "YYYYMMDD" with a month and a day a calendar has; an event of
// any other key (a number a broken server sent) is left out, not drawn as a
// tab of its own.
bool IsEventDate(const std::string& key)
{
    // The length and digit tests come first because the arithmetic below reads fixed positions and
    // takes each character for a digit.
    if (key.size() != 8 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int month = (key[4] - '0') * 10 + (key[5] - '0');
    const int day = (key[6] - '0') * 10 + (key[7] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

} // namespace

namespace market {

std::vector<CalendarGroup> BuildCalendarGroups(const std::vector<CalendarEvent>& events,
                                               const std::vector<std::string>& typeNames,
                                               const std::function<bool(const std::string& code)>& listed,
                                               const std::function<std::string(const std::string& key)>& title)
{
    std::vector<CalendarGroup> groups;
    for (const CalendarEvent& event : events) {
        // The range test on the type guards the index into cells below, which has exactly one list
        // per type name. The negative case is tested before the cast to an unsigned size.
        if (event.type < 0 || size_t(event.type) >= typeNames.size() || event.text == kCalendarNoText ||
            !IsEventDate(event.date) || !listed(event.code))
            continue;
        // A linear search keeps the groups in order of first appearance. The pointer is looked up
        // anew for each event, because emplace_back may move the groups and leave an older pointer
        // dangling.
        CalendarGroup* group = nullptr;
        for (CalendarGroup& held : groups)
            if (held.key == event.date)
                group = &held;
        if (!group) {
            groups.emplace_back();
            group = &groups.back();
            group->key = event.date;
            group->title = title(event.date);
            group->typeNames = typeNames;
            // Types without events get an empty list too, so a cell index is also a type index.
            group->cells.resize(typeNames.size());
        }
        group->cells[size_t(event.type)].push_back(CalendarCell { event.code, event.text });
    }
    return groups;
}

// With groups for the 3rd, 5th and 9th of a month and today the 6th, there is no exact match; the
// 9th is the first later one, so the 5th at index 1 is returned. If today is the 10th the result
// is -1. The fallback takes the groups in the order given and does not sort them.
int32_t TodayGroupIndex(const std::vector<CalendarGroup>& groups, const std::string& today)
{
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].key == today)
            return int32_t(i);
    const long long day = std::atoll(today.c_str());
    // Starting at the second group keeps the returned i - 1 from falling to -1. If today lies
    // before all the groups, the first one is chosen, provided there are at least two.
    for (size_t i = 1; i < groups.size(); ++i)
        if (std::atoll(groups[i].key.c_str()) >= day)
            return int32_t(i) - 1;
    return -1;
}

} // namespace market

MarketCalendarUI::MarketCalendarUI() : MarketListPage("MarketCalendarUI")
{
    // The chain has a single step, number 0, which is the index OnMessage passes to Refused,
    // Waiting, Failed and ReplyTo. The step ends at once when there is no center or the center
    // does not take the request.
    m_calendarAsk.SetSteps({ { GameCenter::kMarketCalendarMessage,
                               [this] {
                                   GameCenter* center = CurrentCenter();
                                   return center && center->RequestMarketCalendar(std::string(), true, ClassName())
                                              ? RequestChain::Outcome::Asked
                                              : RequestChain::Outcome::Ended;
                               },
                               RequestChain::kNone } });
    m_calendarAsk.RetryFailures();
}

MarketCalendarUI::~MarketCalendarUI() = default;

void MarketCalendarUI::OnCreate(UICreateContext& context)
{
    ViewPageframeUI::OnCreate(context);
    m_groupPanel = BindControl(*this, "GroupPanel");
    m_typePanel = BindControl(*this, "TypePanel");
    // The strips hold plain pointers to the layout's controls. Any of them may be null when the
    // layout lacks the control or has another kind under that name, so the code below tests them
    // before use.
    m_dates.panel = m_groupPanel;
    m_types.panel = m_typePanel;
    m_dates.button = dynamic_cast<VCButton*>(BindControl(*this, "GroupButton"));
    m_types.button = dynamic_cast<VCButton*>(BindControl(*this, "TitleButton"));
    m_dates.bar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar3"));
    m_types.bar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar4"));
    VisualComponent* eps = BindControl(*this, "EpsLabel");
    // The two buttons are hidden because they serve only as templates that PaintStrip draws once
    // per tab. The hidden bars still carry each strip's range and scroll position.
    for (VisualComponent* hidden : std::initializer_list<VisualComponent*> {
             m_dates.button, m_types.button, eps, m_dates.bar, m_types.bar })
        ShowControl(hidden, false);
    if (m_groupPanel) {
        m_groupPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnPressGroups(x, y); };
        m_groupPanel->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnDragGroups(x, y); };
        m_groupPanel->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnReleaseGroups(x, y); };
        m_groupPanel->PaintHandler = [this](VisualComponent* c) { OnPaintGroups(c); };
    }
    if (m_typePanel) {
        m_typePanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnPressTypes(x, y); };
        m_typePanel->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnDragTypes(x, y); };
        m_typePanel->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) { OnReleaseTypes(x, y); };
        m_typePanel->PaintHandler = [this](VisualComponent* c) { OnPaintTypes(c); };
    }
}

// The controller is made on first use, which is why Update must test for it before advancing it.
UI_ScrollCtrl* MarketCalendarUI::ScrollOf(Strip& strip)
{
    if (!strip.scroll)
        strip.scroll = MakeScrollCtrl();
    return strip.scroll.get();
}

UI_ScrollCtrl* MarketCalendarUI::GetGroupScrollCtrl() { return ScrollOf(m_dates); }
UI_ScrollCtrl* MarketCalendarUI::GetTypeScrollCtrl() { return ScrollOf(m_types); }

void MarketCalendarUI::Update(float seconds)
{
    ViewPageframeUI::Update(seconds);
    for (Strip* strip : { &m_dates, &m_types })
        if (strip->scroll)
            strip->scroll->Update(seconds);
    m_calendarAsk.Update(seconds);
    if (!m_needsRebuild)
        return;
    GameCenter* center = CurrentCenter();
    // Without a center this stays true, so the request chain is started and its step decides the
    // outcome.
    bool empty = true;
    if (center) {
        // The lock covers only the count and is released before BuildGroups, which takes the same
        // mutex itself.
        RefMutexLock lock(center->calendarByDate.mutex());
        empty = center->calendarByDate.Count() == 0;
    }
    if (empty) {
        m_calendarAsk.Start();
    } else {
        BuildGroups();
    }
    // Cleared in both cases: when the calendar had to be asked for, the reply calls BuildGroups
    // directly from OnMessage.
    m_needsRebuild = false;
}

void MarketCalendarUI::OnMessage(UIMessage& message, bool& handled)
{
    // Messages that arrive while the page is hidden are passed over; showing it again sets
    // m_needsRebuild, and Update then reads whatever the center holds.
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    if (message.id == GameCenter::kMarketCalendarMessage) {
        if (result == kCalendarTokenRejected) {
            if (GameCenter* center = CurrentCenter())
                center->InvalidateDataToken();
            // The next kDataTokenMessage with result 0 ends this wait and sets m_needsRebuild, so
            // that Update asks again if the calendar is still empty.
            m_awaitingToken = true;
            m_calendarAsk.Refused(0);
        } else if (result != 0) {
            // Waiting is tested first, so a failure that answers no open request of this page
            // neither counts against the chain nor shows an error.
            if (m_calendarAsk.Waiting(0) && m_calendarAsk.Failed(0, result))
                ShowErrorCode(result);
        } else {
            m_calendarAsk.ReplyTo(0, 0);
            BuildGroups();
        }
        handled = true;
    } else if (message.id == GameCenter::kDataTokenMessage && result == 0 && m_awaitingToken) {
        // The message is not marked handled, so the base page receives the new token as well.
        m_awaitingToken = false;
        m_needsRebuild = true;
    }
    if (!handled)
        ViewPageframeUI::OnMessage(message, handled);
}

// Rebuilds the date strip from the center's records, then selects and scrolls to today's group. It
// runs from Update when records are already held and from OnMessage when a reply brings them.
void MarketCalendarUI::BuildGroups()
{
    // The records are copied under the lock, so the stock lookups, captions and layout below run
    // without holding it.
    std::vector<market::CalendarEvent> events;
    if (GameCenter* center = CurrentCenter()) {
        RefMutexLock lock(center->calendarByDate.mutex());
        for (size_t i = 0; i < center->calendarByDate.Count(); ++i)
            if (RefPtr<GameCenter::CalendarData> row = center->calendarByDate.At(i))
                events.push_back(market::CalendarEvent { row->text1, row->text2, row->text3, row->kind });
    }
    m_dateGroups = market::BuildCalendarGroups(events, CalendarTypeNames(), CalendarListed, CalendarTitle);
    // The layout must come before the selection, since WholeTabPosition needs the group's left and
    // width and the bar's new Max.
    LayoutGroups();
    if (UI_ScrollCtrl* scroll = GetGroupScrollCtrl())
        scroll->SetTarget(m_dates.bar);
    const int32_t today = market::TodayGroupIndex(m_dateGroups, CalendarToday());
    // With no group for today, no date tab is marked, and the type strip and stock list stay as
    // they were.
    if (today < 0)
        return;
    market::CalendarGroup& group = m_dateGroups[size_t(today)];
    group.selected = true;
    if (m_dates.bar)
        m_dates.bar->Position = WholeTabPosition(group, m_dates.bar->Max, m_dates.panel ? m_dates.panel->Width : 0);
    SelectGroup(group);
}

int32_t MarketCalendarUI::WholeTabPosition(const market::CalendarGroup& group, int32_t max, int32_t panelWidth)
{
    // The chosen date leads the strip as far as the strip reaches. Scrolled
    // past its end the strip would spring back and begin with a cut tab, so
    // the position stays on a whole tab, unless the chosen tab is the one
    // that would then be cut at the other end.
    if (group.width <= 0 || max <= 0)
        return std::max(0, std::min(group.left, max));
    // With tabs 100 wide, a panel of 350 and ten tabs, max is 650 and reach is 600. A tab at 300
    // gets position 300. A tab at 800 ends at 900, within 600 + 350, so the strip stops at 600.
    // The last tab, at 900, ends at 1000 and would be cut, so the strip goes to 650.
    const int32_t reach = max / group.width * group.width;
    if (group.left <= reach)
        return std::max(0, group.left);
    return group.left + group.width <= reach + panelWidth ? reach : max;
}

void MarketCalendarUI::LayoutStrip(Strip& strip, int32_t total)
{
    if (!strip.bar)
        return;
    // The range is what sticks out of the panel: tabs of 1000 in a panel of 350 give 650. When all
    // the tabs fit it is 0, and the test below then brings the position back to the start.
    strip.bar->Max = std::max(0, total - (strip.panel ? strip.panel->Width : 0));
    strip.bar->Min = 0;
    if (strip.bar->Position > strip.bar->Max)
        strip.bar->Position = strip.bar->Max;
    strip.bar->AutoDragSize = false;
}

// All tabs are as wide as the template button, so this must run again whenever the button or panel
// is resized, as FitToFrame does.
void MarketCalendarUI::LayoutGroups()
{
    const int32_t width = m_dates.button ? m_dates.button->Width : 0;
    int32_t left = 0;
    for (market::CalendarGroup& group : m_dateGroups) {
        group.left = left;
        group.width = width;
        left += width;
    }
    LayoutStrip(m_dates, left);
}

// Keeps m_typeLefts parallel to m_groups, one offset per type tab; TypeAt and OnPaintTypes index
// it by tab.
void MarketCalendarUI::LayoutTypes()
{
    const int32_t width = m_types.button ? m_types.button->Width : 0;
    m_typeLefts.clear();
    int32_t left = 0;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        m_typeLefts.push_back(left);
        left += width;
    }
    LayoutStrip(m_types, left);
}

// Replaces the type tabs with those of the given date and opens the first one. It does not touch
// m_dateGroups, so a reference into that vector stays valid, and marking the date as selected is
// left to the caller.
void MarketCalendarUI::SelectGroup(market::CalendarGroup& group)
{
    ClearGroups();
    m_selectedGroup = nullptr;
    for (size_t t = 0; t < group.cells.size(); ++t) {
        // Types without events get no tab, so a tab index is not a type index: with events only
        // for types 0 and 2, the tabs 0 and 1 stand for them.
        if (group.cells[t].empty())
            continue;
        std::unique_ptr<PageframeGroup> type = PageframeGroup::PageframeGroupEmpty();
        type->name = t < group.typeNames.size() ? group.typeNames[t] : std::string();
        for (const market::CalendarCell& cell : group.cells[t])
            type->codes.push_back(cell.code);
        m_groups.push_back(std::move(type));
    }
    LayoutTypes();
    if (m_types.bar)
        m_types.bar->Position = 0;
    if (UI_ScrollCtrl* scroll = GetTypeScrollCtrl())
        scroll->SetTarget(m_types.bar);
    if (!m_groups.empty()) {
        m_groups.front()->selected = true;
        SelectType(*m_groups.front());
    }
}

// Only fills the stock list; the caller sets the type's selected flag, which the painter reads.
void MarketCalendarUI::SelectType(PageframeGroup& type)
{
    ViewStockUI* list = GetStockList();
    if (!list)
        return;
    list->ClearRowMarks();
    list->SetStocks(type.codes);
}

// Takes screen coordinates and turns each tab's offset into them. With the panel at 20, position
// 100 and tabs 80 wide, the second tab spans 0 to 80, so x = 50 returns 1. Edges are excluded, so
// a point exactly between two tabs hits neither.
int32_t MarketCalendarUI::ItemAt(const Strip& strip, int32_t x, int32_t y, int32_t count,
                                 const std::function<int32_t(int32_t)>& leftOf, int32_t width)
{
    const VisualComponent* panel = strip.panel;
    if (!panel || !(panel->Top < y && y < panel->Top + panel->Height))
        return -1;
    const int32_t position = strip.bar ? strip.bar->Position : 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t left = panel->Left + leftOf(i) - position;
        if (left < x && x < left + width)
            return i;
    }
    return -1;
}

int32_t MarketCalendarUI::GroupAt(int32_t x, int32_t y) const
{
    const int32_t width = m_dates.button ? m_dates.button->Width : 0;
    return ItemAt(m_dates, x, y, int32_t(m_dateGroups.size()),
                  [this](int32_t i) { return m_dateGroups[size_t(i)].left; }, width);
}

int32_t MarketCalendarUI::TypeAt(int32_t x, int32_t y) const
{
    const int32_t width = m_types.button ? m_types.button->Width : 0;
    return ItemAt(m_types, x, y, int32_t(m_typeLefts.size()),
                  [this](int32_t i) { return m_typeLefts[size_t(i)]; }, width);
}

int32_t MarketCalendarUI::TappedItem(Strip& strip, int32_t x, int32_t y, bool types)
{
    UI_ScrollCtrl* scroll = ScrollOf(strip);
    // The controller gets every release, including one that turns out to be no tap, so that each
    // OnPress is paired with an OnRelease.
    scroll->OnRelease(x, y);
    const int32_t pressed = strip.pressed;
    // Reset before any return, so a release without a new press cannot select the earlier item
    // again.
    strip.pressed = -1;
    if (scroll->Travelled > kTapThreshold)
        return -1;
    const int32_t under = ItemUnder(strip, x, y, types);
    // Comparing with the pressed item also covers a strip that moved between press and release and
    // brought another tab under the point.
    return under >= 0 && under == pressed ? under : -1;
}

int32_t MarketCalendarUI::ItemUnder(const Strip& strip, int32_t x, int32_t y, bool types) const
{
    if (!strip.panel)
        return -1;
    // The handlers deliver panel coordinates, while GroupAt and TypeAt expect screen coordinates,
    // so the panel's origin is added here.
    const int32_t sx = strip.panel->Left + x, sy = strip.panel->Top + y;
    return types ? TypeAt(sx, sy) : GroupAt(sx, sy);
}

void MarketCalendarUI::PressStrip(Strip& strip, int32_t x, int32_t y, bool types)
{
    ScrollOf(strip)->OnPress(x, y);
    strip.pressed = ItemUnder(strip, x, y, types);
}

void MarketCalendarUI::OnPressGroups(int32_t x, int32_t y) { PressStrip(m_dates, x, y, false); }

void MarketCalendarUI::OnDragGroups(int32_t x, int32_t y) { ScrollOf(m_dates)->OnDrag(x, y); }

void MarketCalendarUI::OnReleaseGroups(int32_t x, int32_t y)
{
    const int32_t tapped = TappedItem(m_dates, x, y, false);
    if (tapped < 0)
        return;
    // All marks are cleared first so that exactly one date stays selected.
    for (market::CalendarGroup& group : m_dateGroups)
        group.selected = false;
    m_dateGroups[size_t(tapped)].selected = true;
    SelectGroup(m_dateGroups[size_t(tapped)]);
}

void MarketCalendarUI::OnPressTypes(int32_t x, int32_t y) { PressStrip(m_types, x, y, true); }

void MarketCalendarUI::OnDragTypes(int32_t x, int32_t y) { ScrollOf(m_types)->OnDrag(x, y); }

void MarketCalendarUI::OnReleaseTypes(int32_t x, int32_t y)
{
    const int32_t tapped = TappedItem(m_types, x, y, true);
    // The tab index comes from m_typeLefts, so it is checked against m_groups before use there.
    if (tapped < 0 || size_t(tapped) >= m_groups.size())
        return;
    for (auto& type : m_groups)
        type->selected = false;
    m_groups[size_t(tapped)]->selected = true;
    SelectType(*m_groups[size_t(tapped)]);
}

void MarketCalendarUI::PaintStrip(Strip& strip, int32_t count, const std::function<void(int32_t, VCButton&)>& dress,
                                  const std::function<int32_t(int32_t)>& leftOf)
{
    if (!strip.panel || !strip.button)
        return;
    const int32_t position = strip.bar ? strip.bar->Position : 0;
    VCButton& button = *strip.button;
    // Only the tabs inside the strip are drawn, with the one template.
    for (int32_t i = 0; i < count; ++i) {
        // Relative to the panel, as DrawAt is called while the panel paints. In a panel of 350, a
        // tab of 100 at x = -40 is drawn partly, while one at -100 or 350 is skipped.
        const int32_t x = leftOf(i) - position;
        if (!(x < strip.panel->Width && x + button.Width > 0))
            continue;
        // The template is shared, so dress must set the caption and the down state for every tab;
        // anything it left unset would carry over from the tab drawn before.
        dress(i, button);
        button.DrawAt(x, 0);
    }
}

void MarketCalendarUI::OnPaintGroups(VisualComponent*)
{
    PaintStrip(
        m_dates, int32_t(m_dateGroups.size()),
        [this](int32_t i, VCButton& b) {
            b.Down = m_dateGroups[size_t(i)].selected;
            b.Caption = m_dateGroups[size_t(i)].title;
        },
        [this](int32_t i) { return m_dateGroups[size_t(i)].left; });
}

void MarketCalendarUI::OnPaintTypes(VisualComponent*)
{
    // The smaller of the two sizes is used because the painter indexes both vectors with the same
    // i.
    PaintStrip(
        m_types, int32_t(std::min(m_typeLefts.size(), m_groups.size())),
        [this](int32_t i, VCButton& b) {
            b.Down = m_groups[size_t(i)]->selected;
            b.Caption = m_groups[size_t(i)]->name;
        },
        [this](int32_t i) { return m_typeLefts[size_t(i)]; });
}

void MarketCalendarUI::FitToFrame()
{
    if (!m_bgPanel)
        return;
    // Stretching comes first, because both layouts read the widths of the panels and template
    // buttons. LayoutStrip then also pulls back a position that a wider panel has put out of
    // range.
    StretchToFrame();
    LayoutGroups();
    LayoutTypes();
    for (int32_t i = 0; i < kTabButtons; ++i)
        ShowControl(m_pageButtons[i], i < kCalendarShownTabs);
    FitStockList();
    FitOpenAnalysis();
}

void MarketCalendarUI::RestoreSelection()
{
    ViewPageframeUI::RestoreSelection();
    // Only marks the work: the next Update rebuilds the groups or asks for the calendar, which
    // selects today's date again.
    m_needsRebuild = true;
}

void MarketCalendarUI::OnShow(bool visible)
{
    if (!ShowListPage(visible))
        return;
    m_needsRebuild = true;
}
