// The bond K-line induction screen: construction, control binding, the
// card and full layouts, the bond strip, zoom, candle selection and the
// flag rows.
#include "screens/bondinduction/AnalyseCBInductionUI.h"

#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/BondRecords.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StringPreset.h"
#include "engine/text/TextParse.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCObjectList.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/common/Chips2LabelValueRows.h"
#include "screens/convertiblebond/BondTabStamp.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/StripItem.h"
#include "ui/StripScroll.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int32_t kCbLoadingText = 87;
constexpr int32_t kCbNoStockText = 88;
// An expiry text shorter than this is not parsed, and its bond is listed without a date test.
constexpr size_t kCbExpiryChars = 10;

// These three read a missing control as 0, so the layout sums below need no null checks.
int32_t CbWidth(const VisualComponent* c) { return c ? c->Width : 0; }
int32_t CbLeft(const VisualComponent* c) { return c ? c->Left : 0; }
int32_t CbRight(const VisualComponent* c) { return c ? c->Left + c->Width : 0; }

// The integer a kind button's Hint starts with, 0 when none; a number
// outside the kinds is none too.
int32_t CbHintKind(const VisualComponent* button)
{
    if (!button)
        return 0;
    int32_t kind = 0;
    ParseIntPrefix(button->Hint, kind);
    // Falling back to 0 keeps the result a valid kind whatever the layout's Hint holds.
    return kind >= 0 && kind < AnalyseCBInductionUI::kKinds ? kind : 0;
}

void CbShowCaption(VCLabel* label, int32_t textId)
{
    if (label)
        label->Caption = GetText(textId);
}

} // namespace

AnalyseCBInductionUI::AnalyseCBInductionUI(ViewPageframeUI* owner, const char* className)
    : BondChartScreen(className, owner, kKinds, bondbars::BarForm::Induction)
{
}

AnalyseCBInductionUI::~AnalyseCBInductionUI() = default;

AnalyseCBInductionMiniUI::AnalyseCBInductionMiniUI(ViewPageframeUI* owner)
    : AnalyseCBInductionUI(owner, "AnalyseCBInductionMiniUI")
{
}

AnalyseCBInductionMiniUI::~AnalyseCBInductionMiniUI() = default;

// Counts the slots that hold a bar. With 100 bars, the first visible at 80 and 30 slots, only 20
// are filled; a position past the end gives 0.
int32_t AnalyseCBInductionUI::SlotsWithBars() const
{
    const int32_t left = int32_t(bars.size()) - FirstVisible();
    return std::max(0, std::min(visibleCount, left));
}

// Null when neither layout's chart is shown; callers must test for it.
VisualComponent* AnalyseCBInductionUI::VisibleChartPanel() const
{
    if (chartPanel && chartPanel->Visible)
        return chartPanel;
    if (fullChartPanel && fullChartPanel->Visible)
        return fullChartPanel;
    return nullptr;
}

const std::vector<std::string>& AnalyseCBInductionUI::RequiredControls()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = screen_kit::WithNumbered(
        { "BgPanel",     "ScrollBar0",     "SubDescriptionViewer0", "SubDescriptionViewer1", "TriggerListBox",
          "ChartPanel",  "FullChartPanel", "VolumePanel",           "FullVolumePanel",       "NumLabel",
          "DateLabel",   "MarkLabel",      "XPanel",                "YPanel",                "XLabel",
          "YLabel",      "NameLabel",      "TrianglePanel",         "SeperatePanel",         "SeperatePanel2",
          "GroupPanel",  "GroupButton",    "NoDataLabel",           "StartEdit",             "EndEdit",
          "EditLabel",   "FilterPanel",    "FullFilterPanel",       "FuncSelectButton",      "FuncOpenButton",
          "FuncListBox", "FuncPanel",      "ScrollBar3",            "LeftButton",            "RightButton",
          "CardViewer" },
        { { "FuncButton%d", kKinds } });
    return names;
}

// Finds the controls, hides those that the layout steps or painters show, then connects the
// handlers. The shared chart controls are bound first. A control that is missing or of another
// type becomes null through dynamic_cast, so later uses test the pointer.
void AnalyseCBInductionUI::BindControls()
{
    BindChartControls(*this);
    auto any = [this](const std::string& name) { return BindControl(*this, name); };
    fullChartPanel = any("FullChartPanel");
    fullVolumePanel = any("FullVolumePanel");
    noDataLabel = dynamic_cast<VCLabel*>(any("NoDataLabel"));
    fullFilterPanel = any("FullFilterPanel");
    for (size_t i = 0; i < kindButtons.size(); ++i)
        kindButtons[i] = dynamic_cast<VCButton*>(any(screen_kit::Numbered("FuncButton%d", int32_t(i))));
    triggerListBox = dynamic_cast<VCListBox*>(any("TriggerListBox"));

    // The stamps are drawn by the painters only; the panels of the other
    // layout show through the layout steps.
    for (VisualComponent* c : { fullChartPanel, fullVolumePanel, static_cast<VisualComponent*>(noDataLabel),
                                fullFilterPanel })
        ShowControl(c, false);
    for (VCButton* b : kindButtons)
        ShowControl(b, false);

    if (scrollBar0)
        scrollBar0->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnBarScroll(); };
    if (triggerListBox)
        triggerListBox->DrawItemHandler = [this](VisualComponent* list, const VCHandlerArgs& args) {
            DrawTriggerRow(list, args);
        };
    // The panels of both layouts get the same handlers, so ApplyChartLayout can switch between
    // them by visibility alone.
    screen_kit::HookCharts(
        { chartPanel, fullChartPanel }, { volumePanel, fullVolumePanel },
        [this](VisualComponent*, int32_t x, int32_t y) { OnChartPointerMove(x, y); },
        [this](int32_t x, int32_t y) { OnChartDoubleClick(x, y); }, [this](VisualComponent* c) { DrawMainChart(c); },
        [this](VisualComponent* c) { DrawSubCharts(c); });
    if (groupPanel) {
        groupPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t) { OnBondGroupPress(x); };
        groupPanel->PaintHandler = [this](VisualComponent* c) { DrawBondGroups(c); };
    }
    // The date edits sit in the filter bar; a press on them does nothing.
    for (VisualComponent* edit : { startEdit, endEdit })
        if (edit)
            edit->MouseDownHandler = [](VisualComponent*, int32_t, int32_t, int32_t) {};
    screen_kit::HookPicker(
        funcSelectButton, [this] { OnKindSelectClick(); }, funcListBox,
        [this](VisualComponent*) { OnKindListChoose(); });
    // The fixed buttons and the strip's buttons end in the same click handler, so a kind is chosen
    // the same way from either.
    for (VCButton* b : kindButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* sender) { OnKindButtonClick(sender); };
    HookKindStrip(*this, [this](VisualComponent* button) { OnKindButtonClick(button); }, false);
    screen_kit::AddWheelRegions(*this, scrollBar0, { chartPanel, volumePanel, fullChartPanel, fullVolumePanel });
}

// Assigning an empty RefPtr gives up this screen's reference to the strategy record.
void AnalyseCBInductionUI::ForgetBond() { bondStrategy = RefPtr<GameCenter::ConvertibleBondStrategy>(); }

int32_t AnalyseCBInductionUI::KindOfButton(const VCButton& button) const { return CbHintKind(&button); }

// Spreads the visible slots over the shown chart: 600 pixels and 60 slots give 10 each.
// visibleCount must be above 0. Without a visible panel the former spacing stays.
void AnalyseCBInductionUI::FitSlotWidth()
{
    if (VisualComponent* panel = VisibleChartPanel())
        barSpacing = float(panel->Width) / float(visibleCount);
}

// Drops everything that belongs to the bond shown: texts, bars, flags, quote feed, strategy
// record, card and selection. The request chain is restarted by the callers, which also lay the
// screen out again.
void AnalyseCBInductionUI::ClearShownData()
{
    screen_kit::ClearViewers({ subDescriptionViewers[0], subDescriptionViewers[1] });
    bars.clear();
    if (triggerListBox)
        triggerListBox->SetItems({});
    selectedBondId.clear();
    ReleaseBondFeed();
    bondStrategy = RefPtr<GameCenter::ConvertibleBondStrategy>();
    bondQuote = bondbars::BondDayQuote();
    ClearCard();
    // The loading text goes in first; ApplyChartLayout, run after this by both reload methods,
    // replaces it when there is no stock at all.
    CbShowCaption(noDataLabel, kCbLoadingText);
    chain.rebuildPending = false;
    selectionActive = false;
    keepPosition = false;
    pendingLegendBar = -1;
    selectedOffset = -1;
}

void AnalyseCBInductionUI::ReloadShown()
{
    ClearShownData();
    chain.Restart();
    // The layout must follow the clearing: for a stock, it rebuilds the bond tabs and sets
    // selectedBondId again.
    ApplyChartLayout();
}

void AnalyseCBInductionUI::ReloadStock()
{
    ClearShownData();
    chain.RestartAll();
    ApplyChartLayout();
}

void AnalyseCBInductionUI::OnResize(int32_t width, int32_t height)
{
    if (!IsLoaded())
        return;
    // The panels are placed first, since ApplyChartLayout takes its widths and edges from them.
    LayOutPanels(width, height, fullFilterPanel, fullChartPanel, fullVolumePanel);
    ApplyChartLayout();
}

// Chooses between the card layout, used when the stock has a bond to show, and the full layout,
// used otherwise. It then fits separator, scroll bars, kind strip and slot width to the choice, so
// it has to run again whenever the stock, the bond or the size changes.
void AnalyseCBInductionUI::ApplyChartLayout()
{
    bool card = false;
    if (CurrentCode().empty()) {
        CbShowCaption(noDataLabel, kCbNoStockText);
    } else {
        BuildBondGroups();
        card = !PageBondId().empty();
    }
    ShowControl(chartPanel, card);
    ShowControl(volumePanel, card);
    ShowControl(fullChartPanel, !card);
    ShowControl(fullVolumePanel, !card);
    ShowControl(cardViewer, card);
    // The flags stand in the card's column: the full layout's charts take it.
    ShowControl(triggerListBox, card);
    ShowControl(seperatePanel2, card);
    // Beside the card the line ends at the second separator; in the full layout it spans the whole
    // background.
    if (seperatePanel)
        seperatePanel->Width = card ? CbLeft(seperatePanel2) - CbLeft(bgPanel) : CbWidth(bgPanel);
    ShowControl(filterPanel, card);
    ShowControl(fullFilterPanel, !card);
    // The filter bar of the chosen layout gives the width and right edge that the controls below
    // follow.
    VisualComponent* reference = card ? filterPanel : fullFilterPanel;
    if (scrollBar0)
        scrollBar0->Width = CbWidth(reference);
    if (funcPanel)
        funcPanel->Width = std::max(0, CbRight(reference) - funcPanel->Left - CbWidth(rightButton));
    if (rightButton)
        rightButton->Left = CbRight(reference) - rightButton->Width;
    if (scrollBar3) {
        int32_t end = 0;
        if (!kindStrip.empty()) {
            const StripItem& last = kindStrip.back();
            // The scroll range ends a quarter of a button after the last item; an empty strip
            // leaves it at 0.
            end = last.x + last.width + CbWidth(leftButton) / 4;
        }
        strips::SetRange(scrollBar3, end, CbWidth(funcPanel));
    }
    // Comes after the visibility changes because FitSlotWidth measures the panel that is shown;
    // the test avoids a division by zero.
    if (visibleCount > 0)
        FitSlotWidth();
    // The number of bars that do not fit: 100 bars in 60 slots leave 40 positions, and 0 when all
    // fit.
    if (scrollBar0)
        scrollBar0->Max = std::max(int32_t(bars.size()) - visibleCount, 0);
}

// Lists the stock's bonds as tabs from the panel's right edge leftwards, then marks the page's
// bond. The time is read once, so every bond is measured against the same moment.
void AnalyseCBInductionUI::BuildBondGroups()
{
    bondGroups.clear();
    const std::string code = CurrentCode();
    const int32_t width = CbWidth(groupButton);
    int32_t used = 0;
    tm now {};
    GetTaiwanNow(now);
    PresetDB& table = ConvertibleBondPreset::Table();
    for (BasePreset* record = table.First(ConvertibleBondPreset::IsOfStock, code); record; record = table.Next()) {
        const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(record);
        if (!bond)
            continue;
        if (bond->expiryDate.size() >= kCbExpiryChars) {
            tm expiry {};
            ParseDateTimePrefix(bond->expiryDate, expiry);
            tm at = now;
            if (SecondsBetween(at, expiry) > 0)
                continue;
        }
        BondGroupEntry entry;
        entry.width = width;
        // In a panel 400 wide with tabs of 80, the tabs stand at 320, 240 and 160. Only listed
        // bonds add to the used width, so a skipped one leaves no gap.
        entry.x = CbWidth(groupPanel) - (used + width);
        entry.label = bond->name;
        entry.bondId = bond->cbId;
        used += width;
        bondGroups.push_back(std::move(entry));
    }
    selectedBondId = PageBondId();
    // An empty id selects no tab, even if a record's own id were empty.
    for (BondGroupEntry& entry : bondGroups)
        entry.selected = !selectedBondId.empty() && entry.bondId == selectedBondId;
}

void AnalyseCBInductionUI::DrawBondGroups(VisualComponent* panel)
{
    PaintBondTabStamps(groupButton, panel, bondGroups, &BondGroupEntry::label);
}

void AnalyseCBInductionUI::OnBondGroupPress(int32_t x)
{
    const std::string previous = selectedBondId;
    for (BondGroupEntry& entry : bondGroups)
        entry.selected = false;
    for (BondGroupEntry& entry : bondGroups)
        if (entry.x < x && x < entry.x + entry.width) {
            entry.selected = true;
            selectedBondId = entry.bondId;
            break;
        }
    // Pressing the tab already chosen changes nothing, so the feed and the requests are left
    // alone.
    if (selectedBondId == previous)
        return;
    // The previous bond's quote goes back to the pool; the next frames
    // subscribe the new one and fetch its K-line and strategy record.
    ReleaseBondFeed();
    // Emptied at once so that the old bond's prices are not taken for the new one's.
    bondQuote = bondbars::BondDayQuote();
    chain.ReloadBond();
}

// Zooms by changing the number of slots while the right edge stays in place. With 200 bars and 60
// shown from 100, the edge is 160; a delta of 10 leaves 50 slots, and the position becomes 110.
void AnalyseCBInductionUI::OnRegionWheel(VisualComponent*, int32_t x, int32_t y, float delta)
{
    if (bars.empty())
        return;
    const int32_t n = int32_t(bars.size());
    const int32_t position = FirstVisible();
    // Must be taken before visibleCount changes, as it fixes the edge to hold.
    const int32_t right = visibleCount + position;
    const int32_t wanted = int32_t(float(visibleCount) - delta);
    visibleCount = std::max(wanted, 0);
    // The count is limited to the bars there are, and only otherwise raised to the smallest zoom.
    // When there are fewer bars than that smallest zoom, the window can therefore have more slots
    // than bars.
    if (n < visibleCount)
        visibleCount = n;
    else if (wanted < kFewestZoomSlots)
        visibleCount = kFewestZoomSlots;
    FitSlotWidth();
    if (scrollBar0) {
        scrollBar0->Max = std::max(n - visibleCount, 0);
        scrollBar0->Position = std::max(0, std::min(right - visibleCount, scrollBar0->Max));
    }
    keepPosition = true;
    // The scales depend on which bars are visible, so they are updated after count and position
    // are final and before the crosshair is placed with them.
    UpdateScales();
    OnChartPointerMove(x, y); // the crosshair follows to the bar now under the pointer
}

void AnalyseCBInductionUI::SelectBarAtPointer()
{
    // Written as a negated comparison so that a spacing that is not a number is refused along with
    // zero, before the division below.
    if (bars.empty() || !(barSpacing > 0))
        return;
    // The slot under the pointer, kept on a bar: a zoom may show more slots
    // than there are bars, and the slot before the first is taken only when
    // such a bar exists.
    const int32_t first = FirstVisible();
    int32_t slot = int32_t(float(pointerX) / barSpacing);
    // The cast cuts towards zero, so a pointer slightly left of the chart would land in slot 0; it
    // is sent to the slot before it instead.
    if (pointerX < 0)
        slot = -1;
    // With the first bar at 0, slot -1 is raised to 0. With 5 bars from position 0, slot 8 is
    // lowered to 4, the last bar.
    slot = std::max(slot, -first);
    slot = std::min(slot, int32_t(bars.size()) - 1 - first);
    if (first + slot < 0)
        return;
    // Counted from the first visible bar, and set before SelectCandle, which is not passed the
    // slot. It can be -1 for a real bar just left of the window, so selectionActive tells whether
    // there is a selection.
    selectedOffset = slot;
    SelectCandle(&BondBar::dateText, barSpacing, ranges.priceTop, ranges.priceBottom);
    selectionActive = true;
    keepPosition = true;
}

void AnalyseCBInductionUI::DrawTriggerRow(VisualComponent* control, const VCHandlerArgs& args)
{
    DrawLabelValueRow(control, args, [&args](VCListBox& list, const std::string& text) {
        // A copy, so that the flag's colour and alignment do not change the list's own font.
        VCFontStyle font = list.Font;
        font.HAlign = VCFontStyle::ALIGN_LEFT;
        font.VAlign = VCFontStyle::VALIGN_MIDDLE;
        const uint32_t rgb = bondcard::FlagColour(text);
        // Splits the packed colour, red in the high byte, into fractions: 0xFF8000 becomes 1,
        // 0.502 and 0.
        font.TextColor = VCColor { float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                                   float(rgb & 0xFF) / 255.0f, 1 };
        list.Canvas.Font = font;
        // The y is the middle of the row, which fits the vertical alignment chosen above.
        list.Canvas.MoveTo(args.Rect.left + list.TextPadding, args.Rect.top + list.ItemHeight / 2);
        list.Canvas.DrawText(text);
    });
}
