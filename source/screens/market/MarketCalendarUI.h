#pragma once

#include "screens/market/MarketListPage.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UI_ScrollCtrl;
class VCButton;
class VCScrollBar;
class VisualComponent;

namespace market {

// One event of a date and type: the stock and the record's text.
struct CalendarCell {
    std::string code;
    std::string text;
};

// One date of the market calendar with its events by type index.
struct CalendarGroup {
    int32_t left { 0 };
    int32_t width { 0 };
    std::string key; // "YYYYMMDD"
    std::string title;
    std::vector<std::string> typeNames;
    std::vector<std::vector<CalendarCell>> cells; // one list per type index
    bool selected { false };
};

// One calendar record as the page reads it.
struct CalendarEvent {
    std::string code;
    std::string text;
    std::string date;
    int32_t type { -1 }; // index among the type names, -1 for none
};

// Groups the events by date, in the order the dates first appear. Events of
// no known type, with the text "null", or whose stock `listed` refuses are
// left out. `title` makes a date's caption from its key.
std::vector<CalendarGroup> BuildCalendarGroups(const std::vector<CalendarEvent>& events,
                                               const std::vector<std::string>& typeNames,
                                               const std::function<bool(const std::string& code)>& listed,
                                               const std::function<std::string(const std::string& key)>& title);
// The group today's selection falls on: the group of today; else the one
// before the first later group (from the second on) whose date is today or
// after; -1 when none qualifies.
int32_t TodayGroupIndex(const std::vector<CalendarGroup>& groups, const std::string& today);

} // namespace market

// The market calendar page: a strip of dates, a strip of the event types of
// the chosen date, and the page's stock list with the stocks of the chosen
// type. Both strips scroll by dragging with inertia. Main thread only.
class MarketCalendarUI : public MarketListPage {
public:
    // A release after a drag farther than this selects nothing.
    static constexpr int32_t kTapThreshold = 10;

    MarketCalendarUI();
    ~MarketCalendarUI() override;

    std::string ClassName() const override { return "MarketCalendarUI"; }
    UI* New() const override { return new MarketCalendarUI(); }
    std::string LayoutFileName() const override { return "marketcalendarui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void ReloadGroups() override { }
    void ResetSelection() override { }
    void RestoreSelection() override;

    void BuildGroups();
    void LayoutGroups();
    void LayoutTypes();
    void SelectGroup(market::CalendarGroup& group);
    void SelectType(PageframeGroup& type);
    // The date (type) tab under a point in screen coordinates; -1 for none.
    int32_t GroupAt(int32_t x, int32_t y) const;
    int32_t TypeAt(int32_t x, int32_t y) const;
    UI_ScrollCtrl* GetGroupScrollCtrl();
    UI_ScrollCtrl* GetTypeScrollCtrl();

    // Strip input, x and y relative to the strip's panel.
    void OnPressGroups(int32_t x, int32_t y);
    void OnDragGroups(int32_t x, int32_t y);
    void OnReleaseGroups(int32_t x, int32_t y);
    void OnPressTypes(int32_t x, int32_t y);
    void OnDragTypes(int32_t x, int32_t y);
    void OnReleaseTypes(int32_t x, int32_t y);
    void OnPaintGroups(VisualComponent* panel);
    void OnPaintTypes(VisualComponent* panel);

    const std::vector<market::CalendarGroup>& DateGroups() const { return m_dateGroups; }
    const RequestChain& CalendarAsk() const { return m_calendarAsk; }
    const std::vector<std::unique_ptr<PageframeGroup>>& Types() const { return ViewPageframeUI::Groups(); }
    VisualComponent* GroupPanel() const { return m_groupPanel; }
    VisualComponent* TypePanel() const { return m_typePanel; }

private:
    // One strip: its panel, template button, bar and controller.
    struct Strip {
        VisualComponent* panel { nullptr };
        VCButton* button { nullptr };
        VCScrollBar* bar { nullptr };
        std::unique_ptr<UI_ScrollCtrl> scroll;
        int32_t pressed { -1 };
    };
    UI_ScrollCtrl* ScrollOf(Strip& strip);
    static int32_t ItemAt(const Strip& strip, int32_t x, int32_t y, int32_t count,
                          const std::function<int32_t(int32_t)>& leftOf, int32_t width);
    void LayoutStrip(Strip& strip, int32_t total);
    // Where the date strip scrolls to show `group` first, within 0 to `max`,
    // on a whole tab where it can.
    static int32_t WholeTabPosition(const market::CalendarGroup& group, int32_t max, int32_t panelWidth);
    void PaintStrip(Strip& strip, int32_t count, const std::function<void(int32_t, VCButton&)>& dress,
                    const std::function<int32_t(int32_t)>& leftOf);
    // The strip's item (a type where `types`, else a date group) under x, y
    // relative to its panel; -1 for none.
    int32_t ItemUnder(const Strip& strip, int32_t x, int32_t y, bool types) const;
    // A press on the strip: its controller takes it and the item under it
    // is the pressed one.
    void PressStrip(Strip& strip, int32_t x, int32_t y, bool types);
    // The strip's tap: the item under the release when it is the pressed one.
    int32_t TappedItem(Strip& strip, int32_t x, int32_t y, bool types);

    Strip m_dates;
    Strip m_types;
    VisualComponent* m_groupPanel { nullptr };
    VisualComponent* m_typePanel { nullptr };
    std::vector<market::CalendarGroup> m_dateGroups;
    std::vector<int32_t> m_typeLefts;
    bool m_needsRebuild { false };
    // A 401 dropped the token: the calendar is asked for again once a new
    // token arrives while the page is shown.
    bool m_awaitingToken { false };
    // The calendar's one request: a failure is told once a show and asked
    // again after 2 s, then 4 ... at most 60 s.
    RequestChain m_calendarAsk;
};
