/*
 * Lets the user pick a date, hour and minute on three spinning columns and keeps the choice as
 * text in the result label. OnShow resets the columns to the present time and builds the list of
 * days that the date column indexes. A press and release on a column set its speed, Update then
 * moves it, steps its value and lets it settle on a row, and OnPaint draws the rows at the current
 * offset. Update also rewrites the result label, which GetResult reads, so the label is the store
 * of the answer as well as its display.
 */
#include "ui/CalendarUI.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/FormatText.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/display/Redraw.h"
#include "ui/ControlBinding.h"
#include "ui/LayoutScaling.h"

#include <cmath>

namespace {

// Prefixes of the control names, as in "DatePanel" or "HourLabel". The order follows the column
// indexes and must agree with kWrap.
const char* const kColumnNames[3] = { "Date", "Hour", "Minute" };
const int32_t kWrap[3] = { 0, 24, 60 }; // 0: clamped (the date column)

} // namespace

void CalendarUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    if (VisualComponent* ok = BindControl(*this, "OkButton"))
        ok->ClickHandler = [this](VisualComponent*) {
            // The result is set before hiding, so that anything reacting to the hide already finds
            // it.
            SetDialogResult(ResultOk);
            SetVisible(false);
        };
    if (VisualComponent* cancel = BindControl(*this, "CancelButton"))
        cancel->ClickHandler = [this](VisualComponent*) {
            SetDialogResult(ResultCancel);
            SetVisible(false);
        };
    for (int32_t i = 0; i < 3; ++i) {
        const std::string name = kColumnNames[i];
        if (VisualComponent* input = BindControl(*this, name + "Panel")) {
            // The column does not follow the pointer during a drag; only the distance and time
            // between press and release count.
            input->MouseMoveHandler = [](VisualComponent*, int32_t, int32_t) { };
            input->MouseDownHandler = [this, i](VisualComponent*, int32_t, int32_t x, int32_t y) { OnPress(i, x, y); };
            input->MouseUpHandler = [this, i](VisualComponent*, int32_t, int32_t, int32_t y) { OnRelease(i, y); };
        }
        if (VisualComponent* canvas = BindControl(*this, name + "CanvasPanel"))
            canvas->PaintHandler = [this, i](VisualComponent*) { OnPaint(i); };
        // The label serves as a stamp: OnPaint draws each row with it, and its height is the row
        // height. It stays hidden so that it does not show up as a control of its own.
        m_templates[i] = dynamic_cast<VCLabel*>(BindControl(*this, name + "Label"));
        if (m_templates[i])
            m_templates[i]->Hide();
    }
    m_slot = dynamic_cast<VCLabel*>(BindControl(*this, "SlotLabel"));
    m_result = dynamic_cast<VCLabel*>(BindControl(*this, "ResultLabel"));
    BindControl(*this, "BasePanel");
}

float CalendarUI::RowHeight(int32_t column) const
{
    return m_templates[column] ? float(m_templates[column]->Height) : 0.0f;
}

// Each showing starts again from the present time. The list holds 2 x kDaysAround + 1 days with
// today in the middle, at index kDaysAround, which matches the limits Neighbour keeps.
void CalendarUI::OnShow(bool visible)
{
    if (!visible)
        return;
    const std::time_t now = ClockNow();
    std::tm local {};
    localtime_r(&now, &local);
    // mktime may change the structure it is given, so it gets a copy.
    std::tm copy = local;
    const std::time_t base = std::mktime(&copy);
    m_dates.clear();
    for (int32_t i = -kDaysAround; i <= kDaysAround; ++i) {
        const std::time_t t = base + std::time_t(i) * 86400;
        std::tm day {};
        localtime_r(&t, &day);
        m_dates.push_back(day);
    }
    // Also drops any press or spin left from the last showing.
    for (WheelColumn& column : m_columns)
        column = WheelColumn();
    m_columns[DateColumn].value = kDaysAround;
    m_columns[HourColumn].value = local.tm_hour;
    m_columns[MinuteColumn].value = local.tm_min;
    UpdateSlot();
    UpdateResult();
}

// The hour column runs from 0 to 23, so this is only a hint: 0 to 11 read AM, 12 to 23 read PM.
void CalendarUI::UpdateSlot()
{
    if (m_slot)
        m_slot->Caption = m_columns[HourColumn].value >= 12 ? "PM" : "AM";
}

// A press stops a spinning column at once and starts the clock that OnRelease divides by.
void CalendarUI::OnPress(int32_t column, int32_t x, int32_t y)
{
    WheelColumn& c = m_columns[column];
    c.moving = false;
    c.velocity = 0;
    c.pressing = true;
    c.pressDuration = 0;
    c.pressX = x;
    c.pressY = y;
}

// Turns the drag into a speed in pixels per second: 60 pixels down in 0.2 seconds give 300.
// Downwards is direction 1 and brings in the previous value, upwards is 0 and brings in the next.
// A release without a press, or at the height of the press, starts no movement.
void CalendarUI::OnRelease(int32_t column, int32_t y)
{
    WheelColumn& c = m_columns[column];
    if (!c.pressing)
        return;
    c.pressing = false;
    if (y == c.pressY)
        return;
    c.moving = true;
    // No time has been counted when press and release fall between two updates; 1 avoids a
    // division by zero.
    if (c.pressDuration <= 0)
        c.pressDuration = 1;
    c.velocity = float(y - c.pressY) / c.pressDuration;
    c.direction = c.velocity > 0 ? 1 : 0;
}

// The date column stops at both ends: the value comes back unchanged and `exists` is false. Hours
// and minutes wrap, and adding the modulus first keeps a step below 0 positive: hour 0 - 1 + 24
// gives 23, and 23 + 1 + 24 = 48 gives 0.
int32_t CalendarUI::Neighbour(int32_t column, int32_t value, int32_t by, bool& exists) const
{
    exists = true;
    if (kWrap[column] == 0) {
        const int32_t next = value + by;
        exists = next >= 0 && next <= 2 * kDaysAround;
        return exists ? next : value;
    }
    return (value + by + kWrap[column]) % kWrap[column];
}

// The columns are independent: passing midnight on the hour column leaves the date alone. An hour
// step may cross noon, so the AM or PM text is renewed.
void CalendarUI::Step(int32_t column, int32_t by)
{
    bool exists = false;
    m_columns[column].value = Neighbour(column, m_columns[column].value, by, exists);
    if (column == HourColumn)
        UpdateSlot();
}

void CalendarUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    for (int32_t i = 0; i < 3; ++i) {
        WheelColumn& c = m_columns[i];
        if (c.pressing)
            c.pressDuration += seconds;
        if (!c.moving)
            continue;
        MarkRedraw();
        const float H = RowHeight(i);
        c.offset += c.velocity * seconds;
        // The decay applies once per call, whatever the length of `seconds`.
        c.velocity *= kDecay;
        // Moving down by more than a row brings in the previous value, moving up the next one. The
        // offset restarts at 0, so a column steps at most one row here per update.
        if (c.offset > H) {
            c.offset = 0;
            Step(i, -1);
        } else if (c.offset < -H) {
            c.offset = 0;
            Step(i, 1);
        }
        if (std::fabs(c.velocity) >= kDrift)
            continue;
        // Once slow, the column drifts to the nearer row. With H = 40 and a small kSnap, an offset
        // of 10 drifts back to 0, while 30 drifts on to 40 and steps to the previous value;
        // negative offsets mirror this towards the next value. Within kSnap of a row it stops
        // there, with a step if that row is the neighbour.
        const float o = c.offset;
        if (o >= -0.5f * H && o <= -kSnap) {
            c.velocity = kDrift;
        } else if (o > 0.5f * H && o <= H - kSnap) {
            c.velocity = kDrift;
        } else if (o >= kSnap && o <= 0.5f * H) {
            c.velocity = -kDrift;
        } else if (o >= kSnap - H && o < -0.5f * H) {
            c.velocity = -kDrift;
        } else if (std::fabs(o) < kSnap) {
            c.moving = false;
            c.offset = 0;
            c.velocity = 0;
        } else if (o < kSnap - H) {
            c.moving = false;
            c.offset = 0;
            c.velocity = 0;
            Step(i, 1);
        } else if (o > H - kSnap) {
            c.moving = false;
            c.offset = 0;
            c.velocity = 0;
            Step(i, -1);
        }
    }
    UpdateResult();
}

// An index outside the day list gives an empty caption. tm_mon counts from 0, hence the + 1;
// tm_wday is 0 for Sunday, so the weekday texts must follow each other from Sunday on.
std::string CalendarUI::Caption(int32_t column, int32_t value) const
{
    if (column != DateColumn)
        return FormatTextArgs("%02d", value);
    if (value < 0 || size_t(value) >= m_dates.size())
        return std::string();
    const std::tm& day = m_dates[size_t(value)];
    return GetText(kDateText, day.tm_mon + 1, day.tm_mday) + GetText(kFirstWeekdayText + day.tm_wday);
}

void CalendarUI::OnPaint(int32_t column)
{
    VCLabel* label = m_templates[column];
    if (!label)
        return;
    const WheelColumn& c = m_columns[column];
    const float H = RowHeight(column);
    // The label is made visible just for the drawing and hidden again, so one label can draw
    // several rows in one paint.
    auto draw = [&](int32_t value, float shift) {
        label->Caption = Caption(column, value);
        label->Visible = true;
        label->Update();
        label->DrawAt(0, int32_t(shift));
        label->Visible = false;
    };
    draw(c.value, c.offset);
    if (!c.moving)
        return;
    bool exists = false;
    // Only the row coming into view is drawn beside the current one. With H = 40 and an offset of
    // 10 the previous value sits at -30; with -10 the next value sits at 30. At the ends of the
    // date list there is no neighbour and the space stays empty.
    if (c.direction == 1) {
        const int32_t previous = Neighbour(column, c.value, -1, exists);
        if (exists)
            draw(previous, c.offset - H);
    } else {
        const int32_t next = Neighbour(column, c.value, 1, exists);
        if (exists)
            draw(next, c.offset + H);
    }
}

// Waits for the day list, which is empty until the first showing. The date index needs no check
// because Neighbour keeps it within the list. tm_year counts from 1900, so 124, month 0, day 5 at
// 9:07 give "2024-01-05 09:07:00.0".
void CalendarUI::UpdateResult()
{
    if (!m_result || m_dates.empty())
        return;
    const std::tm& day = m_dates[size_t(m_columns[DateColumn].value)];
    m_result->Caption = FormatTextArgs("%04d-%02d-%02d %02d:%02d:00.0", day.tm_year + 1900, day.tm_mon + 1,
                                       day.tm_mday, m_columns[HourColumn].value, m_columns[MinuteColumn].value);
}

// The pointer refers to the label's own text, which each update rewrites, so a caller should copy
// it at once.
const char* CalendarUI::GetResult() const
{
    return m_result ? m_result->Caption.c_str() : "";
}

// Back closes the picker like the Cancel button and goes no further; a hidden picker leaves
// messages alone.
void CalendarUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    if (message.id == UIMessageId::Back) {
        SetDialogResult(ResultCancel);
        SetVisible(false);
        handled = true;
        return;
    }
    CustomUI::OnMessage(message, handled);
}
