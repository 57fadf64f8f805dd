// The Kortiva induction screen's legend and signal history entry points.
#include "screens/kortiva/AnalyseKVInductionUI.h"

#include "graphics/controls/VCButton.h"
#include "graphics/html/VCHTMLViewer.h"
#include "graphics/html/HTMLGrammar.h"

void AnalyseKVInductionUI::ShowBarLegend(const kortiva::InductionBar& bar, const kortiva::InductionBar*)
{
    VCHTMLViewer* viewer = m_subDescriptionViewers[0];
    if (!viewer)
        return;
    viewer->Document = { "<b>", HtmlEscape(bar.dateText2), "</b>" };
    viewer->UpdateDocument(false, 0);
}

void AnalyseKVInductionUI::LoadSignalHistory() { LayoutSignalHistory(); }

void AnalyseKVInductionUI::LayoutSignalHistory()
{
    const int32_t rowHeight = m_boardPanel ? m_boardPanel->Height : 0;
    int32_t y = 0;
    for (kortiva::SignalHistoryRow& row : signalRows) {
        row.height = rowHeight;
        row.y = y;
        if (row.visible)
            y += rowHeight;
    }
}

void AnalyseKVInductionUI::SelectHistoryFilter(VisualComponent* button)
{
    for (int32_t i = 0; i < kFilters; ++i) {
        if (!m_filterButtons[i])
            continue;
        m_filterButtons[i]->Down = m_filterButtons[i] == button;
        if (m_filterButtons[i] == button)
            filterIndex = i;
    }
    LayoutSignalHistory();
}
