// The Kortiva induction screen's construction, control binding, showing,
// releasing and the stored line switches.
#include "screens/kortiva/AnalyseKVInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/settings/Profile.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/InductionScreenKit.h"
#include "screens/pageframe/Strat2ButtonStrip.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"

#include <cstdio>

namespace {

// Must stay eight characters long: CompleteSwitches writes into a copy of it at indexes 0 to 7. By
// default the first two characters are on and the six line switches off.
constexpr const char* kKortivaDefaultSwitches = "11000000";
constexpr size_t kKortivaSwitchChars = 8;
// Line switch i sits at character 2 + i, so the six switches fill characters 2 to 7.
constexpr size_t kKortivaFirstLineSwitch = 2;

} // namespace

namespace kortiva {

// Starts from the defaults and copies over only the valid characters, position by position: "0x1"
// gives "01100000", the 'x' leaving the default '1' in place. Characters past the eighth are
// ignored. The result always has eight characters, which lets LoadSwitches index it without a
// length check.
std::string CompleteSwitches(const std::string& stored)
{
    std::string text = kKortivaDefaultSwitches;
    for (size_t i = 0; i < kKortivaSwitchChars && i < stored.size(); ++i)
        if (stored[i] == '0' || stored[i] == '1')
            text[i] = stored[i];
    return text;
}

// The old line switches are dropped and only the first two characters survive: "01" with the first
// and last switch on gives "01100001".
std::string SwitchesText(const std::string& stored, const std::array<bool, 6>& on)
{
    std::string text = CompleteSwitches(stored).substr(0, kKortivaFirstLineSwitch);
    for (bool b : on)
        text += b ? '1' : '0';
    return text;
}

} // namespace kortiva

AnalyseKVInductionUI::AnalyseKVInductionUI(ViewPageframeUI* owner)
    : InductionChartScreen("AnalyseKVInductionUI", owner, kKinds)
{
    std::vector<RequestChain::Step> steps;
    // This order sets the chain positions and differs from the enum: StepHighLow has value 4 but
    // position 3, StepSignals value 3 but position 4. Address the chain through ChainIndex, never
    // by casting a Step.
    for (Step step : { StepCandles, StepCorporate, StepShareholding, StepHighLow, StepSignals })
        steps.push_back({ 0, [this, step] { return RunStep(step); } });
    loadChain.SetSteps(std::move(steps));
    loadChain.RetryFailures();
}

// Defined here rather than in the header because kindStripTracker is a unique_ptr to
// UI_ScrollCtrl, which the header only forward-declares; deleting it needs the complete type.
AnalyseKVInductionUI::~AnalyseKVInductionUI() = default;

const std::vector<std::string>& AnalyseKVInductionUI::RequiredControls()
{
    // Built once, on the first call. The numbered names use the same constants as the loops in
    // BindControls, so changing a count there changes what the layout must supply.
    static const std::vector<std::string> names = screen_kit::WithNumbered(
        { "BgPanel",       "InformationButton",     "ChartPanel",           "VolumePanel",
          "SeperatePanel", "SeperatePanel1",        "TrianglePanel",        "NumLabel",
          "DateLabel",     "MarkLabel",             "XPanel",               "YPanel",
          "XLabel",        "YLabel",                "NoDataLabel",          "SupportPanel",
          "SupportLabel",  "CheckPanel",            "ScrollBar2",           "FullButton",
          "FullBasePanel", "FullChartPanel",        "FilterPanel",          "ScrollBar0",
          "FuncPanel",     "ScrollBar3",            "FuncSelectButton",     "FuncOpenButton",
          "FuncListBox",   "ItemListPanel",         "BoardPanel",           "TriggerPanel",
          "LinePanel",     "TriggerLabel",          "NameLabel",            "TimeLabel",
          "MessageLabel",  "StateLabel",            "PriceLabel",           "DecLabel",
          "NoneLabel",     "ScrollBar1",            "StrategyButton",       "OpenButton",
          "GroupListBox",  "SubDescriptionViewer0", "SubDescriptionViewer1" },
        { { "BitCheckBox%d", kLineSwitches }, { "FuncButton%d", kKinds }, { "LeftButton%d", 2 },
          { "RightButton%d", 2 }, { "FilterButton%d", kFilters } });
    return names;
}

// A control of another type than expected ends up null through dynamic_cast, so pointers are
// checked before use. The handlers stored below capture only `this`; capturing the local helpers
// by reference would leave them dangling once this method returns.
void AnalyseKVInductionUI::BindControls()
{
    screen_kit::ReportMissingControls(*this, RequiredControls());
    auto any = [this](const std::string& name) { return BindControl(*this, name); };
    auto button = [&](const std::string& name) { return dynamic_cast<VCButton*>(any(name)); };
    auto bar = [&](const std::string& name) { return dynamic_cast<VCScrollBar*>(any(name)); };
    BindSharedControls();
    m_informationButton = button("InformationButton");
    for (int32_t i = 0; i < kLineSwitches; ++i)
        m_bitCheckBoxes[i] = dynamic_cast<VCCheckBox*>(any(screen_kit::Numbered("BitCheckBox%d", i)));
    // The panel titles are drawn by the panels' painter, once per panel.
    if (m_subDescriptionViewers[1])
        m_subDescriptionViewers[1]->Visible = false;
    for (int32_t i = 0; i < kKinds; ++i)
        m_funcButtons[i] = button(screen_kit::Numbered("FuncButton%d", i));
    m_funcPanel = any("FuncPanel");
    m_scrollBar3 = bar("ScrollBar3");
    for (int32_t i = 0; i < 2; ++i) {
        m_leftButtons[i] = button(screen_kit::Numbered("LeftButton%d", i));
        m_rightButtons[i] = button(screen_kit::Numbered("RightButton%d", i));
    }

    // The strips draw their boxes and kind buttons themselves.
    for (VisualComponent* c : m_bitCheckBoxes)
        ShowControl(c, false);
    // Although hidden, these buttons still hold the chosen kind in their Down state, which
    // ChooseKind sets.
    for (VisualComponent* c : m_funcButtons)
        ShowControl(c, false);

    HookChartWindow(m_bitCheckBoxes, size_t(kLineSwitches));
    if (m_informationButton)
        m_informationButton->ClickHandler = [this](VisualComponent*) { OnInformationClick(); };
    if (m_fullButton)
        m_fullButton->ClickHandler = [this](VisualComponent*) { OnFullChartClick(); };
    // All nine buttons share one handler, which is given the clicked button as sender.
    for (VCButton* b : m_funcButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* sender) { OnKindButtonClick(sender); };
    screen_kit::HookStrip(
        m_funcPanel, [this](int32_t x, int32_t y) { OnKindStripPress(x, y); },
        [this](int32_t x, int32_t y) { OnKindStripDrag(x, y); },
        [this](int32_t x, int32_t y) { OnKindStripRelease(x, y); }, [this](VisualComponent* c) { PaintKindStrip(c); });
    // Arrow pair 0 moves with m_scrollBar2 and pair 1 with m_scrollBar3, so this has to follow the
    // binding of both bars and arrows.
    button_strip::HookArrows(m_leftButtons[0], m_rightButtons[0], m_scrollBar2);
    button_strip::HookArrows(m_leftButtons[1], m_rightButtons[1], m_scrollBar3);
    screen_kit::HookPicker(
        m_funcSelectButton, [this] { OnKindSelectClick(); }, m_funcListBox,
        [this](VisualComponent*) { OnKindListChoose(); });
    screen_kit::HookSignalList(
        m_itemListPanel, [this](VisualComponent* c) { PaintSignalRows(c); },
        { m_filterButtons[0], m_filterButtons[1], m_filterButtons[2] },
        [this](VisualComponent* sender) { SelectHistoryFilter(sender); }, m_strategyButton,
        [this] { OnKindFilterClick(); }, m_groupListBox, [this](VisualComponent*) { OnKindFilterChoose(); });
}

void AnalyseKVInductionUI::OnRelease()
{
    // cursorBar points into bars, so it is dropped before the vector is emptied; the same holds in
    // ResetData.
    cursorBar = nullptr;
    bars.clear();
    ReleaseDocuments();
}

void AnalyseKVInductionUI::RestartChain() { loadChain.Start(ChainIndex(StepCandles)); }

void AnalyseKVInductionUI::ResetData()
{
    cursorShown = false;
    userScrolled = false;
    cursorBar = nullptr;
    bars.clear();
    // Cleared before the chain restarts, so that a 401 from the earlier showing doesn't carry over
    // to the new requests.
    tokenRefused = false;
    RestartChain();
    ShowControl(m_informationButton, false);
    signalRows.clear();
    ClearMarksAndTexts();
}

void AnalyseKVInductionUI::LoadSwitches()
{
    const std::string stored = kortiva::CompleteSwitches(Profile::Current ? Profile::Current->ZorvaSwitchs : "");
    for (int32_t i = 0; i < kLineSwitches; ++i)
        if (m_bitCheckBoxes[i])
            m_bitCheckBoxes[i]->Checked = stored[kKortivaFirstLineSwitch + size_t(i)] == '1';
}

// Hiding only reaches the base class. Each showing discards the loaded bars and signals and starts
// the requests again from the candles, while lowerKind survives, so the panel kind chosen earlier
// is restored.
void AnalyseKVInductionUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    ResetData();
    // The casts give the braced list a single element type, without which the loop doesn't
    // compile.
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_strategyButton),
                                static_cast<VisualComponent*>(m_openButton), m_groupListBox })
        ShowControl(c, false);
    LoadSwitches();
    ChooseKind(lowerKind);
    ShowLoadingCaption();
}

// Exactly one button is down for a kind from 0 to 8. Any other value, such as -1, releases all of
// them but keeps the previous lowerKind, so lowerKind stays a valid index.
void AnalyseKVInductionUI::ChooseKind(int32_t kind)
{
    for (int32_t i = 0; i < kKinds; ++i)
        if (m_funcButtons[i])
            m_funcButtons[i]->Down = i == kind;
    if (kind >= 0 && kind < kKinds)
        lowerKind = kind;
}
