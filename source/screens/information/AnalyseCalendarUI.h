#pragma once

#include "ui/CustomUI.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;
struct VCHandlerArgs;

// One event of a stock's corporate calendar as a row of the time line.
struct CalendarItem {
    int32_t top { 0 };    // from the top of the list, before scrolling
    int32_t height { 0 }; // the height of the date stamp
    std::string date;     // eight digits as the service sends them
    std::string text;
    bool past { false };  // the date compares below today's (byte-wise)
};

// A stock page's calendar: the stock's corporate events as a time line with
// the next dividend, meeting or briefing highlighted above it, and the
// stock's news list; a news row opens its article in the system browser.
// Made once per page frame, which it keeps as a plain pointer. Main thread
// only.
class AnalyseCalendarUI : public CustomUI {
public:
    static constexpr int32_t kNewsCount = 300;
    static constexpr int32_t kNewsColumns = 2;
    // Keywords of the next-event line, in the order they are tried.
    static constexpr int32_t kLatestKeywords[3] = { 171, 172, 173 };
    static constexpr int32_t kColourLabels = 3;

    explicit AnalyseCalendarUI(ViewPageframeUI* owner);
    ~AnalyseCalendarUI() override;

    std::string ClassName() const override { return "AnalyseCalendarUI"; }
    UI* New() const override { return new AnalyseCalendarUI(m_owner); }
    std::string LayoutFileName() const override { return "analysecalendarui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { ClearItems(); }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnMessageBoxResult(const MessageBoxRequest&, int32_t) override { }
    void OnChildClosed(UI* child, int32_t result) override { CustomUI::OnChildClosed(child, result); }
    void OnResize(int32_t width, int32_t height) override;
    void OnLayoutChanged() override { }

    void BuildCalendarItems();
    void LayoutCalendarItems();
    void BuildNewsList();
    void PaintItemList(VisualComponent* panel);
    void PaintNewsCell(VisualComponent* list, const VCHandlerArgs& args);
    void OnNewsListMouseUp(VisualComponent* list, int32_t button, int32_t x, int32_t y);

    // The row of a date that has passed by `today` ("YYYYMMDD"): compared
    // byte-wise, so today itself is not past.
    // An event's date as eight digits when it is written with dashes or
    // slashes between year, month and day; otherwise unchanged.
    static std::string EventDate(const std::string& text);
    static bool IsPast(const std::string& date, const std::string& today) { return date < today; }
    // The index of the next event for the highlighted line: going from the
    // last item towards the first, the first coming item whose text holds one
    // of the keywords (an empty keyword is held by every text); -1 when none.
    static int32_t FindLatest(const std::vector<std::unique_ptr<CalendarItem>>& items,
                              const std::vector<std::string>& keywords);

    const std::vector<std::unique_ptr<CalendarItem>>& Items() const { return m_items; }
    const std::vector<std::string>& Links() const { return m_links; }
    VCListBox* NewsList() const { return m_newsList; }
    VCHTMLViewer* LatestLabel() const { return m_latestLabel; }
    VCLabel* NoneLabel() const { return m_noneLabel; }
    VCScrollBar* ScrollBar() const { return m_scrollBar; }
    VisualComponent* ItemListPanel() const { return m_itemListPanel; }
    bool Loaded() const { return m_loaded; }

private:
    GameCenter* Center() const;
    const std::string& Symbol() const;
    void ClearItems() { m_items.clear(); }
    void ClearLatest();
    void StartOver();
    void AnswerReply(int32_t result);

    ViewPageframeUI* m_owner { nullptr };
    std::vector<std::unique_ptr<CalendarItem>> m_items;
    std::vector<std::string> m_links;
    bool m_loaded { false };
    float m_resetTimer { 0 };

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_newsBasePanel { nullptr };
    VisualComponent* m_calendarBasePanel { nullptr };
    VisualComponent* m_itemListPanel { nullptr };
    VisualComponent* m_dotPanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCHTMLViewer* m_latestLabel { nullptr };
    VCLabel* m_timeLabel { nullptr };
    VCLabel* m_eventLabel { nullptr };
    VCLabel* m_noneLabel { nullptr };
    VCLabel* m_colourLabels[kColourLabels] {};
    VCListBox* m_newsList { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
};
