#pragma once

#include "ui/CustomUI.h"

#include <ctime>
#include <string>
#include <vector>

class VCLabel;

// A date and time-of-day picker with three flick-scrolled columns: the date
// (today and 30 days either side), the hour and the minute. The result text
// "YYYY-MM-DD hh:mm:00.0" follows every frame; the owner reads it after a
// close with result 1. Main thread only.
class CalendarUI : public CustomUI {
public:
    // The scroll state of one column.
    struct WheelColumn {
        int32_t pressX { 0 };
        int32_t pressY { 0 };
        bool moving { false };
        int32_t direction { 0 }; // 1: the last flick went down
        float offset { 0 };
        float velocity { 0 };
        bool pressing { false };
        float pressDuration { 0 };
        int32_t value { 0 };
    };
    enum Column : int32_t { DateColumn = 0, HourColumn = 1, MinuteColumn = 2 };
    static constexpr int32_t kDaysAround = 30;
    static constexpr float kDrift = 200.0f; // pixels per second
    static constexpr float kDecay = 0.9f; // per frame
    static constexpr float kSnap = 5.0f; // pixels
    static constexpr int32_t kDateText = 104;
    static constexpr int32_t kFirstWeekdayText = 231;

    CalendarUI() : CustomUI("CalendarUI") { }

    std::string ClassName() const override { return "CalendarUI"; }
    UI* New() const override { return new CalendarUI(); }
    std::string LayoutFileName() const override { return "calendarui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnActivate(bool) override { }
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;

    const char* GetResult() const;

    void OnPress(int32_t column, int32_t x, int32_t y);
    void OnRelease(int32_t column, int32_t y);
    void OnPaint(int32_t column);

    WheelColumn& ColumnState(int32_t column) { return m_columns[column]; }
    const std::vector<std::tm>& Dates() const { return m_dates; }

private:
    void UpdateResult();
    void Step(int32_t column, int32_t by);
    void UpdateSlot();
    std::string Caption(int32_t column, int32_t value) const;
    int32_t Neighbour(int32_t column, int32_t value, int32_t by, bool& exists) const;
    float RowHeight(int32_t column) const;

    WheelColumn m_columns[3];
    std::vector<std::tm> m_dates;
    VCLabel* m_templates[3] { nullptr, nullptr, nullptr };
    VCLabel* m_slot { nullptr };
    VCLabel* m_result { nullptr };
};
