#pragma once

#include "screens/industry/EtfRules.h"
#include "screens/industry/GridEntry.h"
#include "screens/pageframe/GrouplessPageframeUI.h"
#include "ui/ChildHolder.h"
#include "ui/RequestChain.h"
#include "ui/TextDialogs.h"

#include <cstdint>
#include <string>
#include <vector>

class VCButton;
class VCLabel;
class VCListBox;
class VCScrollBar;
class VisualComponent;
struct DisplayRect;

// The ETF page: four tabs (hot ETFs, the funds holding the stocks of one
// strategy set, the holdings of the symbols of another, the captain's
// choice). An ETF chosen in a grid shows its composition (an industry pie,
// the industries and the sortable companies) or the changes between its
// two latest holding snapshots. Every request carries the class name as
// tag. Main thread only.
class EtfPageframeUI : public GrouplessPageframeUI {
public:
    static constexpr int32_t kTabs = 4;
    static constexpr int32_t kElements = 2;
    static constexpr int32_t kTitleButtons = 13;
    static constexpr float kSoon = 0.01f;
    // Detached-window type of a stock.
    static constexpr int32_t kStockWindow = 0;

    EtfPageframeUI();
    ~EtfPageframeUI() override;

    std::string ClassName() const override { return "EtfPageframeUI"; }
    UI* New() const override { return new EtfPageframeUI(); }
    std::string LayoutFileName() const override { return "etfpageframeui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void OpenManual() override;
    Manual2UI* GetManual() { return m_manual.Get(); }
    std::string GetTopText() const;

    void SelectTab(VisualComponent* button);
    void FillEntries();
    void SelectElement(VisualComponent* button);

    // -- the entry grids; points relative to the panel
    void PaintEntryGrid(VisualComponent* panel);
    void OnEntryPress(int32_t x, int32_t y);
    void OnEntryRelease(int32_t x, int32_t y);

    // -- composition
    void BuildHoldings();
    void SortCompanies();
    void PaintComposition(VisualComponent* panel);
    void OnCompositionPress(int32_t x, int32_t y);
    void PaintIndustryHeaderCell(VisualComponent* list, int32_t index, const DisplayRect& cell);
    void PaintCompanyHeaderCell(VisualComponent* list, int32_t index, const DisplayRect& cell);

    // -- changes and funds
    void BuildChanges();
    void BuildFunds();
    void PaintChangeCell(VisualComponent* list, int32_t index, const DisplayRect& cell);
    void PaintFundCell(VisualComponent* list, int32_t index, const DisplayRect& cell);
    void OnChangePress();

    // -- state the tests and pictures read
    int32_t Tab() const { return tab; }
    const std::vector<industry::GridEntry>& Entries() const { return entries; }
    const std::vector<EtfIndustry>& Industries() const { return industries; }
    const std::vector<EtfCompany>& Companies() const { return companies; }
    const std::vector<ColorRGBA>& Palette() const { return palette; }
    int32_t SortDirectionState() const { return sortDirection; }
    float HoldingsCountdown() const { return asks.Countdown(HoldingsStep); }
    float EquityCountdown() const { return asks.Countdown(EquityStep); }
    VCButton* TabButton(int32_t k) const { return k >= 0 && k < kTabs ? m_funcButtons[k] : nullptr; }
    VCButton* ElementButton(int32_t k) const { return k >= 0 && k < kElements ? m_elementButtons[k] : nullptr; }
    VisualComponent* GridPanel() const { return m_brokerListPanel; }
    VisualComponent* CreditPanel() const { return m_creditListPanel; }
    VisualComponent* CompositionPanel() const { return m_etfPanel; }
    VCButton* CellTemplate() const { return m_cellButton; }
    VCListBox* ChangeList() const { return m_changeList; }
    VCListBox* FundList() const { return m_fundList; }
    VCLabel* TitleLabel() const { return m_titleLabel; }
    VCLabel* NoDataLabel() const { return m_noDataLabel; }
    VCLabel* NoChangeLabel() const { return m_noChangeLabel; }
    VCLabel* NoIndustryLabel() const { return m_noIndustryLabel; }
    etf::CompositionLayout Layout() const;
    // Names of the controls the handlers use.
    static const std::vector<std::string>& ControlNames();

protected:
    int32_t HitEntry(VisualComponent* panel, int32_t x, int32_t y) const;
    void SelectEntry(size_t index);
    void SetGridScroll(bool keepPosition);
    void SetCompositionScroll(bool keepPosition);
    void FitListOnto(VisualComponent* panel);
    void PlaceTitleAbove(VisualComponent* control);
    void ClearHoldingLists();
    void OpenStockWindow(const std::string& code);
    // True when `result` failed, after asking for a token or showing the
    // error (unless `tell` is false: the member heard of it already).
    bool ReplyFailed(int32_t result, bool tell = true);

    int32_t tab { 0 };
    int32_t element { 0 };
    // Three requests that stand alone, each asked (or its list built from
    // what the data center holds) when its countdown runs out.
    enum AskStep : size_t { HoldingsStep, EquityStep, FundsStep };
    RequestChain asks;
    std::vector<industry::GridEntry> entries; // ETFs or symbols, by the tab
    int32_t pressedEntry { -1 };
    std::vector<EtfIndustry> industries;
    std::vector<EtfCompany> companies;
    int32_t sortColumn { etf::SortWeight };
    int32_t sortDirection { etf::Descending };
    std::vector<ColorRGBA> palette;
    ChildHolder<Manual2UI> m_manual { this };

    VCButton* m_funcButtons[kTabs] {};
    VCButton* m_elementButtons[kElements] {};
    VisualComponent* m_stockListPanel1 { nullptr };
    VisualComponent* m_brokerListPanel { nullptr };
    VisualComponent* m_creditListPanel { nullptr };
    VCLabel* m_topLabel { nullptr };
    VCButton* m_cellButton { nullptr }; // "HLineButton"
    VCLabel* m_noDataLabel { nullptr };
    VCLabel* m_titleLabel { nullptr };
    VisualComponent* m_etfPanel { nullptr };
    VisualComponent* m_circleBasePanel { nullptr };
    VisualComponent* m_circlePanel { nullptr };
    VCListBox* m_industryHeader { nullptr };
    VCListBox* m_companyHeader { nullptr };
    VCListBox* m_changeList { nullptr };
    VCListBox* m_fundList { nullptr };
    VCLabel* m_rowLabel { nullptr }; // "EtfLabel"
    VCLabel* m_noIndustryLabel { nullptr };
    VCLabel* m_noChangeLabel { nullptr };
    VCButton* m_arrowButton { nullptr };
    VCScrollBar* m_compositionScroll { nullptr }; // "ScrollBar0"
    VCScrollBar* m_gridScroll { nullptr };        // "ScrollBar3"
};
