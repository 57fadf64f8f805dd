#pragma once

#include "ui/CustomUI.h"
#include "ui/RequestChain.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameCenter;
class HTMLDocument;
class VCButton;
class VCHTMLViewer;
class VCLabel;
class VCListBox;
class VCScrollBar;
class ViewPageframeUI;
struct VCHandlerArgs;
namespace pane {
class PaneClip;
}

// The holder groups of the shareholding page: six major groups (holders of
// at least a number of lots) and six minor groups (holders of at most one).
constexpr int32_t kShareholdingGroups = 6;
constexpr int32_t kShareholdingLevels = 15;

// One week of the shareholding page: the week's bar, its distribution summed
// into the six major and six minor groups, and the insiders' holdings. A
// plain value; fields no source fills stay 0.
struct ShareholdingWeek {
    std::string date;      // the bar's eight digits
    std::string longDate;  // text 107: year/month/day
    std::string shortDate; // text 106: month/day
    std::string axisLabel; // month or year on the date axis, mostly empty
    float open { 0 };
    float close { 0 };
    float high { 0 };
    float low { 0 };
    int32_t volume { 0 };
    int32_t allShares { 0 };
    int32_t holders { 0 };
    int32_t insiders { 0 }; // the directors' and supervisors' holding
    // Shares in percent; NaN where a level's share was no share (outside
    // 0-100 or not finite): the group's share is then unknown and shows "—".
    float majorPercent[kShareholdingGroups] {};
    int64_t majorHolders[kShareholdingGroups] {}; // counts are summed whole, never clamped
    int32_t majorShares[kShareholdingGroups] {};
    int32_t majorChange[kShareholdingGroups] {};
    float minorPercent[kShareholdingGroups] {};
    int64_t minorHolders[kShareholdingGroups] {};
    int32_t minorShares[kShareholdingGroups] {};
    int32_t minorChange[kShareholdingGroups] {};
    float freePercent[kShareholdingGroups] {};
    int32_t freeShares[kShareholdingGroups] {};
    int32_t freeChange[kShareholdingGroups] {};
    float average { 0 }; // shares per holder
};

// Whether a share in percent can be shown: finite and inside 0-100, with
// the little past 100 that levels rounded to hundredths may sum to.
bool IsShownShare(float percent);
// Display text `id` with its leading arguments and a group's share as its
// last figure ("%.2f"), the share "—" when it is unknown (NaN: one of its
// levels was no share).
std::string ShareText(int32_t id, float percent);
std::string ShareText(int32_t id, const std::string& leading, float percent);
std::string ShareText(int32_t id, int32_t lots, const std::string& change, float percent);

// One row of the major-holder list: its place, the name laid out as HTML of
// its own and the four cell texts.
struct MajorHolderRow {
    MajorHolderRow();
    ~MajorHolderRow();
    int32_t Top { 0 };
    int32_t Height { 0 };
    int32_t NameHeight { 0 };
    std::unique_ptr<HTMLDocument> Name;
    std::string Shares;
    std::string Percent;
    std::string Cell2;
    std::string Change;
};

// The scales of the weeks in view.
struct ShareholdingScales {
    float priceTop { 0 };
    float priceBottom { 0 };
    int32_t majorTop { 0 };
    int32_t majorBottom { 0 };
    int32_t minorTop { 0 };
    int32_t minorBottom { 0 };
    int32_t majorChangeScale { 0 };
    int32_t minorChangeScale { 0 };
    float averageTop { 0 };
    float averageBottom { 0 };
    int32_t holdersTop { 0 };
    int32_t holdersBottom { 0 };
};

// The holder summary of a month: the largest increase, the largest decrease
// (the first record wins a tie) and the new holders joined by text 1807.
struct HolderSummary {
    int32_t increase { -1 }; // record index, -1 for none
    int32_t decrease { -1 };
    int32_t bestIncrease { 0 };
    int32_t bestDecrease { 0 };
    std::string newcomers; // raw names
    int32_t latestMonthKey { 0 };
    // Adds one record: its date key (year x 100 + month, 0 when unread), its
    // change text and name; `newText` marks a new holder.
    void Add(int32_t index, int32_t monthKey, const std::string& change, const std::string& name,
             const std::string& newText);
};

// The shareholding page of one stock, in three pages: the structure of the
// holdings by holder group week by week (three charts, a list and three
// descriptions), the ten largest holders (two charts, a list and a summary)
// and the directors' and supervisors' holdings (a list and a summary). Made
// once by a page frame, which it keeps as a plain pointer. Main thread only.
class AnalyseShareholderUI : public CustomUI {
public:
    static constexpr int32_t kPages = 3;
    static constexpr int32_t kDefaultWeeks = 45;
    static constexpr int32_t kRequestCount = 999;
    static constexpr int32_t kDistribColumns = 6;
    static constexpr int32_t kDirectorColumns = 5;
    // The steps of the data chain in the order one frame takes them; the
    // chain runs weekly K-lines, supervisors, distribution, top holders,
    // holder changes, directors.
    enum ChainStep : size_t { WeeklyStep, DistributionStep, SupervisorStep, HoldersStep, ChangesStep, DirectorsStep };

    explicit AnalyseShareholderUI(ViewPageframeUI* owner);
    ~AnalyseShareholderUI() override;

    std::string ClassName() const override { return "AnalyseShareholderUI"; }
    UI* New() const override { return new AnalyseShareholderUI(m_owner); }
    std::string LayoutFileName() const override { return "analyseshareholderui.xml"; }
    void OnCreate(UICreateContext& context) override;
    void OnRelease() override { }
    void Update(float seconds) override;
    void OnShow(bool visible) override;
    void OnMessage(UIMessage& message, bool& handled) override;
    void OnResize(int32_t width, int32_t height) override;

    // -- pages and groups
    void OnMajorButton(VisualComponent* button);
    void OnMinorButton(VisualComponent* button);
    void SelectPage(VisualComponent* button);

    // -- weeks, the weekly list and the descriptions
    void BuildWeekRows();
    void PaintDistribCell(VisualComponent* list, const VCHandlerArgs& args);
    void PaintHeaderCell(VisualComponent* list, const VCHandlerArgs& args);

    // -- charts, cursor and legends
    void ComputeScales();
    void PaintRatioChart(VisualComponent* panel);
    void PaintDistributionChart(VisualComponent* panel);
    void PaintInnerChart(VisualComponent* panel);
    void PaintPieceChart(VisualComponent* panel);
    void PaintHolderChart(VisualComponent* panel);
    void OnChartDoubleClick(VisualComponent* panel, int32_t x, int32_t y);
    void OnChartMouseMove(VisualComponent* panel, int32_t x, int32_t y);
    void PlaceCursor();
    void SnapCursor();
    void ResetLegends();
    void ShowRowLegends(const ShareholdingWeek& row);

    // -- major holders and directors
    void BuildMajorHolders();
    void BuildDirectorList();
    void ClearHolderRows();
    void PaintHolderList(VisualComponent* panel);
    void PaintTitleCell(VisualComponent* list, const VCHandlerArgs& args);
    void PaintDirectorCell(VisualComponent* list, const VCHandlerArgs& args);

    // Major and minor group tables.
    static int32_t MajorThreshold(int32_t group);
    static int32_t MinorThreshold(int32_t group);
    static int32_t MajorFirstLevel(int32_t group);
    static int32_t MinorLastLevel(int32_t group);
    // Year x 100 + month of a date text read as four digits, `separator`
    // (none when 0) and two digits; 0 when it does not read so.
    static int32_t MonthKey(const std::string& text, char separator);

    const std::vector<ShareholdingWeek>& Weeks() const { return m_weeks; }
    const std::vector<std::unique_ptr<MajorHolderRow>>& HolderRows() const { return m_holderRows; }
    const ShareholdingScales& Scales() const { return m_scales; }
    VisualComponent* Control(const std::string& name);
    VCListBox* ListBox(const std::string& name);
    VCHTMLViewer* Viewer(const std::string& name);
    const std::string& Symbol() const;
    int32_t ScrollBarMax() const;
    int32_t ScrollBarPosition() const { return FirstVisible(); }

    RequestChain chain;
    int32_t page { 0 };
    int32_t majorGroup { 1 };
    int32_t minorGroup { 3 };
    int32_t visibleWeeks { kDefaultWeeks };
    float barWidth { 0 };
    int32_t cursorX { 0 };
    int32_t snappedX { 0 };
    bool cursorOn { false };
    int32_t selected { -1 };
    int32_t pendingLegend { -1 }; // week index, -1 for none

private:
    GameCenter* Center() const;
    void RestartChain();
    // The newest weeks without a cursor, the chain asked again from its first
    // step and the page shown anew.
    void StartOver();
    // Presses one of a row of group buttons and shows the weeks of its group.
    void SelectGroup(VCButton* const* buttons, int32_t& group, VisualComponent* button);
    std::vector<RequestChain::Step> ChainSteps();
    // Marks a data reply handled and hands it to the chain when it answers
    // `step` (kNone: none); true, after asking for a token or showing the
    // error the member has not heard of yet, when it failed.
    bool ReplyFailed(int32_t result, bool& handled, size_t step);
    int32_t FirstVisible() const;
    void FillDescriptions();
    void SetNoDataCaption();
    // The chart frame: no-data caption, grid and labels; false when there is
    // nothing more to draw.
    bool ChartFrame(VisualComponent* panel);
    void DrawDateAxis(VisualComponent* panel);
    void DrawCursor(VisualComponent* panel, VCHTMLViewer* legend, bool dateBox);
    // The frame of every weekly chart: the no-data caption and the grid, then
    // `draw` in the panel's clip (given the panel's top and height), the date
    // axis and the cursor with its legend.
    void PaintWeekChart(VisualComponent* panel, VCHTMLViewer* legend, bool dateBox,
                        const std::function<void(pane::PaneClip& clip, float top, float height)>& draw);
    void PaintChangeChart(VisualComponent* panel, bool major);
    void DrawSplitCell(VCListBox& list, const std::string& text, const DisplayRect& rect, const VCColor* upper,
                       const VCColor* lower);
    std::string LayOutPieces(const std::string& text, int32_t width);

    VisualComponent* m_bgPanel { nullptr };
    VisualComponent* m_funcPanel { nullptr };
    VisualComponent* m_titleLabels[3] {};
    VisualComponent* m_linePanels[3] {};
    VCButton* m_majorButtons[kShareholdingGroups] {};
    VCButton* m_minorButtons[kShareholdingGroups] {};
    VisualComponent* m_chartBasePanels[3] {};
    VisualComponent* m_pieceBasePanels[3] {};
    VisualComponent* m_rightBasePanels[3] {};
    VCLabel* m_numLabel { nullptr };
    VCLabel* m_dateLabel { nullptr };
    VisualComponent* m_xPanel { nullptr };
    VCLabel* m_xLabel { nullptr };
    VCLabel* m_noDataLabel { nullptr };
    VisualComponent* m_ratioPanel { nullptr };
    VisualComponent* m_distributionPanel { nullptr };
    VisualComponent* m_innerPanel { nullptr };
    VisualComponent* m_piecePanel { nullptr };
    VisualComponent* m_holderPanel { nullptr };
    VCLabel* m_lNumLabel { nullptr };
    VCLabel* m_rNumLabel { nullptr };
    VCHTMLViewer* m_top10Viewer { nullptr };
    VCHTMLViewer* m_headingViewers[5] {};
    VCHTMLViewer* m_hintViewers[5] {};
    VCHTMLViewer* m_descriptions[3] {};
    VCButton* m_pageButtons[kPages] {};
    VCListBox* m_distribListBox { nullptr };
    VisualComponent* m_listPanel { nullptr };
    VisualComponent* m_listLinePanel { nullptr };
    VCListBox* m_listTitle { nullptr };
    VCHTMLViewer* m_nameViewer { nullptr };
    VCLabel* m_itemLabels[5] {};
    VCScrollBar* m_scrollBar { nullptr };
    VCListBox* m_supervisorListBox { nullptr };
    VCHTMLViewer* m_supervisorViewer { nullptr };
    VCHTMLViewer* m_supervisorTitleViewer { nullptr };
    ViewPageframeUI* m_owner { nullptr };
    std::vector<ShareholdingWeek> m_weeks;
    std::vector<std::unique_ptr<MajorHolderRow>> m_holderRows;
    ShareholdingScales m_scales;
};
