// The Kortiva induction screen's construction, control binding, showing,
// releasing and the stored line switches.
#include "screens/kortiva/AnalyseKVInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "engine/settings/Profile.h"
#include "engine/tables/StringPreset.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCLabel.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"

#include <cstdio>

namespace {

constexpr const char* kKortivaDefaultSwitches = "11000000";
constexpr size_t kKortivaSwitchChars = 8;
constexpr size_t kKortivaFirstLineSwitch = 2;
constexpr int32_t kKortivaLoadingText = 87;
constexpr int32_t kKortivaNoStockText = 88;

std::string KortivaNumbered(const char* pattern, int32_t i)
{
    char name[48];
    std::snprintf(name, sizeof name, pattern, int(i));
    return name;
}

} // namespace

namespace kortiva {

std::string CompleteSwitches(const std::string& stored)
{
    std::string text = kKortivaDefaultSwitches;
    for (size_t i = 0; i < kKortivaSwitchChars && i < stored.size(); ++i)
        if (stored[i] == '0' || stored[i] == '1')
            text[i] = stored[i];
    return text;
}

std::string SwitchesText(const std::string& stored, const std::array<bool, 6>& on)
{
    std::string text = CompleteSwitches(stored).substr(0, kKortivaFirstLineSwitch);
    for (bool b : on)
        text += b ? '1' : '0';
    return text;
}

} // namespace kortiva

AnalyseKVInductionUI::AnalyseKVInductionUI(ViewPageframeUI* owner)
    : CustomUI("AnalyseKVInductionUI"), pageFrame(owner)
{
    std::vector<RequestChain::Step> steps;
    for (Step step : { StepCandles, StepCorporate, StepShareholding, StepHighLow, StepSignals })
        steps.push_back({ 0, [this, step] { return RunStep(step); } });
    loadChain.SetSteps(std::move(steps));
    for (auto& doc : kindDocuments)
        doc = std::make_unique<HTMLDocument>();
}

AnalyseKVInductionUI::~AnalyseKVInductionUI() = default;

std::string AnalyseKVInductionUI::CurrentCode() const { return pageFrame ? pageFrame->CurrentCode() : std::string(); }

GameCenter* AnalyseKVInductionUI::CurrentCenter() const
{
    if (GameCenter* center = GetGameCenter(GameContext::Current()))
        return center;
    return MainFrameUI::DataCenter();
}

int32_t AnalyseKVInductionUI::WindowStart() const { return m_scrollBar0 ? std::max(0, m_scrollBar0->Position) : 0; }

HTMLDocument* AnalyseKVInductionUI::KindDocument(int32_t i) const
{
    return i >= 0 && i < kKinds ? kindDocuments[size_t(i)].get() : nullptr;
}

float AnalyseKVInductionUI::ChartWidth() const { return m_chartPanel ? float(m_chartPanel->Width) : 0.0f; }

const std::vector<std::string>& AnalyseKVInductionUI::RequiredControls()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = { "BgPanel",       "InformationButton", "ChartPanel",     "VolumePanel",
                                       "SeperatePanel", "SeperatePanel1",    "TrianglePanel",  "NumLabel",
                                       "DateLabel",     "MarkLabel",         "XPanel",         "YPanel",
                                       "XLabel",        "YLabel",            "NoDataLabel",    "SupportPanel",
                                       "SupportLabel",  "CheckPanel",        "ScrollBar2",     "FullButton",
                                       "FullBasePanel", "FullChartPanel",    "FilterPanel",    "ScrollBar0",
                                       "FuncPanel",     "ScrollBar3",        "FuncSelectButton", "FuncOpenButton",
                                       "FuncListBox",   "ItemListPanel",     "BoardPanel",     "TriggerPanel",
                                       "LinePanel",     "TriggerLabel",      "NameLabel",      "TimeLabel",
                                       "MessageLabel",  "StateLabel",        "PriceLabel",     "DecLabel",
                                       "NoneLabel",     "ScrollBar1",        "StrategyButton", "OpenButton",
                                       "GroupListBox",  "SubDescriptionViewer0", "SubDescriptionViewer1" };
        for (int32_t i = 0; i < kLineSwitches; ++i)
            n.push_back(KortivaNumbered("BitCheckBox%d", i));
        for (int32_t i = 0; i < kKinds; ++i)
            n.push_back(KortivaNumbered("FuncButton%d", i));
        for (int32_t i = 0; i < 2; ++i) {
            n.push_back(KortivaNumbered("LeftButton%d", i));
            n.push_back(KortivaNumbered("RightButton%d", i));
        }
        for (int32_t i = 0; i < kFilters; ++i)
            n.push_back(KortivaNumbered("FilterButton%d", i));
        return n;
    }();
    return names;
}

void AnalyseKVInductionUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    for (const std::string& name : RequiredControls())
        if (!FindControl(*this, name))
            std::fprintf(stderr, "ERROR: %s: layout %s lacks the control \"%s\"\n", ClassName().c_str(),
                         LayoutFileName().c_str(), name.c_str());
    BindControls();
    if (m_itemListPanel && m_scrollBar1)
        AddScrollRegion(m_itemListPanel, m_scrollBar1);
    if (m_scrollBar0)
        for (VisualComponent* region : { m_chartPanel, m_volumePanel, m_fullChartPanel })
            if (region)
                AddWheelRegion(region, m_scrollBar0);
}

void AnalyseKVInductionUI::BindControls()
{
    auto any = [this](const std::string& name) { return BindControl(*this, name); };
    auto button = [&](const std::string& name) { return dynamic_cast<VCButton*>(any(name)); };
    auto text = [&](const std::string& name) { return dynamic_cast<VCLabel*>(any(name)); };
    auto bar = [&](const std::string& name) { return dynamic_cast<VCScrollBar*>(any(name)); };
    m_bgPanel = any("BgPanel");
    m_informationButton = button("InformationButton");
    m_chartPanel = any("ChartPanel");
    m_volumePanel = any("VolumePanel");
    m_seperatePanel = any("SeperatePanel");
    m_seperatePanel1 = any("SeperatePanel1");
    m_trianglePanel = any("TrianglePanel");
    m_numLabel = text("NumLabel");
    m_dateLabel = text("DateLabel");
    m_markLabel = text("MarkLabel");
    m_xPanel = any("XPanel");
    m_yPanel = any("YPanel");
    m_xLabel = text("XLabel");
    m_yLabel = text("YLabel");
    m_noDataLabel = text("NoDataLabel");
    m_supportPanel = any("SupportPanel");
    m_supportLabel = text("SupportLabel");
    for (int32_t i = 0; i < kLineSwitches; ++i)
        m_bitCheckBoxes[i] = dynamic_cast<VCCheckBox*>(any(KortivaNumbered("BitCheckBox%d", i)));
    m_checkPanel = any("CheckPanel");
    m_scrollBar2 = bar("ScrollBar2");
    m_fullButton = button("FullButton");
    m_fullBasePanel = any("FullBasePanel");
    m_fullChartPanel = any("FullChartPanel");
    m_filterPanel = any("FilterPanel");
    m_scrollBar0 = bar("ScrollBar0");
    for (int32_t i = 0; i < 2; ++i)
        m_subDescriptionViewers[i] = dynamic_cast<VCHTMLViewer*>(any(KortivaNumbered("SubDescriptionViewer%d", i)));
    // The panel titles are drawn by the panels' painter, once per panel.
    if (m_subDescriptionViewers[1])
        m_subDescriptionViewers[1]->Visible = false;
    for (int32_t i = 0; i < kKinds; ++i)
        m_funcButtons[i] = button(KortivaNumbered("FuncButton%d", i));
    m_funcPanel = any("FuncPanel");
    m_scrollBar3 = bar("ScrollBar3");
    for (int32_t i = 0; i < 2; ++i) {
        m_leftButtons[i] = button(KortivaNumbered("LeftButton%d", i));
        m_rightButtons[i] = button(KortivaNumbered("RightButton%d", i));
    }
    m_funcSelectButton = button("FuncSelectButton");
    m_funcOpenButton = button("FuncOpenButton");
    m_funcListBox = any("FuncListBox");
    m_itemListPanel = any("ItemListPanel");
    m_boardPanel = any("BoardPanel");
    m_triggerPanel = any("TriggerPanel");
    m_linePanel = any("LinePanel");
    m_triggerLabel = text("TriggerLabel");
    m_nameLabel = text("NameLabel");
    m_timeLabel = text("TimeLabel");
    m_messageLabel = text("MessageLabel");
    m_stateLabel = text("StateLabel");
    m_priceLabel = text("PriceLabel");
    m_decLabel = text("DecLabel");
    m_noneLabel = text("NoneLabel");
    m_scrollBar1 = bar("ScrollBar1");
    for (int32_t i = 0; i < kFilters; ++i)
        m_filterButtons[i] = button(KortivaNumbered("FilterButton%d", i));
    m_strategyButton = button("StrategyButton");
    m_openButton = button("OpenButton");
    m_groupListBox = any("GroupListBox");

    // The strips draw their boxes and kind buttons themselves.
    for (VisualComponent* c : m_bitCheckBoxes)
        ShowControl(c, false);
    for (VisualComponent* c : m_funcButtons)
        ShowControl(c, false);

    for (VisualComponent* chart : { m_chartPanel, m_volumePanel, m_fullChartPanel }) {
        if (!chart)
            continue;
        chart->MouseMoveHandler = [this](VisualComponent*, int32_t x, int32_t y) { OnChartPointerMove(x, y); };
        chart->DoubleClickHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnChartDoubleClick(x, y);
        };
        if (chart == m_volumePanel)
            chart->PaintHandler = [this](VisualComponent* c) { PaintIndicatorPanels(c); };
        else
            chart->PaintHandler = [this](VisualComponent* c) { PaintChart(c); };
    }
    if (m_informationButton)
        m_informationButton->ClickHandler = [this](VisualComponent*) { OnInformationClick(); };
    if (m_fullButton)
        m_fullButton->ClickHandler = [this](VisualComponent*) { OnFullChartClick(); };
    for (VCCheckBox* box : m_bitCheckBoxes)
        if (box)
            box->ClickHandler = [this](VisualComponent*) { ApplyLineSwitches(); };
    if (m_checkPanel) {
        m_checkPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnCheckStripPress(x, y);
        };
        m_checkPanel->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) {
            if (c->Pressed)
                OnCheckStripDrag(x, y);
        };
        m_checkPanel->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnCheckStripRelease(x, y);
        };
        m_checkPanel->PaintHandler = [this](VisualComponent* c) { PaintCheckStrip(c); };
    }
    if (m_scrollBar0)
        m_scrollBar0->ChangeHandler = [this](VisualComponent*, const VCHandlerArgs&) { OnBarScroll(); };
    for (VCButton* b : m_funcButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* sender) { OnKindButtonClick(sender); };
    if (m_funcPanel) {
        m_funcPanel->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnKindStripPress(x, y);
        };
        m_funcPanel->MouseMoveHandler = [this](VisualComponent* c, int32_t x, int32_t y) {
            if (c->Pressed)
                OnKindStripDrag(x, y);
        };
        m_funcPanel->MouseUpHandler = [this](VisualComponent*, int32_t, int32_t x, int32_t y) {
            OnKindStripRelease(x, y);
        };
        m_funcPanel->PaintHandler = [this](VisualComponent* c) { PaintKindStrip(c); };
    }
    for (VCButton* b : m_leftButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* sender) { OnStripStartClick(sender); };
    for (VCButton* b : m_rightButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* sender) { OnStripEndClick(sender); };
    if (m_funcSelectButton)
        m_funcSelectButton->ClickHandler = [this](VisualComponent*) { OnKindSelectClick(); };
    if (m_funcListBox)
        m_funcListBox->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) { OnKindListChoose(); };
    if (m_itemListPanel)
        m_itemListPanel->PaintHandler = [this](VisualComponent* c) { PaintSignalRows(c); };
    for (VCButton* b : m_filterButtons)
        if (b)
            b->ClickHandler = [this](VisualComponent* sender) { SelectHistoryFilter(sender); };
    if (m_strategyButton)
        m_strategyButton->ClickHandler = [this](VisualComponent*) { OnKindFilterClick(); };
    if (m_groupListBox)
        m_groupListBox->MouseDownHandler = [this](VisualComponent*, int32_t, int32_t, int32_t) {
            OnKindFilterChoose();
        };
}

void AnalyseKVInductionUI::OnRelease()
{
    selectedBar = nullptr;
    bars.clear();
    // The viewer goes back to its own document before the kind documents go.
    if (VCHTMLViewer* viewer = m_subDescriptionViewers[1])
        if (viewer->GetDocument() != viewer->OwnDocument())
            viewer->SetDocument(viewer->OwnDocument(), true);
    for (auto& doc : kindDocuments)
        doc.reset();
}

void AnalyseKVInductionUI::RestartChain() { loadChain.Start(ChainIndex(StepCandles)); }

void AnalyseKVInductionUI::ResetData()
{
    selectionActive = false;
    keepScrollPosition = false;
    selectedBar = nullptr;
    bars.clear();
    markers.clear();
    resistancePrice = supportPrice = 0;
    tokenRefused = false;
    RestartChain();
    ShowControl(m_informationButton, false);
    signalRows.clear();
    for (VCHTMLViewer* viewer : m_subDescriptionViewers)
        if (viewer) {
            viewer->Document.clear();
            viewer->UpdateDocument(false, 0);
        }
    for (auto& doc : kindDocuments)
        if (doc)
            doc->ClearLines();
}

void AnalyseKVInductionUI::LoadSwitches()
{
    const std::string stored = kortiva::CompleteSwitches(Profile::Current ? Profile::Current->ZorvaSwitchs : "");
    for (int32_t i = 0; i < kLineSwitches; ++i)
        if (m_bitCheckBoxes[i])
            m_bitCheckBoxes[i]->Checked = stored[kKortivaFirstLineSwitch + size_t(i)] == '1';
}

void AnalyseKVInductionUI::OnShow(bool shown)
{
    CustomUI::OnShow(shown);
    if (!shown)
        return;
    ResetData();
    for (VisualComponent* c : { static_cast<VisualComponent*>(m_strategyButton),
                                static_cast<VisualComponent*>(m_openButton), m_groupListBox })
        ShowControl(c, false);
    LoadSwitches();
    ChooseKind(lowerKind);
    if (m_noDataLabel)
        m_noDataLabel->Caption = GetText(CurrentCode().empty() ? kKortivaNoStockText : kKortivaLoadingText);
}

void AnalyseKVInductionUI::ChooseKind(int32_t kind)
{
    for (int32_t i = 0; i < kKinds; ++i)
        if (m_funcButtons[i])
            m_funcButtons[i]->Down = i == kind;
    if (kind >= 0 && kind < kKinds)
        lowerKind = kind;
}
