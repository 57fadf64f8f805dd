// The report screen's tab strip, kind switching, legends, info buttons,
// period windows, period choices and the wheel zoom.
#include "screens/report/AnalyseReportUI.h"

#include "engine/tables/StringPreset.h"
#include "engine/text/IntSplitter.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextParse.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "screens/frame/MainFrameUI.h"
#include "ui/ControlBinding.h"
#include "ui/UIManager.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace report_kinds {

// The constants ending in Text are text ids passed to GetText. The block for the kinds follows
// directly after the palette, so with nine kinds of six texts it covers 321 to 374.
constexpr int32_t kPaletteText = 320;
constexpr int32_t kFirstKindText = 321;
// Within a kind's six texts, offset 0 is the left title, 1 the left legend names, 2 the left
// palette indices, and 3 to 5 the same for the right side. Kind 2 therefore starts at 321 + 12 =
// 333 and has its right title at 336.
constexpr int32_t kTextsPerKind = 6;
constexpr int32_t kHintText = 16;
constexpr int32_t kLegendBoxes = 5;
constexpr float kStripDeceleration = 2.0f;
constexpr float kStripOverscrollShare = 0.2f;

// Holds control names, not pointers; they are looked up with Control() whenever a kind is shown or
// its windows are reset.
struct KindPlan {
    const char* leftPanel;
    const char* rightPanel; // null: no right chart
    const char* firstList;
    const char* secondList; // null: none
};

// The row number is the kind, which is also the number at the end of its FuncButton tab. The
// Select functions index rows 2, 5 and 8 directly, so reordering rows means changing those
// functions and the switches on the kind as well.
const KindPlan kPlans[AnalyseReportUI::kKinds] = {
    { "ChartPanel0", "RChartPanel1", "IncomeListBox", "EpsListBox" },
    { "RChartPanel0", nullptr, "YearDividListBox", "SeasonDividListBox" },
    { "RChartLPanel0", "ChartLPanel1", "LossListBox", "ProfitListBox" },
    { "ChartLPanel0", "ChartLPanel1", "ExpendListBox", "ContractListBox" },
    { "ChartLPanel0", "ChartLPanel1", "StockListBox", "ManageListBox" },
    { "ChartLPanel0", "RChartLPanel1", "FinanceListBox", "CashListBox" },
    { "RChartLPanel0", "RChartLPanel1", "DebtsListBox", "NetvalueListBox" },
    { "ChartLPanel0", "ChartLPanel1", "PerListBox", "PbrListBox" },
    { "ChartLPanel0", nullptr, "RewardListBox", nullptr },
};

// Panels that size chart c of a kind in the zoom.
const char* const kZoomPanels[AnalyseReportUI::kKinds][2] = {
    { "ChartPanel0", "RChartPanel1" }, { "RChartPanel0", "RChartPanel1" }, { "RChartPanel0", "ChartPanel1" },
    { "ChartPanel0", "ChartPanel1" },  { "ChartPanel0", "ChartPanel1" },   { "ChartPanel0", "RChartPanel1" },
    { "RChartPanel0", "RChartPanel1" }, { "ChartPanel0", "ChartPanel1" },  { "ChartPanel0", "ChartPanel1" },
};

// Order matters: the first four names belong to chart 0 and the last four to chart 1.
// OnRegionWheel relies on this when it computes the chart from the index.
const char* const kAllPanels[] = { "ChartPanel0", "ChartLPanel0", "RChartPanel0", "RChartLPanel0",
                                   "ChartPanel1", "ChartLPanel1", "RChartPanel1", "RChartLPanel1" };

std::string KindName(const char* stem, int32_t i) { return std::string(stem) + std::to_string(i); }

// A null or non-button control counts as not down, and so does a hidden button whose Down flag is
// still set, so a choice left on a hidden button is ignored.
bool IsDown(VisualComponent* c)
{
    auto* button = dynamic_cast<VCButton*>(c);
    return button && button->Visible && button->Down;
}

} // namespace report_kinds

using namespace report_kinds;

// -- tab strip

UI_ScrollCtrl* AnalyseReportUI::GetStripScroller()
{
    // Created on first use and kept. The screen height is read only at that moment: a height of
    // 1000 gives an overscroll of 200, and without a manager it is 0.
    if (!stripScroller) {
        stripScroller = std::make_unique<UI_ScrollCtrl>(this);
        stripScroller->SetDeceleration(kStripDeceleration);
        int32_t width = 0, height = 0;
        if (UIManager* manager = Manager())
            manager->GetScreenSize(width, height);
        stripScroller->SetOverscroll(int32_t(float(height) * kStripOverscrollShare));
    }
    return stripScroller.get();
}

void AnalyseReportUI::OnStripPress(int32_t, int32_t x, int32_t y) { GetStripScroller()->OnPress(x, y); }

void AnalyseReportUI::OnStripDrag(int32_t x, int32_t y) { GetStripScroller()->OnDrag(x, y); }

// Ends the gesture and, if the pointer hardly moved, treats it as a tap on a tab. The scroller
// gets the release first in either case, so a drag is finished properly before the early return.
void AnalyseReportUI::OnStripRelease(int32_t, int32_t x, int32_t y)
{
    UI_ScrollCtrl* scroller = GetStripScroller();
    scroller->OnRelease(x, y);
    if (scroller->Travelled > kTapTravel)
        return;
    auto* bar = dynamic_cast<VCScrollBar*>(Control("ScrollBar2"));
    const int32_t pos = bar ? bar->Position : 0;
    // Slots are stored in strip coordinates, so the scroll position is subtracted first. A slot at
    // 200 with width 80 and position 150 covers 50 to 130; both edges are excluded, so x from 51
    // to 129 hits it.
    for (const KindButtonSlot& slot : kindStrip)
        if (slot.x - pos < x && x < slot.x - pos + slot.width) {
            ShowKind(slot.button);
            return;
        }
}

void AnalyseReportUI::PaintKindStrip(VisualComponent* panel)
{
    if (!panel)
        return;
    auto* bar = dynamic_cast<VCScrollBar*>(Control("ScrollBar2"));
    const int32_t pos = bar ? bar->Position : 0;
    for (const KindButtonSlot& slot : kindStrip) {
        // Slots wholly outside the panel are skipped, while partly visible ones are still drawn.
        // For a width of 80 in a panel of 300, d may run from -79 to 299.
        const int32_t d = slot.x - pos;
        if (!slot.button || !(d < panel->Width && d + slot.width > 0))
            continue;
        // Centres the button vertically in the panel. The button's own Top is subtracted, so the
        // value passed is an offset from where the button already sits: panel Top 10 and Height 60
        // with button Top 5 and Height 40 give 10 + 10 - 5 = 15.
        slot.button->DrawAt(d, panel->Top + (panel->Height - slot.button->Height) / 2 - slot.button->Top);
    }
}

// -- kinds

void AnalyseReportUI::PlaceLegend(int32_t side, int32_t kind)
{
    const StringSplitter palette(GetText(kPaletteText), ',');
    // Points at the names text of this side, with the indices text right after it. Kind 2, right
    // side: 321 + 12 + 4 = 337 for names and 338 for indices.
    const int32_t base = kFirstKindText + kTextsPerKind * kind + (side == 0 ? 1 : 4);
    const StringSplitter names(GetText(base), ',');
    const IntSplitter indices(GetText(base + 1), ',');
    // Colours are appended here but read back by index from 0 further down, so the vector must be
    // empty on entry. ShowKind clears both sides before calling.
    std::vector<ColorRGBA>& colours = seriesColours[side];
    // A legend is cut at five names, at the first name without an index and
    // at the first index outside the palette.
    size_t count = std::min<size_t>({ names.Count(), indices.Count(), size_t(kLegendBoxes) });
    for (size_t i = 0; i < count; ++i) {
        const int32_t index = indices[i];
        if (index < 0 || size_t(index) >= palette.Count()) {
            count = i;
            break;
        }
        colours.push_back(ParseColor(palette[size_t(index)]));
    }
    VisualComponent* bg = Control("BgPanel");
    VisualComponent* first = Control("BitCheckBox0");
    // The left margin of the first box inside BgPanel doubles as the gap between boxes, on both
    // sides of the legend.
    const int32_t dx = first ? first->Left - (bg ? bg->Left : 0) : 0;
    const char* stem = side == 0 ? "BitCheckBox" : "RCheckBox";
    VCCheckBox* prev = nullptr;
    // Count was cut to the accepted colours above, so colours[i] exists for each box. A missing
    // box or an empty name ends the legend early, though the colours already stored stay.
    for (size_t i = 0; i < count; ++i) {
        auto* box = dynamic_cast<VCCheckBox*>(Control(KindName(stem, int32_t(i))));
        if (!box || names[i].empty())
            break;
        // The first box keeps its Left and each later one is chained to its predecessor. With prev
        // at 20, dx 10, full width 90 and Width 16, the next box lands at 20 + 10 + 90 + 4 = 124.
        if (prev)
            box->Left = prev->Left + dx + prev->GetFullWidth() + prev->Width / 4;
        // The first character of a name is a frame digit, not part of the caption: "2Total"
        // selects frame 2 and shows "Total". A character that is no digit leaves the mark
        // unchanged but is still cut from the caption.
        const int32_t frame = names[i][0] - '0';
        if (auto* bit = dynamic_cast<VCBitCheckBox*>(box)) {
            // The mark picture is a strip of equal frames; the digit picks one.
            if (frame >= 0 && frame <= 9)
                bit->Mark.U = float(frame) * bit->Mark.UW;
        }
        box->Checked = true;
        ShowControl(box, true);
        box->Caption = names[i].substr(1);
        // The caption is set and Update called before the next pass reads this box's full width
        // for its own position; keep that order.
        box->Update();
        const ColorRGBA& c = colours[i];
        box->MarkColor = VCColor { c.r, c.g, c.b, c.a };
        prev = box;
    }
}

// Lays the visible legend boxes out again with the same spacing as PlaceLegend, without touching
// captions or colours. Hidden boxes are skipped and leave no gap: with box 1 hidden, box 2 follows
// box 0. The first visible box of each side stays where it is.
void AnalyseReportUI::PlaceLegendBoxes()
{
    VisualComponent* bg = Control("BgPanel");
    VisualComponent* first = Control("BitCheckBox0");
    const int32_t dx = first ? first->Left - (bg ? bg->Left : 0) : 0;
    VCCheckBox* prev[2] = { nullptr, nullptr };
    for (int32_t i = 0; i < kLegendBoxes; ++i)
        for (int32_t side = 0; side < 2; ++side) {
            auto* box = dynamic_cast<VCCheckBox*>(Control(KindName(side == 0 ? "BitCheckBox" : "RCheckBox", i)));
            if (!box || !box->Visible)
                continue;
            box->Update();
            if (i >= 1 && prev[side])
                box->Left = prev[side]->Left + dx + prev[side]->GetFullWidth() + prev[side]->Width / 4;
            prev[side] = box;
        }
}

// Places the label one label height below the panel's bottom edge: panel Top 100 and Height 300
// with a label of 20 give Top 420. Without the panel the label keeps its position but is still
// shown and captioned.
void AnalyseReportUI::ShowUnder(const char* label, const char* panel, int32_t textId)
{
    VisualComponent* l = Control(label);
    VisualComponent* p = Control(panel);
    if (!l)
        return;
    if (p)
        l->Top = p->Top + p->Height + l->Height;
    ShowControl(l, true);
    if (auto* text = dynamic_cast<VCLabel*>(l))
        text->Caption = GetText(textId);
}

// Switches the screen to the kind of the given tab by hiding the controls of the other kinds,
// showing its own and then rebuilding the chart windows. The kinds share panels, labels and
// buttons, so the hiding has to come before any showing.
void AnalyseReportUI::ShowKind(VisualComponent* button)
{
    int32_t kind = -1;
    // Releases all tabs while looking for the pressed one. A button that is none of the tabs ends
    // the call here, with currentKind and the rest of the screen unchanged.
    for (int32_t k = 0; k < kKinds; ++k) {
        auto* tab = dynamic_cast<VCButton*>(Control(KindName("FuncButton", k)));
        if (!tab)
            continue;
        tab->Down = false;
        if (tab == button)
            kind = k;
    }
    if (kind < 0)
        return;
    // Must be set before RefreshChartWindows at the end, which picks rows and panels by it.
    currentKind = kind;
    auto* tab = dynamic_cast<VCButton*>(button);
    if (tab)
        tab->Down = true;

    auto show = [this](const std::string& name) { ShowControl(Control(name), true); };
    auto caption = [this](const std::string& name, const std::string& text) {
        if (auto* label = dynamic_cast<VCLabel*>(Control(name)))
            label->Caption = text;
    };
    for (const char* name : kAllPanels)
        HideReportControl(name, false);
    HideKindControls(false);
    // Season buttons are released as well as hidden, so each switch starts from the first choice,
    // even when the same tab is tapped again.
    for (int32_t i = 0; i < 3; ++i)
        for (const char* stem : { "SeasonLButton", "SeasonRButton" }) {
            HideReportControl(KindName(stem, i), false);
            if (auto* b = dynamic_cast<VCButton*>(Control(KindName(stem, i))))
                b->Down = false;
        }
    for (const KindPlan& plan : kPlans)
        for (const char* list : { plan.firstList, plan.secondList })
            if (list)
                HideReportControl(list, false);
    // Shown for each kind first; the cases for kinds 1 and 8 below hide some of them again, so
    // this must stay ahead of the switch.
    for (const char* name : { "ValueCheckBox0", "ValueCheckBox1", "ScrollBar0", "ScrollBar1" })
        show(name);

    // Info buttons: the tab's Hint names the info texts of its two lists.
    if (tab && !tab->Hint.empty()) {
        int32_t ids[2] = { 0, 0 };
        ParseIntPairPrefix(tab->Hint, ids);
        for (int32_t i = 0; i < 2; ++i)
            if (ids[i] >= 1)
                if (VisualComponent* info = Control(KindName("InfoButton", i))) {
                    // The text stored here becomes the button's Hint, whose leading number
                    // OnInfoButtonClick later reads as the id of the message to show.
                    info->Hint = GetText(kHintText, ids[i]);
                    ShowControl(info, true);
                }
    }
    // PlaceLegend only appends, so colours of the previous kind would otherwise be taken for the
    // new legend.
    seriesColours[0].clear();
    seriesColours[1].clear();
    SetDragScrollLocked(true);
    caption("LeftTitleLabel", GetText(kFirstKindText + kTextsPerKind * kind));
    caption("RightTitleLabel", GetText(kFirstKindText + kTextsPerKind * kind + 3));
    PlaceLegend(0, kind);
    PlaceLegend(1, kind);

    const KindPlan& plan = kPlans[kind];
    show(plan.leftPanel);
    if (plan.rightPanel)
        show(plan.rightPanel);
    // Shows the first count buttons of a group and presses number 0. As the group was released
    // above, exactly that choice is found when the rows are selected.
    auto downFirst = [this](const char* stem, int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            ShowControl(Control(KindName(stem, i)), true);
        if (auto* b = dynamic_cast<VCButton*>(Control(KindName(stem, 0))))
            b->Down = true;
    };
    switch (kind) {
    case 0:
        for (const char* name : { "ButtonPanel0", "ButtonPanel1", "SeperatePanel2", "SeperatePanel4", "Title0Label4",
                                  "Title0Label5", "Data0Label3", "Data0Label4", "Title1Label0", "Title1Label1",
                                  "Data1Label0", "Data1Label1" })
            show(name);
        caption("Title0Label4", GetText(301));
        caption("Title0Label5", GetText(302));
        caption("Title1Label0", GetText(306));
        caption("Title1Label1", GetText(307));
        break;
    case 1:
        HideReportControl("ValueCheckBox1", false);
        HideReportControl("ScrollBar1", false);
        ShowUnder("LTitleLabel0", "RChartPanel0", 316);
        for (const char* name : { "ButtonPanel0", "ButtonPanel2", "SeperatePanel0", "SeperatePanel1", "SeperatePanel3",
                                  "Title2Label0", "Title2Label1", "Data2Label0", "Data2Label1", "Title0Label0",
                                  "Title0Label1", "Title0Label2", "Data0Label0", "Data0Label1", "Data0Label2" })
            show(name);
        // Texts 311, 312 and 313 go to Title0Label0, 1 and 2.
        for (int32_t i = 0; i < 3; ++i)
            caption(KindName("Title0Label", i), GetText(311 + i));
        caption("Title2Label0", GetText(314));
        caption("Title2Label1", GetText(315));
        break;
    case 2:
    case 5:
        downFirst("SeasonLButton", 3);
        downFirst("SeasonRButton", 3);
        break;
    case 3: ShowUnder("LTitleLabel0", "ChartLPanel0", 317); break;
    case 4: ShowUnder("LTitleLabel1", "ChartLPanel1", 317); break;
    case 8: {
        // Two buttons only, matching the two choices that SelectKind8Rows looks through.
        downFirst("SeasonLButton", 2);
        ShowUnder("LTitleLabel0", "ChartLPanel0", 318);
        ShowUnder("RTitleLabel0", "ChartLPanel0", 317);
        VisualComponent* l = Control("LTitleLabel0");
        // ShowUnder adds each label's own height, so labels of different heights would end up on
        // different lines; the right one takes the left one's Top.
        if (VisualComponent* r = Control("RTitleLabel0"); r && l)
            r->Top = l->Top;
        HideReportControl("ValueCheckBox1", false);
        break;
    }
    default: break;
    }
    // The info button is lined up with the list it explains, whose Top can differ from kind to
    // kind.
    if (VisualComponent* list = Control(plan.firstList)) {
        ShowControl(list, true);
        if (VisualComponent* info = Control("InfoButton0"))
            info->Top = list->Top;
    }
    if (plan.secondList)
        if (VisualComponent* list = Control(plan.secondList)) {
            ShowControl(list, true);
            if (VisualComponent* info = Control("InfoButton1"))
                info->Top = list->Top;
        }
    // Comes last because it depends on currentKind and on which season buttons are down.
    RefreshChartWindows();
}

// Sends the main frame a warning message with the text whose id leads the button's Hint. A hint
// that yields no positive number sends nothing.
void AnalyseReportUI::OnInfoButtonClick(VisualComponent* button)
{
    if (!button)
        return;
    int32_t id = 0;
    ParseIntPrefix(button->Hint, id);
    if (id <= 0)
        return;
    UIMessage message = UIMessage::WithText(MainFrameUI::MsgPageWarning, GetText(id), 0);
    if (UIManager* manager = Manager())
        manager->SendMessage(message);
}

// -- period windows

void AnalyseReportUI::ResetPeriodWindow(const std::vector<SeriesRow>& rows, int32_t chart, VisualComponent* panel)
{
    // Empty rows leave the previous window, scroll bar and period width as they were. The chart
    // check keeps the two-entry arrays in range.
    if (rows.empty() || chart < 0 || chart > 1)
        return;
    const report_scale::Window w = report_scale::DefaultWindow(int32_t(rows.size()));
    visiblePeriods[chart] = w.visible;
    if (VCScrollBar* bar = ChartScrollBar(chart)) {
        bar->Max = w.max;
        bar->Position = w.position;
    }
    // Width of one period in the panel: 600 wide with 12 visible periods gives 50. A missing panel
    // gives 0.
    periodWidth[chart] = float(panel ? panel->Width : 0) / float(w.visible);
}

// Copies the rows of the first pressed, visible button into rows, leaving the choices intact for
// later switches. If none is pressed, rows keeps its contents, but the window is still reset. The
// argument choices must point to at least choiceCount vectors, and buttonFormat is a plain name
// stem that gets the number appended.
void AnalyseReportUI::ApplyChoice(const char* buttonFormat, std::vector<SeriesRow>* choices, int32_t choiceCount,
                                  std::vector<SeriesRow>& rows, int32_t chart, const char* panel)
{
    for (int32_t i = 0; i < choiceCount; ++i)
        if (IsDown(Control(KindName(buttonFormat, i)))) {
            rows = choices[i];
            break;
        }
    ResetPeriodWindow(rows, chart, Control(panel));
}

// The panel comes from the fixed row 2 of kPlans, not from currentKind; the other Select functions
// do the same with their own kind.
void AnalyseReportUI::SelectKind2LeftRows()
{
    ApplyChoice("SeasonLButton", kind2LeftChoices, 3, kind2LeftRows, 0, kPlans[2].leftPanel);
}

void AnalyseReportUI::SelectKind5RightRows()
{
    ApplyChoice("SeasonRButton", kind5RightChoices, 3, kind5RightRows, 1, kPlans[5].rightPanel);
}

void AnalyseReportUI::SelectKind2RightRows()
{
    ApplyChoice("SeasonRButton", kind2RightChoices, 3, kind2RightRows, 1, kPlans[2].rightPanel);
}

void AnalyseReportUI::SelectKind5LeftRows()
{
    ApplyChoice("SeasonLButton", kind5LeftChoices, 3, kind5LeftRows, 0, kPlans[5].leftPanel);
}

void AnalyseReportUI::SelectKind8Rows()
{
    ApplyChoice("SeasonLButton", kind8Choices, 2, kind8Rows, 0, kPlans[8].leftPanel);
}

// Resets the windows of the current kind to their defaults and redraws, so any zoom or scroll
// position is lost. Without a current code nothing changes.
void AnalyseReportUI::RefreshChartWindows()
{
    if (CurrentCode().empty())
        return;
    // For kinds without choices: resets the left window, and the right one only if the kind has
    // both right rows and a right panel.
    auto plain = [this](const std::vector<SeriesRow>& left, const std::vector<SeriesRow>* right) {
        const KindPlan& plan = kPlans[currentKind];
        ResetPeriodWindow(left, 0, Control(plan.leftPanel));
        if (right && plan.rightPanel)
            ResetPeriodWindow(*right, 1, Control(plan.rightPanel));
    };
    switch (currentKind) {
    case 0: plain(kind0LeftRows, &kind0RightRows); break;
    case 1: plain(kind1Rows, nullptr); break;
    case 3: plain(kind3LeftRows, &kind3RightRows); break;
    case 4: plain(kind4LeftRows, &kind4RightRows); break;
    case 6: plain(kind6LeftRows, &kind6RightRows); break;
    case 7: plain(kind7LeftRows, &kind7RightRows); break;
    // The kinds with choices start from their chosen rows.
    case 8: SelectKind8Rows(); break;
    case 2:
        SelectKind2LeftRows();
        SelectKind2RightRows();
        break;
    case 5:
        SelectKind5LeftRows();
        SelectKind5RightRows();
        break;
    default: break;
    }
    // Runs after the windows are set, so the writers work with the new visible counts, positions
    // and period widths.
    RunKindWriters();
}

// Any chart other than 0 counts as the right one. Kinds 1 and 8 have a single row set and return
// its size for either chart.
int32_t AnalyseReportUI::RowCount(int32_t chart) const
{
    const bool left = chart == 0;
    auto n = [](const std::vector<SeriesRow>& rows) { return int32_t(rows.size()); };
    switch (currentKind) {
    case 0: return n(left ? kind0LeftRows : kind0RightRows);
    case 1: return n(kind1Rows);
    case 2: return n(left ? kind2LeftRows : kind2RightRows);
    case 3: return n(left ? kind3LeftRows : kind3RightRows);
    case 4: return n(left ? kind4LeftRows : kind4RightRows);
    case 5: return n(left ? kind5LeftRows : kind5RightRows);
    case 6: return n(left ? kind6LeftRows : kind6RightRows);
    case 7: return n(left ? kind7LeftRows : kind7RightRows);
    case 8: return n(kind8Rows);
    default: return 0;
    }
}

int32_t AnalyseReportUI::ChartWidth(int32_t chart)
{
    // Keeps both indices inside kZoomPanels; an out-of-range value or a missing panel gives width
    // 0.
    if (currentKind < 0 || currentKind >= kKinds || chart < 0 || chart > 1)
        return 0;
    VisualComponent* panel = Control(kZoomPanels[currentKind][chart]);
    return panel ? panel->Width : 0;
}

// Makes the left season buttons act as a radio group: only the clicked one stays down. The refresh
// then copies its rows and resets the windows of both charts, not just the left one.
void AnalyseReportUI::OnLeftSeasonClick(VisualComponent* button)
{
    for (int32_t i = 0; i < 3; ++i)
        if (auto* b = dynamic_cast<VCButton*>(Control(KindName("SeasonLButton", i))))
            b->Down = b == button;
    RefreshChartWindows();
}

void AnalyseReportUI::OnRightSeasonClick(VisualComponent* button)
{
    for (int32_t i = 0; i < 3; ++i)
        if (auto* b = dynamic_cast<VCButton*>(Control(KindName("SeasonRButton", i))))
            b->Down = b == button;
    RefreshChartWindows();
}

// Scrolling changes neither the visible count nor the period width, so a redraw is enough and the
// windows are not reset.
void AnalyseReportUI::OnChartScroll() { RunKindWriters(); }

// Zooms the chart under the wheel and redraws. Only the chart the region belongs to changes; the
// other keeps its window.
void AnalyseReportUI::OnRegionWheel(VisualComponent* region, int32_t, int32_t, float delta)
{
    int32_t chart = -1;
    // The position in kAllPanels tells the chart: index 5 is c = 1, i = 1, so chart 1. A region
    // that is none of the panels is ignored.
    for (int32_t c = 0; c < 2; ++c)
        for (int32_t i = 0; i < 4; ++i)
            if (region && region == Control(kAllPanels[c * 4 + i]))
                chart = c;
    if (chart < 0)
        return;
    // A chart without rows has nothing to zoom, so it returns before the window is computed or
    // divided by.
    const int32_t rows = RowCount(chart);
    if (rows <= 0)
        return;
    const int32_t width = ChartWidth(chart);
    VCScrollBar* bar = ChartScrollBar(chart);
    // Without a scroll bar, range and position are taken as 0; the zoom still updates the visible
    // count and period width.
    report_scale::Window old { visiblePeriods[chart], bar ? bar->Max : 0, bar ? bar->Position : 0 };
    const report_scale::Window w = report_scale::ZoomWindow(rows, old, delta);
    visiblePeriods[chart] = w.visible;
    // Has to follow each change of the visible count so that the periods fill the width again: 600
    // wide going from 12 to 10 periods widens each from 50 to 60.
    periodWidth[chart] = float(width) / float(w.visible);
    if (bar) {
        bar->Max = w.max;
        bar->Position = w.position;
    }
    RunKindWriters();
}
