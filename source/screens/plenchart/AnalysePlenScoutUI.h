#pragma once

#include "net/FeedHolder.h"
#include "screens/plenchart/AnalysePlenChartUI.h"

#include <cstdint>
#include <string>
#include <vector>

class DataNode;
class VCScrollBar;

// One scout signal of the day as the list shows it.
struct PlenScoutRow {
    int32_t y { 0 };
    int32_t height { 0 };
    bool dateChange { false };
    std::string date;     // "YYYY/MM/DD"
    std::string time;     // "hh:mm:ss" and its suffix text
    std::string kindText; // "l", "ll"... or the short types' first letters
    std::string price;
    std::string change;   // pxSpread(pxSpreadRate)
    uint32_t colour { 0xFFFFFF }; // red in the lowest byte
    std::string type;
    int32_t sourceMarker { 2 };
    std::string signalName;
    int32_t ordinal { 0 };
};

// The Plen chart with the partner service's scout signals of the shown
// stock, newest first, from its two per-stock topics
// ("/topic/poolHistoryDaily." and "/topic/poolEmptyHistoryDaily." and the
// code), in the third of three side tabs; the first two show the chart's
// trade details and big-order table. Each day's rows are numbered and marked
// from the day's first signal on. Main thread only.
class AnalysePlenScoutUI : public AnalysePlenChartUI {
public:
    static constexpr int32_t kTabs = 3;
    static constexpr int32_t kTopics = 2;
    static constexpr int32_t kListTab = 2;
    static constexpr int32_t kTimeSuffixText = 78;
    static constexpr int32_t kStateText = 6999;
    static constexpr const char* kTopicPrefixes[kTopics] = { "/topic/poolHistoryDaily.",
                                                             "/topic/poolEmptyHistoryDaily." };
    static constexpr uint32_t kWhite = 0xFFFFFF;
    static constexpr uint32_t kGreen = 0x31A931;
    static constexpr uint32_t kRed = 0x3B3BE1;

    explicit AnalysePlenScoutUI(ViewPageframeUI* owner);
    ~AnalysePlenScoutUI() override = default;

    std::string ClassName() const override { return "AnalysePlenScoutUI"; }
    UI* New() const override { return new AnalysePlenScoutUI(owner); }
    std::string LayoutFileName() const override { return "analyseplenscoutui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    void SelectTab(VisualComponent* pressed);
    void DrawScoutRows(VisualComponent* panel);
    void RebuildScoutList();
    void LayoutScoutRows();

    // One element of "stocks"; false for a row whose time is too short to
    // cut its date and clock from (it is skipped).
    static bool ParseScoutRow(DataNode& element, PlenScoutRow& row);
    // The rows of both bodies, numbered and marked per day, newest first.
    static std::vector<PlenScoutRow> BuildScoutRows(const std::string& historyBody, const std::string& emptyBody);
    static std::string SignalNameOf(const std::string& type);
    static bool ScoutRowEarlier(const PlenScoutRow& a, const PlenScoutRow& b);
    static bool ScoutRowLater(const PlenScoutRow& a, const PlenScoutRow& b) { return ScoutRowEarlier(b, a); }

    const std::vector<PlenScoutRow>& Rows() const { return m_rows; }
    const std::string& TopicId(int32_t k) const { return m_ids[k]; }
    const std::string& Topic(int32_t k) const { return m_topics[k]; }

private:
    void SetTopics(const std::string& code);
    void GiveBackTopics();
    void TakeBody(int32_t k);

    VCButton* m_tabButtons[kTabs] {};
    VisualComponent* m_itemListPanel { nullptr };
    VisualComponent* m_triggerBoardPanel { nullptr };
    VisualComponent* m_triggerPanel { nullptr };
    VisualComponent* m_linePanel { nullptr };
    VCLabel* m_triggerLabel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_scoutLabel { nullptr };
    VCLabel* m_timeLabel { nullptr };
    VCLabel* m_messageLabel { nullptr };
    VCLabel* m_priceLabel { nullptr };
    VCLabel* m_stateLabel { nullptr };
    VCLabel* m_decLabel { nullptr };
    VCLabel* m_noneLabel { nullptr };
    VCScrollBar* m_scrollBar { nullptr };
    std::string m_ids[kTopics];
    std::string m_topics[kTopics];
    std::string m_bodies[kTopics];
    std::vector<PlenScoutRow> m_rows;
    FeedHolder m_feeds;
};
