// The convertible-bond analysis screen: construction, control binding, what
// a showing or a new stock empties, the bond tabs, the chain's last step,
// the bond quote notices and today's bar.
#include "screens/convertiblebond/AnalyseCBUI.h"

#include "datacenter/GameCenterSlot.h"
#include "datacenter/records/BondRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/ConvertibleBondPreset.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStockStomp.h"
#include "net/NydraStompClient.h"
#include "net/RealtimeStockStore.h"
#include "net/SubscribedStock.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "screens/stocklist/MyStockInfo.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIMessage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

AnalyseCBUI::AnalyseCBUI(ViewPageframeUI* owner)
    : BondChartScreen("AnalyseCBUI", owner, kKinds, bondbars::BarForm::Analysis)
{
}

AnalyseCBUI::~AnalyseCBUI() = default;

AnalyseCBMiniUI::AnalyseCBMiniUI(ViewPageframeUI* owner) : AnalyseCBUI(owner) { }

AnalyseCBMiniUI::~AnalyseCBMiniUI() = default;

int32_t AnalyseCBUI::ClampKind(int32_t kind) { return std::max(0, std::min(kind, kLastKind)); }

// With 100 bars, FirstVisible() at 80 and 30 slots, 20 slots hold a bar; a first index past the
// end of the list gives 0, not a negative count.
int32_t AnalyseCBUI::SlotsWithBars() const
{
    const int32_t left = int32_t(bars.size()) - FirstVisible();
    return std::max(0, std::min(visibleBarCount, left));
}

int32_t AnalyseCBUI::KindOfHint(const std::string& hint)
{
    const char* start = hint.c_str();
    char* end = nullptr;
    // strtol takes the leading digits and ignores the rest, so "3abc" is 3; end stays at start
    // when the text holds no number.
    const long kind = std::strtol(start, &end, 10);
    if (end == start)
        return 0;
    // Narrowed to -1..15 while still a long, since a value beyond int32_t could wrap into a valid
    // kind in the cast. "20" becomes 15 and then 14, "-7" becomes -1 and then 0.
    return ClampKind(int32_t(std::max<long>(std::min<long>(kind, kKinds), -1)));
}

const std::vector<std::string>& AnalyseCBUI::RequiredControls()
{
    // Built once, on the first call. The numbered part has 15 - 2 = 13 names, "FuncButton0" to
    // "FuncButton12".
    static const std::vector<std::string> names = screen_kit::WithNumbered(
        { "BgPanel",       "ScrollBar0",           "ChartPanel",     "VolumePanel", "TrianglePanel",
          "SeperatePanel", "SeperatePanel2",       "NumLabel",       "DateLabel",   "MarkLabel",
          "GroupPanel",    "GroupButton",          "XPanel",         "YPanel",      "XLabel",
          "YLabel",        "NameLabel",            "StartEdit",      "EndEdit",     "EditLabel",
          "FilterPanel",   "FuncSelectButton",     "FuncOpenButton", "FuncListBox", "BottomPanel",
          "FuncPanel",     "ScrollBar3",           "LeftButton",     "RightButton", "SubDescriptionViewer0",
          "CardViewer",    "SubDescriptionViewer1" },
        { { "FuncButton%d", kKinds - kFirstLowerKind } });
    return names;
}

void AnalyseCBUI::BindControls()
{
    BindChartControls(*this);
    // The cast gives null for a missing control as well as for one of another type, so kindButtons
    // may hold nulls and each is tested before a handler is set.
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    bottomPanel = BindControl(*this, "BottomPanel");
    for (size_t i = 0; i < kindButtons.size(); ++i)
        kindButtons[i] = button(screen_kit::Numbered("FuncButton%d", int32_t(i)));
    for (VCButton* b : kindButtons)
        ShowControl(b, false);

    if (scrollBar0)
        scrollBar0->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnBarScroll(); };
    screen_kit::HookCharts(
        { chartPanel }, { volumePanel }, [this](VisualComponent*, int32_t x, int32_t y) { OnChartPointerMove(x, y); },
        [this](int32_t x, int32_t y) { OnChartDoubleClick(x, y); }, [this](VisualComponent* c) { PaintChart(c); },
        [this](VisualComponent* c) { PaintIndicatorPanels(c); });
    if (groupPanel) {
        groupPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnBondTabPress(x, y);
        };
        groupPanel->PaintHandler = [this](VisualComponent* c) { PaintBondTabs(c); };
    }
    for (VisualComponent* edit : { startEdit, endEdit })
        if (edit)
            edit->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnDateEditPress(); };
    screen_kit::HookPicker(
        funcSelectButton, [this] { OnKindSelectClick(); }, funcListBox,
        [this](VisualComponent*) { OnKindListChoose(); });
    for (VCButton* b : kindButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* sender) { OnKindButtonClick(sender); };
    // The strip follows a drag: the tracker moves its hidden bar.
    HookKindStrip(*this, [this](VisualComponent* button) { OnKindButtonClick(button); }, true);
    screen_kit::AddWheelRegions(*this, scrollBar0, { chartPanel, volumePanel });
}

void AnalyseCBUI::ForgetBond() { currentBond = nullptr; }

// The kind comes from the button's Hint, not from its place in the strip, which is offset:
// "FuncButton0" stands for kind 2.
int32_t AnalyseCBUI::KindOfButton(const VCButton& button) const { return KindOfHint(button.Hint); }

// Needs a visibleBarCount above zero. A panel 600 wide with 30 slots gives 20 per bar; without a
// panel the width is 0.
void AnalyseCBUI::FitSlotWidth() { barWidth = float(chartPanel ? chartPanel->Width : 0) / float(visibleBarCount); }

// Leaves the zoom and the tabs alone; the callers deal with those. The chain restarts last, when
// the old bars, selection and quote are already gone.
void AnalyseCBUI::ClearShownData()
{
    screen_kit::ClearViewers({ subDescriptionViewers[0], subDescriptionViewers[1] });
    bars.clear();
    chain.rebuildPending = false;
    selectionActive = false;
    keepPosition = false;
    pendingLegendBar = -1;
    selectedOffset = -1;
    currentBond = nullptr;
    milestones = BondMilestones();
    bondQuote = bondbars::BondDayQuote();
    ClearCard();
    chain.Restart();
}

// Unlike ReloadStock, this also returns the zoom to BarsPerView(), which is 30 in the compact
// form. The count is set before the tabs load.
void AnalyseCBUI::ReloadShown()
{
    ClearShownData();
    visibleBarCount = BarsPerView();
    ReloadBondTabs();
}

void AnalyseCBUI::ReloadStock()
{
    ClearShownData();
    chain.RestartAll();
    ReloadBondTabs();
}

// The feed is released even when the page has no current stock; the tab row and selectedBondId
// then stay empty.
void AnalyseCBUI::ReloadBondTabs()
{
    selectedBondId.clear();
    ReleaseBondFeed();
    bondTabs.clear();
    if (pageFrame && pageFrame->CurrentStock())
        LoadBondTabs();
}

void AnalyseCBUI::LoadBondTabs()
{
    bondTabs.clear();
    const std::string code = CurrentCode();
    const int32_t width = groupButton ? groupButton->Width : 0;
    const int32_t right = groupPanel ? groupPanel->Width : 0;
    // Tabs run leftwards from the right edge: with a panel 400 wide and a button 80 wide, the
    // first stands at 320 and the second at 240. OnResize repeats this sum, so change both
    // together.
    int32_t used = 0;
    PresetDB& table = ConvertibleBondPreset::Table();
    // Next() takes no filter, so the table itself holds the running search; do not begin another
    // one on it inside this loop.
    for (BasePreset* record = table.First(ConvertibleBondPreset::IsOfStock, code); record; record = table.Next()) {
        const auto* bond = dynamic_cast<const ConvertibleBondPreset*>(record);
        if (!bond)
            continue;
        BondTab tab;
        tab.width = width;
        tab.x = right - used - width;
        tab.name = bond->name;
        tab.code = bond->cbId;
        used += width;
        bondTabs.push_back(std::move(tab));
    }
    selectedBondId = PageBondId();
    for (BondTab& tab : bondTabs)
        tab.selected = tab.code == selectedBondId;
}

// -- the loading chain

bool AnalyseCBUI::TakeLastStep(GameCenter&)
{
    BuildDescriptionCards();
    return false;
}

bool AnalyseCBUI::TakeOwnMessage(const UIMessage& message, int32_t, bool&)
{
    switch (message.id) {
    case QuoteMessage::kQuote:
        // The empty test keeps a notice without text from matching while no bond is subscribed.
        // Notices for other bonds change nothing but still return true. The legend comes last so
        // that it reads the updated bar.
        if (!subscribedBond.empty() && message.Text() == subscribedBond) {
            BuildDescriptionCards();
            UpdateTodayBar();
            ShowLastBarLegend();
        }
        return true;
    case FeedMessage::kStockError:
        // The pool's connection closed: the next update subscribes again.
        subscribedBond.clear();
        return true;
    case UIMessageId::DailyReset:
        // The chain starts again as on the other screen; the pool's
        // subscriptions ended with the day.
        subscribedBond.clear();
        return false;
    default:
        return false;
    }
}

// -- bars

void AnalyseCBUI::UpdateTodayBar()
{
    if (bars.empty())
        return;
    bondbars::ApplyTodayQuote(bars, CurrentCode(), bondQuote);
    // The quote may have appended a bar, so the ranges follow it. The selection is redone last
    // because SelectBarAtPointer passes priceTop and priceBottom on to SelectCandle.
    UpdateScales();
    if (selectionActive)
        SelectBarAtPointer();
}
