/*
 * Builds analysis screens by class name from a registry of maker functions, and falls back to a
 * placeholder when no maker delivers one. Registration fills a single map; creation looks the
 * class up there and hands the page to its maker. The placeholder lays itself out only once it has
 * both a size and loaded controls, so creation and resizing may come in either order and both end
 * in the same fill step.
 */
#include "screens/pageframe/AnalysisScreens.h"

#include "graphics/controls/VCObject.h"
#include "graphics/controls/VCObjectList.h"
#include "ui/LayoutScaling.h"

#include <map>

namespace {

std::map<std::string, AnalysisScreenMaker>& Makers()
{
    // Built on the first call, so a maker registered during another file's static initialisation
    // finds the map ready.
    static std::map<std::string, AnalysisScreenMaker> makers;
    return makers;
}

VisualComponent* Find(UI& screen, const char* name)
{
    VCObject* entry = screen.Controls().FindByName(name);
    return entry ? entry->GetComponent() : nullptr;
}

} // namespace

const std::vector<const char*>& AnalysisClassNames()
{
    static const std::vector<const char*> names {
        "AnalyseRealtimeChartUI",     "AnalysePriceUI",           "AnalyseKlineUI",
        "AnalyseLegalUI",             "AnalyseMarginUI",          "AnalyseMainforceUI",
        "AnalyseDaytradeUI",          "AnalyseChipsUI",           "AnalyseShareholderUI",
        "AnalyseReportUI",            "AnalyseFluidUI",           "AnalyseCalendarUI",
        "AnalyseSupervisorUI",        "AnalyseInductionUI",       "AnalyseKUI",
        "AnalyseChartUI",             "AnalyseFullKUI",           "AnalysePlenRealtimeChartUI",
        "AnalysePlenInductionUI",     "AnalysePlenKamaUI",        "AnalysePlenChartUI",
        "AnalysePlenScoutUI",         "AnalyseVoxaRealtimeChartUI", "AnalyseVoxaChartUI",
        "AnalyseVoxaInductionUI",     "AnalyseVoxaWavebandUI",    "AnalyseCBInductionUI",
        "AnalyseBrokerUI",            "AnalyseKVInductionUI",     "AnalyseCBUI",
        "AnalyseQMInductionUI",       "AnalyseQMFluidUI",         "AnalyseFinanceUI",
        "AnalyseQMReportUI",          "AnalyseDailyUI",           "AnalyseCalculateUI",
        "AnalysePlenInductionMiniUI", "AnalyseVoxaInductionMiniUI", "AnalyseInductionMiniUI",
        "AnalyseKVInductionMiniUI",   "AnalyseCBInductionMiniUI", "AnalyseCBMiniUI",
        "AnalyseQMInductionMiniUI",   "AnalyseUnlistedChartUI",   "AnalyseUnlistedKlineUI",
    };
    return names;
}

void RegisterAnalysisScreenMaker(const std::string& className, AnalysisScreenMaker make)
{
    // A second registration under the same name replaces the earlier maker.
    Makers()[className] = std::move(make);
}

CustomUI* MakeAnalysisScreen(const std::string& className, ViewPageframeUI* owner)
{
    auto it = Makers().find(className);
    // An empty maker, or one that returns null, also ends at the placeholder.
    if (it != Makers().end() && it->second)
        if (CustomUI* screen = it->second(owner))
            return screen;
    return new AnalysisPlaceholderUI(className);
}

AnalysisPlaceholderUI::AnalysisPlaceholderUI(std::string className)
    : PlaceholderPageUI(std::move(className), "analysisplaceholderui.xml")
{
}

void AnalysisPlaceholderUI::OnCreate(UICreateContext& context)
{
    PlaceholderPageUI::OnCreate(context);
    // Without a usable BgPanel, the anchor stays as the base call left it.
    if (VCObject* anchor = Controls().FindByName("BgPanel"); anchor && anchor->GetComponent())
        context.anchor = anchor;
    // Applies a size that Resize stored before the controls were loaded.
    Fill();
}

void AnalysisPlaceholderUI::Resize(int32_t width, int32_t height)
{
    m_width = width;
    m_height = height;
    // Tells a real size of 0 from no size given yet.
    m_sized = true;
    Fill();
}

// The panel takes the given size and the name stays in its middle; the
// screen's position is the panel's top-left.
void AnalysisPlaceholderUI::Fill()
{
    if (!m_sized || !IsLoaded())
        return;
    VisualComponent* panel = Find(*this, "BgPanel");
    if (!panel)
        return;
    int32_t x = 0, y = 0;
    GetPosition(x, y);
    MoveControl(panel, x, y);
    panel->Width = m_width;
    panel->Height = m_height;
    if (VisualComponent* label = Find(*this, "NameLabel")) {
        label->Width = m_width;
        // Centres the label vertically: a height of 100 and a label height of 20 put it 40 below
        // y.
        MoveControl(label, x, y + (m_height - label->Height) / 2);
    }
    SetClientSize(m_width, m_height);
}
