#pragma once

#include "chart/SquarifiedTreemap.h"
#include "screens/industry/IndustryTiles.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GLBatch;

class VCButton;
class VCEdit;
class VCLabel;
class VCScrollBar;
class VisualComponent;

// The industry page: the sectors of today or of the last 3 to 20 days as a
// rising and a falling treemap beside a two-column ranking list (main
// sectors or sub-sectors, by amount, ratio or change), and grids of the
// concept sectors and business groups. Choosing a sector, concept or group
// fills the page's stock list with its member stocks. Every figure comes
// from the data center's lists; the page keeps only the tiles and cells it
// builds from them. Main thread only.
class IndustryPageframeUI : public ViewPageframeUI {
public:
    static constexpr int32_t kFuncButtons = 2;
    static constexpr int32_t kTypeButtons = 3;
    static constexpr int32_t kSortButtons = 3;
    static constexpr int32_t kDayButtons = 5;
    enum TypeTab : int32_t { TabIndustry = 0, TabConcept = 1, TabGroup = 2 };
    enum FuncTab : int32_t { MainSectors = 0, SubSectors = 1 };
    static constexpr float kRankingPeriod = 30.0f;
    static constexpr float kListRetry = 5.0f;
    static constexpr float kListsAfterShow = 0.1f;
    static constexpr int32_t kTitleButtons = 29;
    // The analysis screens of PageButton 1 and 2 per edition.
    static const char* const kEditionScreens[GameCenter::kEditionCount][2];

    IndustryPageframeUI();
    ~IndustryPageframeUI() override;

    std::string ClassName() const override { return "IndustryPageframeUI"; }
    UI* New() const override { return new IndustryPageframeUI(); }
    std::string LayoutFileName() const override { return "industrypageframeui.xml"; }

    void OnCreate(UICreateContext& context) override;
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void FitToFrame() override;
    // The analysis tabs of edition `edition` (0-6).
    void ApplyEdition(int32_t edition) override;
    void ReloadGroups() override;
    void ResetSelection() override { }
    void OpenCurrentStock(const std::string& link) override;

    // -- tabs and the industry chain
    void OnTypeButton(VisualComponent* button);
    void OnFuncButton(VisualComponent* button);
    void OnSortButton(VisualComponent* button);
    void OnDayButton(VisualComponent* button);
    void RequestSectorStocks();
    void FillStocksFromSector();
    void FillStocksFromGroup();
    void FillStocksFromConcept();

    // -- tiles, treemaps, ranking list and grids
    void BuildTiles();
    void ClearTiles();
    void LayoutRows();
    void ReloadConcepts();
    void OnFilterChanged();
    void OnClearFilter();
    void PaintRankingList(VisualComponent* panel);
    void PaintTreemap(VisualComponent* panel);
    void PaintConceptGrid(VisualComponent* panel);
    void PaintGroupGrid(VisualComponent* panel);
    // Positions relative to the control.
    void OnRankingListDown(int32_t x, int32_t y);
    void OnRankingListUp(int32_t x, int32_t y);
    void OnTreemapDown(int32_t x, int32_t y);
    void OnTreemapUp(int32_t x, int32_t y);
    void OnGridDown(bool concepts, int32_t x, int32_t y);
    void OnGridUp(bool concepts, int32_t x, int32_t y);
    // Absolute points; the tile or cell index, or -1.
    int32_t HitTestRankingList(int32_t x, int32_t y) const;
    int32_t HitTestGrid(const std::vector<IndustryCell>& cells, int32_t x, int32_t y) const;
    // A point relative to the treemap panel; the tile index, or -1.
    int32_t HitTestTreemap(int32_t x, int32_t y) const;

    // -- state the tests and pictures read
    int32_t FuncTabIndex() const { return m_funcTab; }
    int32_t DayTab() const { return m_dayTab; }
    int32_t TypeTabIndex() const { return m_typeTab; }
    float RankingCountdown() const { return m_asks.Countdown(RankingStep); }
    float ConceptCountdown() const { return m_asks.Countdown(ConceptStep); }
    const std::string& SelectedName() const { return m_selectedName; }
    const std::vector<std::unique_ptr<IndustryTile>>& Tiles() const { return m_tiles; }
    const std::vector<TreemapRect>& RisingRects() const { return m_risingRects; }
    const std::vector<TreemapRect>& FallingRects() const { return m_fallingRects; }
    const std::vector<IndustryCell>& ConceptCells() const { return m_conceptCells; }
    const std::vector<IndustryCell>& GroupCells() const { return m_groupCells; }
    std::string TopCaption() const;
    // The class name of analysis tab `index`.
    std::string TabClass(size_t index) const;
    VCButton* TypeButton(int32_t i) const { return m_typeButtons[i]; }
    VCButton* FuncButton(int32_t i) const { return m_funcButtons[i]; }
    VCButton* SortButton(int32_t i) const { return m_sortButtons[i]; }
    VCButton* DayButton(int32_t i) const { return m_dayButtons[i]; }

protected:
    GameCenter* Center() const { return CurrentCenter(); }
    // A reply failed: 401 asks for a new token, another code shows its box.
    void ReplyFailed(int32_t result);
    // A grid list failed: its box once per showing, then a quiet retry.
    void ListFailed(int32_t result, bool& shown, size_t step);
    // The selection changed: the feeds of the stocks shown are given back.
    void DropShownStocks();
    void FillStocks(const std::vector<std::string>& symbols);
    void ReloadCells(bool concepts);
    void SelectTile(int32_t index);
    void SelectCell(bool concepts, int32_t index);
    void PaintGrid(VisualComponent* panel, const std::vector<IndustryCell>& cells);
    // A row's bar (collected in `bars`), and its texts and rule.
    void PaintRankingBar(const IndustryTile& tile, int32_t y, int32_t dx, double m, int32_t quarterWidth,
                         GLBatch& bars);
    void PaintRankingRow(const IndustryTile& tile, int32_t y, int32_t dx);
    void PlaceAnalysisTabs(bool onlyChart);
    void SetPressed(VCButton* const* buttons, int32_t count, VisualComponent* clicked, int32_t& index);
    // SetPressed for a choice that stays made: a click on none of the buttons
    // keeps `index` as it was and gives false.
    bool PressAnother(VCButton* const* buttons, int32_t count, VisualComponent* clicked, int32_t& index);

    VCButton* m_funcButtons[kFuncButtons] {};
    VCButton* m_typeButtons[kTypeButtons] {};
    VCButton* m_sortButtons[kSortButtons] {};
    VCButton* m_dayButtons[kDayButtons] {};
    VisualComponent* m_industryBasePanel { nullptr };
    VisualComponent* m_industryListPanel { nullptr };
    VisualComponent* m_hLinePanel { nullptr };
    VisualComponent* m_vLinePanel { nullptr };
    VCLabel* m_rateLabel { nullptr };
    VCLabel* m_nameLabel { nullptr };
    VCLabel* m_diffLabel { nullptr };
    VCLabel* m_hintLabel { nullptr };
    VCLabel* m_topLabel { nullptr };
    VisualComponent* m_industryRatePanel { nullptr };
    VisualComponent* m_conceptBasePanel { nullptr };
    VisualComponent* m_conceptPanel { nullptr };
    VisualComponent* m_groupBasePanel { nullptr };
    VisualComponent* m_groupPanel { nullptr };
    VCButton* m_cellButton { nullptr }; // "HLineButton"
    VCEdit* m_filterEdit { nullptr };
    VCButton* m_clearButton { nullptr };
    VCScrollBar* m_gridScroll { nullptr }; // "ScrollBar0"
    VCScrollBar* m_rankingScroll { nullptr }; // "ScrollBar3"
    VCButton* m_sectorListButton { nullptr }; // opens the sector list comparison

    int32_t m_funcTab { 0 };
    int32_t m_valueKind { 0 };
    int32_t m_dayTab { 0 };
    int32_t m_typeTab { 0 };
    // The page's requests: the long ranking (its reply arms the short
    // one), the summaries, the stocks the top label names, the concept list
    // and the group list. A failed ranking, summary or stock reply is asked
    // again with the chain's backoff; the two lists retry on their own.
    enum AskStep : size_t { RankingStep, ShortStep, SummaryStep, StocksStep, ConceptStep, GroupStep };
    RequestChain m_asks;
    std::string m_selectedName;
    std::vector<std::unique_ptr<IndustryTile>> m_tiles;
    std::vector<TreemapRect> m_risingRects;
    std::vector<TreemapRect> m_fallingRects;
    std::vector<IndustryCell> m_conceptCells;
    std::vector<IndustryCell> m_groupCells;
    // What the last mouse-down hit, by index (-1: nothing).
    int32_t m_pressedTile { -1 };
    int32_t m_pressedCell { -1 };
    // The grid list errors already shown this showing.
    bool m_conceptErrorShown { false };
    bool m_groupErrorShown { false };
};
