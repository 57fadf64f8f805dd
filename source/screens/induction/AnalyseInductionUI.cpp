// The induction screen's construction, control binding, per-frame legend and
// registration with the page frames.
#include "screens/induction/AnalyseInductionUI.h"

#include "datacenter/GameCenter.h"
#include "datacenter/GameCenterSlot.h"
#include "graphics/controls/UI_ScrollCtrl.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCCheckBox.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "screens/frame/MainFrameUI.h"
#include "screens/pageframe/AnalysisScreens.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/ControlBinding.h"
#include "ui/GameContext.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kInductionDeceleration = 2.0f;
constexpr float kInductionOverscrollShare = 0.2f;

} // namespace

AnalyseInductionUI::AnalyseInductionUI(ViewPageframeUI* owner) : CustomUI("AnalyseInductionUI"), pageFrame(owner)
{
    for (auto& doc : descriptionDocs)
        doc = std::make_unique<HTMLDocument>();
}

// Members go in reverse declaration order: the price labels, the description
// rows, the signal rows, the marks, the bars and the two strips, then the
// CustomUI part.
AnalyseInductionUI::~AnalyseInductionUI() = default;

void AnalyseInductionUI::OnCreate(UICreateContext& context)
{
    CustomUI::OnCreate(context);
    BindControls();
}

void AnalyseInductionUI::BindControls()
{
    auto any = [this](const std::string& name) { return BindControl(*this, name); };
    auto button = [&](const std::string& name) { return dynamic_cast<VCButton*>(any(name)); };
    auto bar = [&](const std::string& name) { return dynamic_cast<VCScrollBar*>(any(name)); };
    char name[32];
    m_bgPanel = any("BgPanel");
    m_chartPanel = any("ChartPanel");
    m_scrollBar0 = bar("ScrollBar0");
    m_xLabel = any("XLabel");
    m_yLabel = any("YLabel");
    for (int32_t i = 0; i < 2; ++i) {
        std::snprintf(name, sizeof name, "SubDescriptionViewer%d", i);
        m_subDescriptionViewers[i] = dynamic_cast<VCHTMLViewer*>(any(name));
    }
    for (int32_t i = 0; i < kSwitchBoxes; ++i) {
        std::snprintf(name, sizeof name, "BitCheckBox%d", i);
        m_bitCheckBoxes[i] = dynamic_cast<VCCheckBox*>(any(name));
    }
    for (int32_t i = 0; i < kFilterTabs; ++i) {
        std::snprintf(name, sizeof name, "FilterButton%d", i);
        m_filterButtons[i] = button(name);
    }
    m_strategyButton = button("StrategyButton");
    m_openButton = button("OpenButton");
    m_groupListBox = any("GroupListBox");
    m_itemListPanel = any("ItemListPanel");
    m_scrollBar1 = bar("ScrollBar1");
    m_boardPanel = any("BoardPanel");
    m_noneLabel = any("NoneLabel");
}

// The documents belong to the screen until its release.
void AnalyseInductionUI::OnRelease()
{
    for (int32_t i = 0; i < 2; ++i)
        if (m_subDescriptionViewers[i] && m_subDescriptionViewers[i]->GetDocument() != m_subDescriptionViewers[i]->OwnDocument())
            m_subDescriptionViewers[i]->SetDocument(m_subDescriptionViewers[i]->OwnDocument(), true);
    for (auto& doc : descriptionDocs)
        doc.reset();
}

void AnalyseInductionUI::Update(float seconds)
{
    CustomUI::Update(seconds);
    if (scrollCtrl)
        scrollCtrl->Update(seconds);
    if (pendingLegendBar) {
        const size_t at = *pendingLegendBar;
        pendingLegendBar.reset();
        // A rebuild may have shortened the bars meanwhile.
        if (at < bars.size())
            BuildLegend(bars[at], at > 0 ? &bars[at - 1] : nullptr);
    }
}

UI_ScrollCtrl* AnalyseInductionUI::GetScrollCtrl()
{
    if (!scrollCtrl) {
        scrollCtrl = std::make_unique<UI_ScrollCtrl>(this);
        scrollCtrl->SetDeceleration(kInductionDeceleration);
        int32_t width = 0, height = 0;
        if (Manager())
            Manager()->GetScreenSize(width, height);
        scrollCtrl->SetOverscroll(int32_t(kInductionOverscrollShare * float(height)));
    }
    return scrollCtrl.get();
}

GameCenter* AnalyseInductionUI::CurrentCenter() const
{
    if (GameCenter* center = GetGameCenter(GameContext::Current()))
        return center;
    return MainFrameUI::DataCenter();
}

int32_t AnalyseInductionUI::WindowStart() const { return m_scrollBar0 ? std::max(0, m_scrollBar0->Position) : 0; }

VisualComponent* AnalyseInductionUI::Control(const std::string& name) { return FindControl(*this, name); }

HTMLDocument* AnalyseInductionUI::DescriptionDoc(int32_t i) const
{
    return i >= 0 && i < kDescriptionDocs ? descriptionDocs[size_t(i)].get() : nullptr;
}

bool AnalyseInductionUI::SwitchOn(int32_t i) const
{
    const VCCheckBox* box = SwitchBox(i);
    return box && box->Checked;
}

float AnalyseInductionUI::ChartWidth() const { return m_chartPanel ? float(m_chartPanel->Width) : 0.0f; }

float AnalyseInductionUI::ChartHeight() const { return m_chartPanel ? float(m_chartPanel->Height) : 0.0f; }

void AnalyseInductionUI::SelectUpperPane(VisualComponent* list)
{
    if (auto* box = dynamic_cast<VCListBox*>(list))
        if (box->RowIndex >= 0)
            upperPane = box->RowIndex;
}

void RegisterInductionScreens()
{
    RegisterAnalysisScreenMaker("AnalyseInductionUI", [](ViewPageframeUI* owner) -> CustomUI* {
        return new AnalyseInductionUI(owner);
    });
}
