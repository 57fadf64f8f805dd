// A stock page's calendar: the time line of corporate events, the next-event
// line and the stock's news list.
#include "screens/information/AnalyseCalendarUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/records/EtfCalendarRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/TemplateDrawing.h"
#include "graphics/controls/VCBitPanel.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLGrammar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/information/InformationLinks.h"
#include "screens/information/NewsUI.h"
#include "screens/pageframe/ChipsReplyCheck.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/DetachedWindowFit.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace calendar_ui {

// Must be above zero, because Update takes a timer of 0 to mean that no reset is pending.
constexpr float kResetDelay = 0.001f;
// Symbol returns a reference, so its fallback has to outlive the call.
const std::string kNoSymbol;
const VCColor kCellRule { 0.3f, 0.3f, 0.3f, 1 };
constexpr size_t kYearDigits = 4;
constexpr size_t kDateDigits = 8;

} // namespace calendar_ui

// BuildCalendarItems loops over this array by reference, which before C++17 needs a definition
// outside the class.
constexpr int32_t AnalyseCalendarUI::kLatestKeywords[3];

AnalyseCalendarUI::AnalyseCalendarUI(ViewPageframeUI* owner) : CustomUI("AnalyseCalendarUI"), m_owner(owner) { }

AnalyseCalendarUI::~AnalyseCalendarUI()
{
    if (m_latestLabel)
        m_latestLabel->SetDocument(m_latestLabel->OwnDocument(), true);
}

GameCenter* AnalyseCalendarUI::Center() const { return screen_kit::WindowCenter(); }

const std::string& AnalyseCalendarUI::Symbol() const
{
    return m_owner ? m_owner->CurrentCode() : calendar_ui::kNoSymbol;
}

// Binds the layout's controls by name. A control of another type than expected ends up as a null
// pointer from dynamic_cast, which is why the other methods test each pointer before using it.
void AnalyseCalendarUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    m_bgPanel = BindControl(*this, "BgPanel");
    m_newsBasePanel = BindControl(*this, "NewsBasePanel");
    m_calendarBasePanel = BindControl(*this, "CalendarBasePanel");
    m_itemListPanel = BindControl(*this, "ItemListPanel");
    m_dotPanel = BindControl(*this, "DotPanel");
    m_linePanel = BindControl(*this, "LinePanel");
    m_latestLabel = dynamic_cast<VCHTMLViewer*>(BindControl(*this, "LatestLabel"));
    m_timeLabel = dynamic_cast<VCLabel*>(BindControl(*this, "TimeLabel"));
    m_eventLabel = dynamic_cast<VCLabel*>(BindControl(*this, "EventLabel"));
    m_noneLabel = dynamic_cast<VCLabel*>(BindControl(*this, "NoneLabel"));
    for (int32_t k = 0; k < kColourLabels; ++k)
        m_colourLabels[k] = dynamic_cast<VCLabel*>(BindControl(*this, "DownLabel" + std::to_string(k)));
    m_newsList = dynamic_cast<VCListBox*>(BindControl(*this, "NewsListBox"));
    m_scrollBar = dynamic_cast<VCScrollBar*>(BindControl(*this, "ScrollBar"));
    // The dot, line, time and event controls are templates that PaintItemList draws once per row,
    // so they stay hidden themselves. The none label stays hidden until BuildCalendarItems finds
    // no rows.
    for (VisualComponent* c : { m_dotPanel, m_linePanel, static_cast<VisualComponent*>(m_timeLabel),
                                static_cast<VisualComponent*>(m_eventLabel),
                                static_cast<VisualComponent*>(m_noneLabel) })
        ShowControl(c, false);
    // These labels only lend their text colours to PaintItemList: 0 for past events, 1 for the
    // text and 2 for the dot and line of the others.
    for (VCLabel* c : m_colourLabels)
        ShowControl(c, false);
    if (m_bgPanel)
        if (VCObject* entry = Controls().FindByName("BgPanel"))
            context.anchor = entry;
    if (m_itemListPanel) {
        // This handler and the news list's handlers capture this, so they must not be called after
        // the page is destroyed.
        m_itemListPanel->PaintHandler = [this](VisualComponent* panel) { PaintItemList(panel); };
        if (m_scrollBar)
            AddScrollRegion(m_itemListPanel, m_scrollBar);
    }
    if (m_newsList) {
        m_newsList->DrawItemHandler = [this](VisualComponent* list, const VCHandlerArgs& args) {
            PaintNewsCell(list, args);
        };
        m_newsList->MouseUpHandler = [this](VisualComponent* list, int32_t button, int32_t x, int32_t y) {
            OnNewsListMouseUp(list, button, x, y);
        };
        AddScrollRegion(m_newsList, m_newsList->VScrollBar);
    }
}

void AnalyseCalendarUI::ClearLatest()
{
    if (!m_latestLabel)
        return;
    m_latestLabel->Document.clear();
    m_latestLabel->UpdateDocument(false, 0);
}

// Returns the page to its unloaded state. It requests nothing itself; clearing m_loaded makes the
// next Update do the loading.
void AnalyseCalendarUI::StartOver()
{
    ClearItems();
    ClearLatest();
    m_loaded = false;
}

// Showing the page forces a fresh load on the next Update and cancels a pending reset, which that
// load makes needless. Unlike StartOver it does not call ClearItems, so the event rows remain
// until BuildCalendarItems replaces them.
void AnalyseCalendarUI::OnShow(bool visible)
{
    CustomUI::OnShow(visible);
    if (!visible)
        return;
    ClearLatest();
    m_loaded = false;
    m_resetTimer = 0;
}

// Runs a pending reset first, otherwise loads once per cleared m_loaded flag. Data the center
// already holds is shown at once, and missing data is requested, with the reply arriving through
// OnMessage. Calendar and news are decided separately, so one can be shown while the other is
// requested.
void AnalyseCalendarUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    // With a delay of 0.001 and a step of 0.016 seconds the timer drops to -0.015, so the first
    // Update after the message does the reset.
    if (m_resetTimer > 0) {
        m_resetTimer -= seconds;
        if (m_resetTimer <= 0) {
            m_resetTimer = 0;
            StartOver();
        }
        // No loading happens while the timer runs or in the call that resets; it follows in the
        // next Update.
        return;
    }
    const std::string code = Symbol();
    GameCenter* center = Center();
    if (code.empty() || m_loaded || !center)
        return;
    bool calendarEmpty = false;
    {
        // The lock covers only the count and is released at the closing brace, because
        // BuildCalendarItems takes the same mutex itself.
        RefMutexLock lock(center->calendar.mutex());
        calendarEmpty = center->calendar.Count() == 0;
    }
    if (calendarEmpty)
        center->RequestCalendar(code, true, ClassName());
    else
        BuildCalendarItems();
    if (center->newsItems.empty())
        center->RequestNews(code, kNewsCount, true, ClassName());
    else
        BuildNewsList();
    // Set even when the data was only requested; otherwise the same request would go out again on
    // every Update until the reply came.
    m_loaded = true;
}

// OnMessage comes here only with a non-zero result; a result of 0 goes straight to the builders.
void AnalyseCalendarUI::AnswerReply(int32_t result)
{
    ChipsReplySucceeded(*this, result, Center(), ClassName());
}

// A hidden page drops every message, without passing it to the base class. It can afford to miss
// replies and resets because OnShow clears m_loaded and the next Update looks at the center again.
void AnalyseCalendarUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t result = int32_t(message.p1);
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown: StartOver(); break;
    case GameCenter::kCalendarMessage:
    case GameCenter::kNewsMessage:
        // Marked as handled for failures too, so the base class does not see these replies. The
        // other cases leave the flag as it came.
        handled = true;
        if (result != 0)
            AnswerReply(result);
        else if (message.id == GameCenter::kCalendarMessage)
            BuildCalendarItems();
        else
            BuildNewsList();
        break;
    case GameCenter::kDataTokenMessage:
        // Only the flag is cleared, so what is on screen stays while the next Update loads again.
        if (result == 0)
            m_loaded = false;
        break;
    // Starts the timer instead of calling StartOver here, so the rows are cleared from Update and
    // not in the middle of message handling.
    case UIMessageId::DailyReset: m_resetTimer = calendar_ui::kResetDelay; break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// "2024-03-15" becomes "20240315", while "2024/3/5" leaves only six digits and is returned
// unchanged. The check covers length and digits, not whether the month and day exist.
std::string AnalyseCalendarUI::EventDate(const std::string& text)
{
    // "YYYY-MM-DD" and "YYYY/MM/DD" become the eight digits that compare
    // with today's date; any other text is kept as it came.
    std::string digits;
    for (char c : text)
        if (c != '-' && c != '/')
            digits += c;
    const bool eight = digits.size() == calendar_ui::kDateDigits &&
                       std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    return eight ? digits : text;
}

// Searches from the end, so the match with the highest index wins, whatever the order of the
// keywords. If items 1 and 3 match and 3 is past, the result is 1. Keywords must not be empty,
// since find reports an empty string in any text.
int32_t AnalyseCalendarUI::FindLatest(const std::vector<std::unique_ptr<CalendarItem>>& items,
                                      const std::vector<std::string>& keywords)
{
    for (int32_t i = int32_t(items.size()) - 1; i >= 0; --i) {
        const CalendarItem& item = *items[size_t(i)];
        if (item.past)
            continue;
        for (const std::string& keyword : keywords)
            if (item.text.find(keyword) != std::string::npos)
                return i;
    }
    return -1;
}

// Rebuilds everything the calendar shows: the rows, their layout, the highlighted event line and
// the none label. The old items go first, so calling it again does not double the rows.
void AnalyseCalendarUI::BuildCalendarItems()
{
    ClearItems();
    std::string today;
    GetTaiwanDateText(today);
    if (GameCenter* center = Center()) {
        // Held across the count and the row reads so that both see the same list. It ends with
        // this block, and the later steps work on the page's own items.
        RefMutexLock lock(center->calendar.mutex());
        for (size_t i = 0; i < size_t(center->calendar.Count()); ++i) {
            RefPtr<GameCenter::CalendarData> row = center->calendar.At(i);
            // Null rows are skipped, so an index into m_items need not equal the row's index in
            // the center.
            if (!row)
                continue;
            auto item = std::make_unique<CalendarItem>();
            item->date = EventDate(row->text3);
            item->text = row->text4;
            item->past = IsPast(item->date, today);
            m_items.push_back(std::move(item));
        }
    }
    LayoutCalendarItems();
    std::vector<std::string> keywords;
    for (int32_t id : kLatestKeywords)
        keywords.push_back(GetText(id));
    const int32_t latest = FindLatest(m_items, keywords);
    if (latest >= 0 && m_latestLabel) {
        const CalendarItem& item = *m_items[size_t(latest)];
        m_latestLabel->Document.clear();
        // The text and date come from data, so they are escaped to keep characters such as < from
        // being read as markup.
        m_latestLabel->Document.push_back("<b><p align=\"right\">" + HtmlEscape(item.text) +
                                          " <font color=\"#ffff00\">" + HtmlEscape(item.date) + "</font></p></b>");
        m_latestLabel->UpdateDocument(false, 0);
    }
    // Also shown when there is no data center, since the list is then empty too.
    ShowControl(m_noneLabel, m_items.empty());
}

// Stacks the items at the height of the time label and fits the scroll range to them. Ten items of
// 24 in a panel of 100 give a maximum of 140, and a position of 200 is pulled back to 140.
void AnalyseCalendarUI::LayoutCalendarItems()
{
    const int32_t height = m_timeLabel ? m_timeLabel->Height : 0;
    int32_t top = 0;
    for (auto& item : m_items) {
        item->top = top;
        item->height = height;
        top += height;
    }
    if (m_scrollBar) {
        const int32_t panel = m_itemListPanel ? m_itemListPanel->Height : 0;
        // Set before the clamp below, which needs an upper bound that is current and not negative.
        m_scrollBar->Max = std::max(0, top - panel);
        m_scrollBar->Position = std::clamp(m_scrollBar->Position, 0, m_scrollBar->Max);
    }
}

// Draws the visible rows by reusing one set of template controls. A row's place is its top less
// the scroll position: top 240 at scroll 200 is drawn 40 down.
void AnalyseCalendarUI::PaintItemList(VisualComponent* panel)
{
    if (!panel)
        return;
    const int32_t scroll = m_scrollBar ? m_scrollBar->Position : 0;
    auto colourOf = [this](int32_t k) {
        return m_colourLabels[k] ? m_colourLabels[k]->Font.TextColor : VCColor { 1, 1, 1, 1 };
    };
    // Each template is drawn d lower, without moving it.
    auto drawAt = [](VisualComponent* c, int32_t d) { DrawTemplateAt(c, 0, d); };
    for (size_t i = 0; i < m_items.size(); ++i) {
        const CalendarItem& item = *m_items[i];
        const int32_t d = item.top - scroll;
        // Skips rows wholly outside the panel: at height 24, an offset of -24 is left out but -10
        // is still drawn in part.
        if (d >= panel->Height || d + item.height <= 0)
            continue;
        const VCColor text = item.past ? colourOf(0) : colourOf(1);
        const VCColor mark = item.past ? colourOf(0) : colourOf(2);
        // The last item gets no line, as no further item follows it.
        if (i + 1 < m_items.size())
            if (auto* line = dynamic_cast<VCPanel*>(m_linePanel)) {
                line->Color = mark;
                drawAt(line, d);
            }
        // Drawn after the line, so the dot lies on top where the two overlap.
        if (auto* dot = dynamic_cast<VCPanel*>(m_dotPanel)) {
            dot->Color = mark;
            drawAt(dot, d);
        }
        // The year is cut from the shown date, so "20240315" reads "0315", and a text of four
        // characters or fewer shows nothing.
        for (auto [label, caption] : { std::pair<VCLabel*, std::string>(
                                           m_timeLabel, item.date.size() > calendar_ui::kYearDigits
                                                            ? item.date.substr(calendar_ui::kYearDigits)
                                                            : std::string()),
                                       std::pair<VCLabel*, std::string>(m_eventLabel, item.text) }) {
            if (!label)
                continue;
            // Both labels are shared by all rows, so caption and colour must be set before each
            // draw; afterwards they still hold the last drawn row.
            label->Caption = caption;
            label->Font.TextColor = text;
            drawAt(label, d);
        }
    }
}

// Passes the list and m_links together, because OnNewsListMouseUp uses the row number as an index
// into m_links.
void AnalyseCalendarUI::BuildNewsList()
{
    if (m_newsList)
        NewsUI::FillNewsRows(*this, *m_newsList, m_links, Center(), false);
}

void AnalyseCalendarUI::PaintNewsCell(VisualComponent* control, const VCHandlerArgs& args)
{
    auto* list = dynamic_cast<VCListBox*>(control);
    if (!list || args.Index < 0 || size_t(args.Index) >= list->Items.size())
        return;
    list->Canvas.DrawText(list->Items[size_t(args.Index)]);
    list->Canvas.Color = calendar_ui::kCellRule;
    // One pixel above the bottom edge keeps the rule inside the cell: a bottom of 24 puts it at
    // 23.
    list->Canvas.MoveTo(args.Rect.left, args.Rect.bottom - 1);
    list->Canvas.LineTo(args.Rect.right, args.Rect.bottom - 1);
}

// Ignores button and coordinates and goes by the list's RowIndex, so any button opens the link. A
// negative row, or one past the end of m_links, does nothing.
void AnalyseCalendarUI::OnNewsListMouseUp(VisualComponent*, int32_t, int32_t, int32_t)
{
    if (!m_newsList)
        return;
    const int32_t row = m_newsList->RowIndex;
    if (row >= 0 && size_t(row) < m_links.size())
        information_links::OpenWebLink(m_links[size_t(row)]);
}

void AnalyseCalendarUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // Comes first, because the bottom edge and client size below are read from the fitted panel.
    FitPageToArea(*this, m_bgPanel, width, height);
    if (m_bgPanel) {
        const int32_t bottom = m_bgPanel->Top + m_bgPanel->Height;
        for (VisualComponent* c : { m_newsBasePanel, m_calendarBasePanel, m_itemListPanel,
                                    static_cast<VisualComponent*>(m_scrollBar),
                                    static_cast<VisualComponent*>(m_newsList) })
            if (c)
                c->Height = std::max(0, bottom - c->Top);
        SetClientSize(m_bgPanel->Width, m_bgPanel->Height);
    }
    if (m_newsList) {
        m_newsList->ColumnWidths = NewsUI::ColumnWidthsFromHint(m_newsList->Hint, m_newsList->Width);
        m_newsList->LayoutDirty = true;
    }
    // Runs last, since the scroll range depends on the item panel's new height.
    LayoutCalendarItems();
}
