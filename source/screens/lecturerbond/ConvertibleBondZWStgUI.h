#pragma once

#include "screens/lecturerbond/ConvertibleBondZWPage.h"

class VCListBox;

// The lecturer service's strategy lists: the overall list's bonds under
// seven tabs, each with its own rule over the polled quotes and the
// service's figures (tab 2: today's signals of strategy "A101", all of them
// or the matched ones as "HistoryButton" says; tab 5: stocks of the
// treasury-share buy-back list), its own columns from its title list box and
// its own sort keys. Main thread only.
class ConvertibleBondZWStgUI : public ConvertibleBondZWPage {
public:
    static constexpr int32_t kTabs = zw_rows::kStrategyTabs;
    static constexpr int32_t kSignalTab = zw_rows::kSignalTab;
    static constexpr int32_t kSignalAnalysisTab = 12;
    static constexpr float kResortDelay = 1.0f;
    static constexpr float kHistoryPoll = 20.0f;
    static constexpr float kHistorySoon = 0.1f;
    static constexpr int32_t kHistoryFromHour = 9, kHistoryFromMinute = 0;
    static constexpr int32_t kAmberAtMost = 29;
    static constexpr const char* kSignalStrategy = "A101";

    ConvertibleBondZWStgUI();

    std::string ClassName() const override { return "ConvertibleBondZWStgUI"; }
    UI* New() const override { return new ConvertibleBondZWStgUI(); }
    std::string LayoutFileName() const override { return "convertiblezwstgui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;

    int32_t HitTestColumnTitle(int32_t x, int32_t y) override;
    void BuildRows() override;
    void EvaluateRow(ConvertibleBondRow& row) override;
    void OnListClick(VisualComponent* panel, int32_t x, int32_t y) override;
    void DrawRows(VisualComponent* panel) override;
    void SelectTab(VisualComponent* button) override;

    void SelectFuncTab(VisualComponent* button);
    void BuildHistoryRows();
    void OnHistoryButton();
    void LayoutColumnTitles();

    void SortTab0();
    void SortTab1And4();
    void SortTab2();
    void SortTab3();
    void SortTab5();
    void SortTab6();
    void DrawRowTab0(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy);
    void DrawRowTab1(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy);
    void DrawRowTab2(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy);
    void DrawRowTab3(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy);
    void DrawRowTab4(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy);
    void DrawRowTab5(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy);
    void DrawRowTab6(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy);

    int32_t CurrentFuncTab() const { return m_funcTab; }
    float HistoryTimer() const { return m_historyTimer; }
    // The signal tab's list of today: a failed reply asks it again after
    // 2 s, doubling to 60 s, and only the first failure in a row is told.
    const RequestChain& TodayAsk() const { return m_todayAsk; }
    VCButton* FuncButton(int32_t i) const { return i >= 0 && i < kTabs ? m_funcButtons[i] : nullptr; }
    VCButton* HistoryButton() const { return m_historyButton; }
    VCListBox* TitleList(int32_t i) const { return i >= 0 && i < kTabs ? m_titleLists[i] : nullptr; }

protected:
    void OnFirstQuotes() override;
    void SortRowsByState() override;
    void DrawRowCells(VisualComponent* panel, ConvertibleBondRow& row, int32_t dy) override;

private:
    bool HistoryDown() const;
    // The current tab's column widths (empty without a title list).
    const std::vector<int32_t>& ColumnWidths() const;
    // The cells every tab starts with: marks, stop mark, stock and industry.
    void DrawStockColumns(ConvertibleBondRow& row, int32_t dy);
    // Those and columns 2 to 5: the stock's change and price, the bond and
    // its price (tabs 0, 2, 3, 5 and 6).
    void DrawQuoteColumns(ConvertibleBondRow& row, int32_t dy);
    // Columns 2 to 7 of tabs 2, 3 and 5.
    void DrawSignalColumns(ConvertibleBondRow& row, int32_t dy);
    void DrawCount(int32_t column, int32_t value, bool amber, int32_t dy);
    void SortCurrentTab();

    VCButton* m_funcButtons[kTabs] {};
    VCListBox* m_titleLists[kTabs] {};
    VCButton* m_historyButton { nullptr };
    int32_t m_funcTab { 0 };
    float m_historyTimer { 0 };
    RequestChain m_todayAsk;
};

void RegisterConvertibleBondZWStrategyPage();
