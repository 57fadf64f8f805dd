// The convertible-bond analysis screen: construction, control binding, its
// life cycle, the loading chain stepped by the frame update, the replies and
// the page frame's notices, the bond's quote subscription and the bars.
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

namespace analysecb {

constexpr int32_t kPagesPerChart = 10;

} // namespace analysecb

AnalyseCBUI::AnalyseCBUI(ViewPageframeUI* owner) : CustomUI("AnalyseCBUI"), BondChartBase(owner)
{
    for (auto& doc : kindDocuments)
        doc = std::make_unique<HTMLDocument>();
}

AnalyseCBUI::~AnalyseCBUI() = default;

AnalyseCBMiniUI::AnalyseCBMiniUI(ViewPageframeUI* owner) : AnalyseCBUI(owner) { }

AnalyseCBMiniUI::~AnalyseCBMiniUI() = default;

int32_t AnalyseCBUI::ClampKind(int32_t kind) { return std::max(0, std::min(kind, kLastKind)); }

int32_t AnalyseCBUI::KindOfHint(const std::string& hint)
{
    const char* start = hint.c_str();
    char* end = nullptr;
    const long kind = std::strtol(start, &end, 10);
    if (end == start)
        return 0;
    return ClampKind(int32_t(std::max<long>(std::min<long>(kind, kKinds), -1)));
}

int32_t AnalyseCBUI::SlotsWithBars() const
{
    const int32_t left = int32_t(bars.size()) - FirstVisible();
    return std::max(0, std::min(visibleBarCount, left));
}

HTMLDocument* AnalyseCBUI::KindDocument(int32_t kind) const
{
    return kind >= 0 && kind < kKinds ? kindDocuments[size_t(kind)].get() : nullptr;
}

const std::vector<std::string>& AnalyseCBUI::RequiredControls()
{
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

void AnalyseCBUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    screen_kit::ReportMissingControls(*this, RequiredControls());
    BindControls();
    screen_kit::AddWheelRegions(*this, scrollBar0, { chartPanel, volumePanel });
}

void AnalyseCBUI::BindControls()
{
    BindChartControls(*this);
    auto button = [this](const std::string& name) { return dynamic_cast<VCButton*>(BindControl(*this, name)); };
    bottomPanel = BindControl(*this, "BottomPanel");
    for (int32_t i = 0; i < kKinds; ++i)
        kindButtons[size_t(i)] = button(screen_kit::Numbered("FuncButton%d", i));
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
}

void AnalyseCBUI::OnRelease()
{
    ReleaseBondFeed();
    currentBond = nullptr;
    selectedBar = -1;
    // The title stamp goes back to its own document before the kind documents go.
    screen_kit::RestoreOwnDocument(subDescriptionViewers[1]);
    for (auto& doc : kindDocuments)
        doc.reset();
    CustomUI::OnRelease();
}

void AnalyseCBUI::OnMessageBoxResult(const MessageBoxRequest&, int32_t) { }

void AnalyseCBUI::ClearShownData()
{
    screen_kit::ClearViewers({ subDescriptionViewers[0], subDescriptionViewers[1] });
    bars.clear();
    chain.rebuildPending = false;
    selectionActive = false;
    keepScrollPosition = false;
    selectedBar = -1;
    selectedOffset = -1;
    currentBond = nullptr;
    milestones = BondMilestones();
    liveQuote = bondbars::BondDayQuote();
    ClearCard();
    chain.Restart();
}

void AnalyseCBUI::ClickKindButtonOf(int32_t kind) { OnKindButtonClick(kindButtons[size_t(FindKindButton(kind))]); }

void AnalyseCBUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown) {
        // A hidden screen holds no bond quote.
        ReleaseBondFeed();
        return;
    }
    if (scrollBar0)
        scrollBar0->PageSize = (chartPanel ? chartPanel->Width : 0) / analysecb::kPagesPerChart;
    ClearShownData();
    visibleBarCount = BarsPerView();
    bondCode.clear();
    ReleaseBondFeed();
    bondTabs.clear();
    if (pageFrame && pageFrame->CurrentStock())
        LoadBondTabs();
    ClickKindButtonOf(lowerPanelKind);
}

void AnalyseCBUI::LoadBondTabs()
{
    bondTabs.clear();
    const std::string code = CurrentCode();
    const int32_t width = groupButton ? groupButton->Width : 0;
    const int32_t right = groupPanel ? groupPanel->Width : 0;
    int32_t used = 0;
    PresetDB& table = ConvertibleBondPreset::Table();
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
    bondCode = PageBondId();
    for (BondTab& tab : bondTabs)
        tab.selected = tab.code == bondCode;
}

// -- the loading chain

void AnalyseCBUI::Update(float dt)
{
    CustomUI::Update(dt);
    UpdateKindStripArrows();
    if (chain.TakeRebuild())
        RebuildChart();
    if (!CurrentCode().empty())
        StepChain(dt);
    if (selectedBar >= 0) {
        const int32_t index = selectedBar;
        selectedBar = -1;
        if (index < int32_t(bars.size()))
            ShowBarLegend(index, index - 1);
    }
}

void AnalyseCBUI::StepChain(float dt)
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    if (chain.Step(*center, CurrentCode(), bondCode, ClassName(), dt)) {
        BuildDescriptionCards();
        chain.rebuildPending = true;
    }
    if (BondLoadChain::SubscribeBond(bondCode, subscribedBond, m_feeds)) {
        BuildDescriptionCards();
        UpdateTodayBar();
        ShowLastBarLegend();
    }
}

void AnalyseCBUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t r = int32_t(message.p1);
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        ClearShownData();
        chain.RestartAll();
        ReleaseBondFeed();
        bondCode.clear();
        bondTabs.clear();
        if (pageFrame && pageFrame->CurrentStock())
            LoadBondTabs();
        break;
    case ViewPageframeUI::MsgStockShownAgain:
        chain.Restart();
        currentBond = nullptr;
        break;
    case ViewPageframeUI::MsgQuoteRefreshed:
    case ViewPageframeUI::MsgTicksRefreshed:
        UpdateTodayBar();
        ShowLastBarLegend();
        break;
    case QuoteMessage::kQuote:
        if (!subscribedBond.empty() && message.Text() == subscribedBond) {
            BuildDescriptionCards();
            UpdateTodayBar();
            ShowLastBarLegend();
        }
        break;
    case FeedMessage::kStockError:
        // The pool's connection closed: the next update subscribes again.
        subscribedBond.clear();
        break;
    case UIMessageId::DailyReset:
        chain.RestartAll();
        subscribedBond.clear();
        break;
    default:
        if (chain.TakeReply(*this, message.id, r, handled) == BondLoadChain::Reply::BondCandles) {
            MergeBondCandles();
            ShowLastBarLegend();
        }
        break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// -- bars

bool AnalyseCBUI::BuildBars()
{
    bars = bondbars::BuildWithHeldBond(CurrentCenter(), CurrentCode(), bondCode, bondbars::BarForm::Analysis);
    UpdateTodayBar();
    return true;
}

void AnalyseCBUI::RebuildChart()
{
    BuildBars();
    if (bars.empty())
        return;
    BondIndicators::ComputeAll(bars);
    ShowLastBarLegend();
    const int32_t n = int32_t(bars.size());
    visibleBarCount = std::min(BarsPerView(), n);
    barWidth = float(chartPanel ? chartPanel->Width : 0) / float(visibleBarCount);
    BondLoadChain::FitScroller(scrollBar0, n, visibleBarCount, keepScrollPosition);
    UpdateScales();
    ClickKindButtonOf(lowerPanelKind);
}

void AnalyseCBUI::MergeBondCandles()
{
    bondbars::MergeHeldBond(bars, CurrentCenter(), bondCode);
    UpdateTodayBar();
    UpdateScales();
}

void AnalyseCBUI::UpdateTodayBar()
{
    if (bars.empty())
        return;
    bondbars::ApplyTodayQuote(bars, CurrentCode(), liveQuote);
    UpdateScales();
    if (selectionActive)
        SelectBarAtPointer();
}

int32_t AnalyseCBUI::FindKindButton(int32_t kind) const
{
    for (int32_t i = 0; i < kKinds; ++i)
        if (kindButtons[size_t(i)] && KindOfHint(kindButtons[size_t(i)]->Hint) == kind)
            return i;
    return 0;
}

void AnalyseCBUI::ShowLastBarLegend()
{
    if (bars.empty())
        return;
    const int32_t last = int32_t(bars.size()) - 1;
    if (selectionActive && FirstVisible() + selectedOffset < last)
        return;
    ShowBarLegend(last, last - 1);
}

void AnalyseCBUI::SelectCandle()
{
    const int32_t index = FirstVisible() + selectedOffset;
    if (index < 0 || index >= int32_t(bars.size()))
        return;
    const BondBar& bar = bars[size_t(index)];
    selectedBar = index;
    constexpr size_t kLongLabel = 11;
    constexpr size_t kDateCut = 5; // "YYYY/" before the month and day
    if (yLabel)
        yLabel->Caption = GetText(9, bar.close);
    if (xLabel)
        xLabel->Caption = bar.dateText2.size() >= kLongLabel ? bar.dateText2.substr(kDateCut) : bar.dateText2;
    const float span = priceTop - priceBottom;
    crosshairX = int32_t((float(selectedOffset) + 0.5f) * barWidth);
    crosshairY = span > 0 ? int32_t((priceTop - bar.close) * float(chartPanel ? chartPanel->Height : 0) / span) : 0;
}
