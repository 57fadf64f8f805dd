#pragma once

#include "screens/convertiblebond/BondListPage.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class VCButton;
class VCLabel;
class VCListBox;
class VisualComponent;

// One bond of a bond-strategy list: the strategy's figures for it, the live
// quote of its underlying stock and the bond's own last price. A plain value
// owned by its page; main thread only.
struct ConvertibleBondItem {
    int32_t rowY { 0 };
    int32_t rowHeight { 0 };
    int32_t sourceIndex { 0 };
    std::string bondCode;
    std::string bondName;
    std::string stockCode;
    std::string stockName;
    std::string classification;
    float value10012 { 0 };
    float conversionPrice { 0 };
    std::string date10006;
    std::string date10007;
    std::string text10011;
    std::string periodStart;
    std::string periodEnd;
    std::string date10010;
    float value10015 { 0 };
    float value10016 { 0 };
    float value10017 { 0 };
    float value10018 { 0 };
    float value10019 { 0 }; // the stock's close
    float value10020 { 0 }; // and its change
    int32_t count10021 { 0 };
    float value10022 { 0 };
    bool mark1 { false };
    bool mark2 { false };
    bool mark3 { false };
    float parity { 0 };
    // Per cent: the bond's last price over `parity` while both are known,
    // the reply's `value10012` otherwise, so the premium drawn agrees with
    // the prices drawn beside it.
    float shownPremium { 0 };
    double stockOpen { 0 };
    double stockHigh { 0 };
    double stockLow { 0 };
    double stockPrice { 0 };
    std::string subscriptionId;
    float staleTime { 0 };
    float matchDelay { 0 };
    bool quoteSeen { false };
    bool inView { false };
    bool included { true };
    bool dateReached { false };
    double bondPrice { 0 };

    // The stock's price, open, high and low from the realtime quote store;
    // a stock without a quote keeps them.
    void RefreshStockQuote();
    // The bond's last price from the stored text of its match record, then
    // the parity and premium; a record without a match leaves them.
    void ApplyBondQuote(const std::string& nodeText);
    // stockPrice × 100 / conversionPrice (0 without a conversion price),
    // and the premium shown with it.
    void ComputeParity();
};

// The bond lists of one bond-strategy service: a tab per strategy (its id is
// the tab button's Hint), the strategy's bonds with their stock's live quote
// and day candle and the bond's own price, sortable by the sort buttons over
// the columns; a second view lists the same bonds in the page frame's stock
// list beside the analysis screen. Lists whose strategy id starts "A104"
// drop bonds whose conversion parity leaves the strategy's band.
//
// This class holds all the logic; the after and AS lists only change their
// tab and sort-button counts, default sort column, sort header, sort keys
// and row drawing. The stocks of the rows on screen stay subscribed on the
// stock feed; the bonds' prices come from the match list (slot 4), asked at
// most once a second or at once when 20 codes wait. Main thread only.
class ConvertibleBondBeforeUI : public BondListPage {
public:
    static constexpr int32_t kMaxTabs = 5;
    static constexpr int32_t kMaxSortButtons = 9;
    static constexpr int32_t kViewButtons = 2;
    static constexpr int32_t kReplyOrder = 2;
    static constexpr float kMatchDelay = 0.1f;
    static constexpr float kResortDelay = 0.1f;
    static constexpr float kParityFloor = 80.0f;
    static constexpr float kParityCeiling = 100.0f;
    // Messages.
    static constexpr int32_t kMsgStrategyReply = 316;
    // Display texts.
    static constexpr int32_t kIntegerText = 16;
    static constexpr int32_t kPercentText = 70;

    ConvertibleBondBeforeUI();
    ~ConvertibleBondBeforeUI() override;

    std::string ClassName() const override { return "ConvertibleBondBeforeUI"; }
    UI* New() const override { return new ConvertibleBondBeforeUI(); }
    std::string LayoutFileName() const override { return "convertiblebeforeui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void ApplyEdition(int32_t edition) override;
    void ResetSelection() override { }

    // -- what the three lists differ in
    virtual int32_t GetTabCount() const { return 3; }
    virtual int32_t GetSortButtonCount() const { return 7; }
    virtual void ApplyDefaultSort();
    virtual void LayoutSortButtons();
    virtual void SortRows();
    virtual void DrawRows(VisualComponent* panel);

    // -- handlers and data steps
    void SelectStrategyTab(VisualComponent* button);
    void SelectView(VisualComponent* button);
    void OnSortButton(VisualComponent* button);
    void OnRowPress(VisualComponent* panel, int32_t x, int32_t y);
    void OnRowDrag(VisualComponent* panel, int32_t x, int32_t y);
    void OnRowRelease(VisualComponent* panel, int32_t x, int32_t y);
    ConvertibleBondItem* FindRowAt(int32_t x, int32_t y) const;
    void LayoutRows();
    void ClearRows() override;
    void CollectSymbols();
    void BuildMatchMap();
    void BuildRows();
    void ApplyMatches();

    // What the tests and the state report read.
    const std::vector<std::unique_ptr<ConvertibleBondItem>>& Rows() const { return rows; }
    int32_t ViewIndex() const { return viewIndex; }
    const std::string& StrategyId() const { return strategyId; }
    int32_t SortColumn() const { return sortColumn; }
    int32_t SortDirection() const { return sortDirection; }
    float MatchRequestDelay() const { return matchRequestDelay; }
    float ResortDelay() const { return resortDelay; }
    VCButton* TabButton(int32_t i) const { return i >= 0 && i < kMaxTabs ? m_funcButtons[i] : nullptr; }
    VCButton* SortButton(int32_t i) const { return i >= 0 && i < kMaxSortButtons ? m_sortButtons[i] : nullptr; }
    VCButton* ViewButton(int32_t i) const { return i >= 0 && i < kViewButtons ? m_viewButtons[i] : nullptr; }
    VCButton* ArrowButton() const { return m_arrowButton; }
    VCLabel* IndustryLabel() const { return m_industryLabel; }
    int32_t StrategyRequestsSent() const { return m_strategyRequests; }
    // The chosen strategy's request: a failed reply asks it again after 2 s,
    // doubling to 60 s, and only the first failure in a row is told.
    const RequestChain& StrategyAsk() const { return m_strategyAsk; }

protected:
    // The widths of the selected tab's title list box.
    const std::vector<int32_t>& ColumnWidths() const;
    // The left of column c (the sum of the widths before it).
    int32_t ColumnLeft(int32_t column) const;
    // Places sort buttons [first, last) over the columns from `column` on.
    void PlaceSortButtons(int32_t first, int32_t last, int32_t column);
    // Shows the arrow at the sort button, pressed for descending, or hides it
    // in the reply's order; false when hidden.
    bool PlaceArrow();
    // One cell: the template at column c of the row at offset dy.
    void DrawCell(VisualComponent* panel, VisualComponent* control, int32_t column, const std::string& text,
                  int32_t dy);
    void DrawMark(VisualComponent* panel, int32_t column, bool mark, int32_t dy);
    void DrawSigned(VisualComponent* panel, int32_t column, const std::string& text, double sign, int32_t dy);
    // Columns 0-4, the same in every list.
    void DrawCommonColumns(VisualComponent* panel, ConvertibleBondItem& row, int32_t dy);
    // The visible rows: each in view gets the class columns drawn by `draw`.
    template <typename DrawClass> void DrawVisibleRows(VisualComponent* panel, bool whiteText, DrawClass draw);
    // After a live quote: the parity band of "A104…" lists drops the row.
    void CheckLiveParity(ConvertibleBondItem& row);

    VCListBox* m_titleListBoxes[kMaxTabs] {};
    VCButton* m_funcButtons[kMaxTabs] {};
    VCButton* m_viewButtons[kViewButtons] {};
    VCButton* m_sortButtons[kMaxSortButtons] {};

    float requestDelay { 0 };
    float resortDelay { 0 };
    float matchRequestDelay { 0 };
    int32_t tabIndex { 0 };
    int32_t viewIndex { 0 };
    std::string strategyId;
    std::vector<std::unique_ptr<ConvertibleBondItem>> rows;
    ConvertibleBondItem* pressedRow { nullptr };
    int32_t sortColumn { -1 };
    int32_t sortDirection { kReplyOrder };
    std::map<std::string, std::string> matchTexts;
    int32_t m_strategyRequests { 0 };
    RequestChain m_strategyAsk;
};

// Converted bonds: two tabs, five sort buttons, sorted by the second.
class ConvertibleBondAfterUI : public ConvertibleBondBeforeUI {
public:
    std::string ClassName() const override { return "ConvertibleBondAfterUI"; }
    UI* New() const override { return new ConvertibleBondAfterUI(); }
    std::string LayoutFileName() const override { return "convertibleafterui.xml"; }
    int32_t GetTabCount() const override { return 2; }
    int32_t GetSortButtonCount() const override { return 5; }
    void ApplyDefaultSort() override;
    void LayoutSortButtons() override;
    void SortRows() override;
    void DrawRows(VisualComponent* panel) override;
};

// Asset-swap bonds: five tabs, nine sort buttons, sorted by the fifth.
class ConvertibleBondASUI : public ConvertibleBondBeforeUI {
public:
    static constexpr int32_t kDefaultSortButton = 4;
    std::string ClassName() const override { return "ConvertibleBondASUI"; }
    UI* New() const override { return new ConvertibleBondASUI(); }
    std::string LayoutFileName() const override { return "convertibleasui.xml"; }
    int32_t GetTabCount() const override { return 5; }
    int32_t GetSortButtonCount() const override { return 9; }
    void ApplyDefaultSort() override;
    void LayoutSortButtons() override;
    void SortRows() override;
    void DrawRows(VisualComponent* panel) override;
};

// Registers the three bond-strategy lists with the main frame's page makers.
void RegisterConvertibleBondStrategyPages();
