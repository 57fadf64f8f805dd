/*
 * Lets the user pick a start and an end day on two month calendars and keeps the choices as day
 * keys. SetItems must run first: it copies the bar series, clears the choices and has FillCalendar
 * compute a grid of day cells for each side. Painting and pressing both read those cells, so what
 * is drawn and what can be hit stay in step. One hidden button serves as the template for every
 * day drawn. OK puts the two keys in order before closing with its result, and the month buttons
 * change only the shown month, not a choice already made.
 */
#include "screens/common/TimePickUI.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/KeyCodes.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "ui/CMessageBoxUI.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <cstring>

namespace {

// Reads the number in `length` characters starting at `from`. The size test comes first because
// substr throws when `from` lies past the end; in "2024/05/17", position 5 with length 2 reads
// "05" and gives 5.
int32_t ReadInt(const std::string& text, size_t from, size_t length)
{
    int32_t value = 0;
    if (text.size() < from)
        return 0;
    ParseIntPrefix(text.substr(from, length), value);
    return value;
}

} // namespace

void TimePickUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControl(*this, "BgPanel");
    m_startPanel = BindControl(*this, "StartPanel");
    m_endPanel = BindControl(*this, "EndPanel");
    for (VisualComponent* panel : { m_startPanel, m_endPanel }) {
        // A layout without one of the panels still works: that side gets no handlers and is
        // neither painted nor pressed.
        if (!panel)
            continue;
        panel->MouseDownHandler = [this](VisualComponent* p, int32_t, int32_t x, int32_t y) { OnPressDay(p, x, y); };
        panel->PaintHandler = [this](VisualComponent* p) { OnPaintMonth(p); };
    }
    m_startList = dynamic_cast<VCListBox*>(BindControl(*this, "StartListBox"));
    m_endList = dynamic_cast<VCListBox*>(BindControl(*this, "EndListBox"));
    m_startLabel = dynamic_cast<VCLabel*>(BindControl(*this, "StartLabel"));
    m_endLabel = dynamic_cast<VCLabel*>(BindControl(*this, "EndLabel"));
    m_currStart = dynamic_cast<VCLabel*>(BindControl(*this, "CurrStartLabel"));
    m_currEnd = dynamic_cast<VCLabel*>(BindControl(*this, "CurrEndLabel"));
    m_dateButton = dynamic_cast<VCButton*>(BindControl(*this, "DateButton"));
    // The button is only a template that OnPaintMonth stamps at each day, so it must not show as a
    // control of its own.
    if (m_dateButton)
        m_dateButton->Hide();
    if (VisualComponent* ok = BindControl(*this, "OkButton"))
        ok->ClickHandler = [this](VisualComponent*) { OnOk(); };
    if (VisualComponent* cancel = BindControl(*this, "CancelButton"))
        cancel->ClickHandler = [this](VisualComponent*) { OnCancel(); };
    // Button pair 0 drives the start calendar and pair 1 the end one; `i` is captured by value
    // because the handlers outlive the loop.
    for (int32_t i = 0; i < 2; ++i) {
        if (VisualComponent* plus = BindControl(*this, "PlusButton" + std::to_string(i)))
            plus->ClickHandler = [this, i](VisualComponent*) { OnNextMonth(i); };
        if (VisualComponent* minus = BindControl(*this, "MinusButton" + std::to_string(i)))
            minus->ClickHandler = [this, i](VisualComponent*) { OnPrevMonth(i); };
    }
    BindControl(*this, "BasePanel");
    AdoptMessageBox(CMessageBoxUI::Make());
}

std::string TimePickUI::DayKey(int32_t year, int32_t month, int32_t day) const
{
    return GetText(kDayKeyText, year, month, day);
}

// Compares only the first 8 characters of a bar's key, so bars whose keys go on after the day
// still match. A key of any other length than 8 matches nothing. The scan is linear and runs once
// per day of a month being filled.
bool TimePickUI::HasBarOn(const std::string& key) const
{
    for (const ChartBar& bar : m_bars)
        if (bar.dateKey.size() >= 8 && key.size() == 8 && bar.dateKey.compare(0, 8, key) == 0)
            return true;
    return false;
}

void TimePickUI::SetItems(const std::vector<ChartBar>& bars)
{
    // A caller may pass the picker's own series back to reset it; the copy is skipped then.
    if (&bars != &m_bars)
        m_bars = bars;
    // The hint stands as the caption until a day is pressed.
    if (m_currStart)
        m_currStart->Caption = m_currStart->Hint;
    if (m_currEnd)
        m_currEnd->Caption = m_currEnd->Hint;
    m_startKey.clear();
    m_endKey.clear();
    m_startCells.clear();
    m_endCells.clear();
    const std::string date = m_bars.empty() ? std::string() : m_bars.back().dateText2;
    m_startYear = m_endYear = ReadInt(date, 0, 4);
    m_startMonth = m_endMonth = ReadInt(date, 5, 2);
    FillCalendar(true);
    FillCalendar(false);
}

// Rebuilds the title and the day cells of one calendar from its year and month. It must run after
// each change of either, since painting and hit testing use the cells alone.
void TimePickUI::FillCalendar(bool start)
{
    const int32_t year = start ? m_startYear : m_endYear;
    const int32_t month = start ? m_startMonth : m_endMonth;
    if (VCLabel* title = start ? m_startLabel : m_endLabel)
        title->Caption = GetText(kMonthTitleText, year, month);
    std::vector<DayCell>& cells = start ? m_startCells : m_endCells;
    cells.clear();
    const int32_t days = DaysInMonth(year, month);
    // The cells are already cleared here, so a month that cannot be laid out shows no days left
    // from the one before.
    if (days <= 0 || !m_dateButton)
        return;
    const int32_t w = m_dateButton->Width, h = m_dateButton->Height;
    // The first day starts in its weekday's column, the rest follow. With a 40 by 30 button and a
    // month starting in column 3, day 1 is at (120, 0), day 4 fills column 6 and day 5 wraps to
    // (0, 30).
    int32_t column = WeekdayOfFirstOfMonth(year, month);
    int32_t rowTop = 0;
    for (int32_t day = 1; day <= days; ++day) {
        DayCell cell;
        cell.x = column * w;
        cell.width = w;
        cell.y = rowTop;
        cell.height = h;
        cell.day = day;
        cell.text = GetText(kDayText, day);
        cell.enabled = HasBarOn(DayKey(year, month, day));
        cells.push_back(std::move(cell));
        if (column == 6) {
            column = 0;
            rowTop += h;
        } else {
            ++column;
        }
    }
}

void TimePickUI::OnPaintMonth(VisualComponent* panel)
{
    if (!m_dateButton || (panel != m_startPanel && panel != m_endPanel))
        return;
    const std::vector<DayCell>& cells = panel == m_startPanel ? m_startCells : m_endCells;
    // The template has one place for both grids, so the end calendar's days are moved by the
    // distance between the panels: lefts of 20 and 320 give a shift of 300.
    const int32_t shift = panel == m_endPanel && m_startPanel ? m_endPanel->Left - m_startPanel->Left : 0;
    // The template is drawn at each cell without moving it; its state is
    // set for the drawing alone and put back (no change to draw again).
    const bool visible = m_dateButton->Visible;
    const bool enabled = m_dateButton->Enabled;
    const std::string caption = m_dateButton->Caption;
    m_dateButton->Visible = true;
    for (const DayCell& cell : cells) {
        m_dateButton->Enabled = cell.enabled;
        m_dateButton->Caption = cell.text;
        m_dateButton->Update();
        m_dateButton->DrawAt(cell.x + shift, cell.y);
    }
    m_dateButton->Enabled = enabled;
    m_dateButton->Caption = caption;
    m_dateButton->Visible = visible;
}

// Finds the pressed day among the enabled cells. The bounds are strict, so a press exactly on the
// edge between two cells hits neither. The pointer holds only until FillCalendar rebuilds the
// cells.
const TimePickUI::DayCell* TimePickUI::FindCell(const std::vector<DayCell>& cells, int32_t x, int32_t y) const
{
    for (const DayCell& cell : cells)
        if (cell.enabled && x > cell.x && x < cell.x + cell.width && y > cell.y && y < cell.y + cell.height)
            return &cell;
    return nullptr;
}

// Records the choice of one side without looking at the other, so start may lie after end until
// OnOk orders them.
void TimePickUI::OnPressDay(VisualComponent* panel, int32_t x, int32_t y)
{
    const bool start = panel == m_startPanel;
    if (!start && panel != m_endPanel)
        return;
    const DayCell* cell = FindCell(start ? m_startCells : m_endCells, x, y);
    if (!cell)
        return;
    const int32_t year = start ? m_startYear : m_endYear;
    const int32_t month = start ? m_startMonth : m_endMonth;
    if (VCLabel* label = start ? m_currStart : m_currEnd)
        label->Caption = GetText(kChosenDayText, year, month, cell->day);
    (start ? m_startKey : m_endKey) = DayKey(year, month, cell->day);
}

// Steps one calendar on, December 2024 going to January 2025. There is no stop at the ends of the
// series: a month without bars simply has all its days disabled.
void TimePickUI::OnNextMonth(int32_t calendar)
{
    int32_t& year = calendar == 0 ? m_startYear : m_endYear;
    int32_t& month = calendar == 0 ? m_startMonth : m_endMonth;
    if (month == 12) {
        month = 1;
        ++year;
    } else {
        ++month;
    }
    FillCalendar(calendar == 0);
}

void TimePickUI::OnPrevMonth(int32_t calendar)
{
    int32_t& year = calendar == 0 ? m_startYear : m_endYear;
    int32_t& month = calendar == 0 ? m_startMonth : m_endMonth;
    if (month == 1) {
        month = 12;
        --year;
    } else {
        --month;
    }
    FillCalendar(calendar == 0);
}

void TimePickUI::Close(int32_t result)
{
    SetDialogResult(result);
    SetVisible(false);
}

// Does nothing until both days are chosen, so the dialog stays open. Equal keys are accepted as a
// range of one day.
void TimePickUI::OnOk()
{
    if (m_startKey.empty() || m_endKey.empty())
        return;
    // Compares the keys byte by byte, a shorter one coming first when the common part is equal. A
    // start of "20240517" with an end of "20240503" is swapped.
    const size_t n = std::min(m_startKey.size(), m_endKey.size());
    const int order = std::memcmp(m_endKey.data(), m_startKey.data(), n);
    if (order < 0 || (order == 0 && m_endKey.size() < m_startKey.size()))
        std::swap(m_startKey, m_endKey);
    Close(ResultOk);
}

void TimePickUI::OnCancel()
{
    Close(ResultCancel);
}

void TimePickUI::OnShow(bool visible)
{
    if (!visible)
        return;
    // Each list gets seven equal columns, one per weekday. The division drops the remainder: a
    // width of 285 gives columns of 40 and leaves 5 unused.
    for (VCListBox* list : { m_startList, m_endList })
        if (list)
            list->ColumnWidths.assign(7, list->Width / 7);
}

void TimePickUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == UIMessageId::KeyDown) {
        if (message.p1 == VKey::Return) {
            Close(ResultCancel);
            // Marking the key as handled keeps it from the base class below; Up and Down are
            // swallowed the same way and do nothing here.
            handled = true;
        } else if (message.p1 == VKey::Up || message.p1 == VKey::Down) {
            handled = true;
        }
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}
