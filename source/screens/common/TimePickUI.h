#pragma once

#include "chart/ChartBar.h"
#include "ui/CustomUI.h"

#include <string>
#include <vector>

class VCButton;
class VCLabel;
class VCListBox;

// The date range picker: two month calendars side by side (start left, end
// right) in which only the trading days of the owner's bar series can be
// pressed. The owner hands it the series (SetItems), shows it modally and on
// result 1 reads the two day keys back (start not after end). Main thread
// only.
class TimePickUI : public CustomUI {
public:
    // One day of a shown month; x and y relative to the grid origin.
    struct DayCell {
        int32_t x { 0 };
        int32_t width { 0 };
        int32_t y { 0 };
        int32_t height { 0 };
        int32_t day { 0 };
        std::string text;
        bool enabled { false };
    };

    static constexpr int32_t kDayText = 16;
    static constexpr int32_t kMonthTitleText = 102;
    static constexpr int32_t kChosenDayText = 107;
    static constexpr int32_t kDayKeyText = 108;

    TimePickUI() : CustomUI("TimePickUI") { }

    std::string ClassName() const override { return "TimePickUI"; }
    UI* New() const override { return new TimePickUI(); }
    std::string LayoutFileName() const override { return "timepickui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { }
    void OnActivate(bool) override { }
    void OnShow(bool visible) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnMessage(UIMessage& message, bool& handled) override;

    // `bars` oldest first, not empty; resets both calendars to the month of
    // the newest bar and clears both choices.
    void SetItems(const std::vector<ChartBar>& bars);
    const char* GetStart() const { return m_startKey.c_str(); }
    const char* GetEnd() const { return m_endKey.c_str(); }
    bool HasBarOn(const std::string& key) const;

    void OnPressDay(VisualComponent* panel, int32_t x, int32_t y);
    void OnPaintMonth(VisualComponent* panel);
    void OnNextMonth(int32_t calendar);
    void OnPrevMonth(int32_t calendar);
    void OnOk();
    void OnCancel();

    const std::vector<DayCell>& StartCells() const { return m_startCells; }
    const std::vector<DayCell>& EndCells() const { return m_endCells; }
    int32_t StartYear() const { return m_startYear; }
    int32_t StartMonth() const { return m_startMonth; }
    int32_t EndYear() const { return m_endYear; }
    int32_t EndMonth() const { return m_endMonth; }

private:
    void FillCalendar(bool start);
    const DayCell* FindCell(const std::vector<DayCell>& cells, int32_t x, int32_t y) const;
    std::string DayKey(int32_t year, int32_t month, int32_t day) const;
    void Close(int32_t result);

    VisualComponent* m_startPanel { nullptr };
    VisualComponent* m_endPanel { nullptr };
    VCListBox* m_startList { nullptr };
    VCListBox* m_endList { nullptr };
    VCLabel* m_startLabel { nullptr };
    VCLabel* m_endLabel { nullptr };
    VCLabel* m_currStart { nullptr };
    VCLabel* m_currEnd { nullptr };
    VCButton* m_dateButton { nullptr };
    std::vector<DayCell> m_startCells;
    std::vector<DayCell> m_endCells;
    std::vector<ChartBar> m_bars;
    int32_t m_startYear { 0 };
    int32_t m_startMonth { 0 };
    int32_t m_endYear { 0 };
    int32_t m_endMonth { 0 };
    std::string m_startKey;
    std::string m_endKey;
};
