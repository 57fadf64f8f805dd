#pragma once

#include "screens/convertiblebond/BondListPage.h"
#include "screens/convertiblebond/ConvertibleBondRow.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class VCButton;
class VCEdit;
class VCListBox;
class VisualComponent;

// The convertible-bond page: a scrollable table with one row per bond of
// the bond table whose stock is known and that has not expired (its terms,
// the stock's live price and day candle, the bond's live price, the
// conversion parity), sorted by a press on a column title; a second tab
// lists the same bonds in the page frame's stock list beside the analysis
// screen; a search field scrolls to a bond by code or name.
//
// The stocks of the rows on screen stay subscribed on the stock feed; the
// bonds' own quotes come from the match list (slot 4), asked at most once a
// second or at once when 20 codes wait. The lecturer-service bond lists
// derive from this page and replace its own virtual operations, so their
// order and contract are part of its interface. Main thread only.
class ConvertibleBondUI : public BondListPage {
public:
    static constexpr int32_t kColumns = 19;
    static constexpr int32_t kTypeButtons = 2;
    static constexpr int32_t kNewBadges = 10;
    // The receive-date column: the first build sorts by it, newest first.
    static constexpr int32_t kDefaultSortColumn = 10;
    static constexpr int32_t kTableOrder = 2;
    static constexpr float kBondDelay = 0.1f;
    // Messages.
    static constexpr int32_t kMsgFutureQuote = 39;
    static constexpr int32_t kMsgFutureClosed = 44;
    static constexpr int32_t kMsgDailyReset = 358;
    // Display texts.
    static constexpr int32_t kExistenceText = 101;
    static constexpr int32_t kStockTopicText = 4101;

    ConvertibleBondUI();
    ~ConvertibleBondUI() override;

    std::string ClassName() const override { return "ConvertibleBondUI"; }
    UI* New() const override { return new ConvertibleBondUI(); }
    std::string LayoutFileName() const override { return "convertibleui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    void ApplyEdition(int32_t edition) override;

    // -- the page's own operations, in this order (the bond lists replace them)
    virtual int32_t HitTestColumnTitle(int32_t x, int32_t y);
    virtual void BuildRows();
    // After a row's bond quote changed; the bond lists decide `included`.
    virtual void EvaluateRow(ConvertibleBondRow& row) { (void)row; }
    virtual void SortRows();
    virtual void CollectQuoteSymbols();
    virtual void OnListClick(VisualComponent* panel, int32_t x, int32_t y);
    virtual void DrawRows(VisualComponent* panel);
    virtual void SelectTab(VisualComponent* button);
    virtual void SortByColumn(int32_t column);
    virtual void UpdateSearchList(VisualComponent* edit);

    // -- rows, layout and quotes
    void ClearRows() override;
    void LayoutRows();
    ConvertibleBondRow* FindRowAt(int32_t x, int32_t y) const;
    void ScrollToBond(const std::string& code);
    void CacheBondQuotes();
    void ApplyBondQuotes();
    static std::string SplitDateToTwoLines(const std::string& text);

    // -- handlers
    void OnListPress(VisualComponent* panel, int32_t x, int32_t y);
    void DoSearch();
    void OnSearchEditPress();
    void OnSearchEditKey(int32_t key);
    void OnSearchListPick();

    // What the tests and the state report read.
    const std::vector<std::unique_ptr<ConvertibleBondRow>>& Rows() const { return rows; }
    int32_t Tab() const { return tab; }
    int32_t SortColumn() const { return sortColumn; }
    int32_t SortDirection() const { return sortDirection; }
    float CollectTimer() const { return collectTimer; }
    VCListBox* SearchListBox() const { return m_cbSearchListBox; }
    VCEdit* SearchEdit() const { return m_searchEdit; }
    VisualComponent* TitleLabel(int32_t column) const
    {
        return column >= 0 && column < kColumns ? m_titleLabels[column] : nullptr;
    }

protected:
    // The stock-list records of the included rows (six texts each).
    std::vector<std::string> BondListTexts() const;
    std::string BondPriceText(const ConvertibleBondRow& row) const;
    // After a row's quotes changed: its conditions counted and the row
    // evaluated; its stock-list texts (stock, bond, price) join `triples`.
    void TakeRowQuotes(ConvertibleBondRow& row, std::vector<std::string>& triples);
    // The stock list's rows take `triples` when the list shows.
    void ShowRowTexts(const std::vector<std::string>& triples);
    // Readies the search list for `text`: emptied, no row chosen, as wide
    // as the box. True when the text searches codes (it starts with a digit).
    bool StartSearchList(const std::string& text);
    // Lists a bond whose code starts with `text` (byCode) or whose name
    // holds it.
    void OfferSearchLine(const std::string& text, bool byCode, const std::string& code, const std::string& name);
    void DrawRow(ConvertibleBondRow& row, int32_t dy);
    // The row a release taps (the pressed row, no drag, a known stock), and
    // whether the tap fell on the row's industry cell; null otherwise.
    ConvertibleBondRow* TappedRow(VisualComponent* panel, int32_t x, int32_t y, bool& onIndustry);
    void DrawCell(VisualComponent* control, int32_t column, const std::string& text, int32_t dy);
    void ShowSearchLine(int32_t index);

    // Controls (any may be missing).
    VisualComponent* m_titlePanel { nullptr };
    VisualComponent* m_newPanel { nullptr };
    VisualComponent* m_titleLabels[kColumns] {};
    VCButton* m_typeButtons[kTypeButtons] {};
    VCButton* m_searchButton { nullptr };
    VCEdit* m_searchEdit { nullptr };
    VisualComponent* m_searchFrame { nullptr }; // the field's frame, shown with it
    VCListBox* m_cbSearchListBox { nullptr };

    float collectTimer { 0 };
    std::vector<std::unique_ptr<ConvertibleBondRow>> rows;
    ConvertibleBondRow* pressedRow { nullptr };
    int32_t tab { 0 };
    int32_t sortColumn { -1 };
    int32_t sortDirection { 0 };
    float requestTimer { 0 };
    std::map<std::string, std::string> bondQuoteCache;
};

// Registers the bond page with the main frame's page makers.
void RegisterConvertibleBondPage();
