// The bond K-line induction screen's data: the last step of the request
// chain (the bond's strategy record) and its reply, today's bar from the
// quotes, the ranges of the bars in view and the legends.
#include "screens/bondinduction/AnalyseCBInductionUI.h"

#include "chart/LegendTexts.h"
#include "datacenter/records/BondRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
#include "graphics/controls/VCButton.h"
#include "graphics/controls/VCListBox.h"
#include "graphics/controls/VCScrollBar.h"
#include "graphics/html/HTMLDocument.h"
#include "graphics/html/VCHTMLViewer.h"
#include "net/LumenfallStock.h"
#include "net/LumenfallStockStomp.h"
#include "net/RealtimeStockStore.h"
#include "screens/pageframe/ViewPageframeUI.h"
#include "ui/UIMessage.h"

#include <algorithm>

namespace {

constexpr int32_t kCbBondStrategyMessage = 317;
constexpr int32_t kCbChainNumber = 9;
constexpr int32_t kCbChainInteger = 16;

const char* CbColourOf(float value, float before)
{
    if (value > before)
        return legend::kUpColour;
    if (value < before)
        return legend::kDownColour;
    return legend::kFlatColour;
}

std::string CbNumber(float value) { return GetText(kCbChainNumber, value); }

} // namespace

bool AnalyseCBInductionUI::TakeLastStep(GameCenter& center)
{
    if (selectedBondId.empty())
        return false;
    if (triggerListBox)
        triggerListBox->SetItems({});
    bondStrategy = center.bondStrategies.FindByName(selectedBondId);
    if (bondStrategy) {
        BuildDescriptionCards();
        return false;
    }
    return center.RequestBondStrategy(selectedBondId, ClassName(), true);
}

bool AnalyseCBInductionUI::TakeOwnMessage(const UIMessage& message, int32_t r, bool& handled)
{
    if (message.id == GameCenter::kBondStrategyTokenMessage && r != 0) {
        // The token the refused strategy fetched: no one else fetches it
        // again, so the strategy is asked again with the backoff.
        if (chain.LastTokenFailed())
            ShowErrorCode(r);
        return true;
    }
    if (message.id != kCbBondStrategyMessage)
        return false;
    if (r == 0) {
        // The reply names its bond: another bond's record (a late reply
        // after a press on another bond) is not this card's.
        GameCenter* center = CurrentCenter();
        RefPtr<GameCenter::ConvertibleBondStrategy> record = center ? center->bondStrategy : nullptr;
        if (record && record->RecordKey() == selectedBondId) {
            bondStrategy = record;
            BuildDescriptionCards();
            chain.LastAnswered();
        }
    } else if (r == BondLoadChain::kUnauthorized) {
        // The fresh token asks again (the chain's token notice).
        if (GameCenter* center = CurrentCenter())
            center->RequestBondStrategyToken(ClassName());
    } else if (chain.LastFailed(r)) {
        // Asked again after a while: told the first time only.
        ShowErrorCode(r);
    }
    handled = true;
    return true;
}

// -- bars

void AnalyseCBInductionUI::UpdateTodayBar()
{
    if (!bondbars::ApplyTodayQuote(bars, CurrentCode(), bondQuote))
        return;
    if (selectionActive)
        SelectBarAtPointer();
}

void AnalyseCBInductionUI::UpdateScales()
{
    if (bars.empty())
        return;
    VisualComponent* panel = VisibleChartPanel();
    ranges = ComputeBondChartRanges(bars, FirstVisible(), visibleCount, panel ? panel->Height : 0);
}

void AnalyseCBInductionUI::BuildCandleLegend(int32_t index)
{
    VCHTMLViewer* viewer = subDescriptionViewers[0];
    if (!viewer || index < 0 || index >= int32_t(bars.size()))
        return;
    const BondBar& bar = bars[size_t(index)];
    const BondBar* previous = index > 0 ? &bars[size_t(index) - 1] : nullptr;
    const float before = previous ? previous->close : bar.open;
    auto value = [&](float v) {
        return std::string("<font color=") + CbColourOf(v, before) + ">" + CbNumber(v) + "</font> ";
    };
    std::string line = bar.dateText + "  " + value(bar.open) + value(bar.high) + value(bar.low) + value(bar.close);
    if (bar.bondClose > 0) {
        const float bondBefore = previous && previous->bondClose > 0 ? previous->bondClose : bar.bondOpen;
        line += std::string(" | <font color=") + CbColourOf(bar.bondClose, bondBefore) + ">" + CbNumber(bar.bondClose) +
                "</font>";
    }
    viewer->Document = { line };
    viewer->UpdateDocument(false, 0);

    // The legends of the bond's candles and of both volumes, laid out by the
    // stamp viewer of the indicator panel into their documents.
    VCHTMLViewer* stamp = subDescriptionViewers[1];
    if (!stamp)
        return;
    auto kindLine = [&](int32_t kind, const std::string& text) {
        if (HTMLDocument* doc = KindDocument(kind)) {
            stamp->SetDocument(doc, true);
            stamp->Document = { text };
            stamp->UpdateDocument(false, 0);
        }
    };
    HTMLDocument* shown = stamp->GetDocument();
    const std::string bondLine = bar.bondClose > 0
                                     ? CbNumber(bar.bondOpen) + " " + CbNumber(bar.bondHigh) + " " +
                                           CbNumber(bar.bondLow) + " " + CbNumber(bar.bondClose) + "  MA5 " +
                                           CbNumber(bar.bondMa5) + "  MA10 " + CbNumber(bar.bondMa10) + "  MA20 " +
                                           CbNumber(bar.bondMa20)
                                     : std::string("-");
    kindLine(0, bondLine);
    kindLine(1, GetText(kCbChainInteger, bar.volume));
    kindLine(15, GetText(kCbChainInteger, bar.bondVolume));
    stamp->SetDocument(shown, true);
    // Of the other kinds only the two shown are built; a kind chosen later
    // builds its own.
    legendBar = index;
    BuildKindLegend(upperKind);
    if (lowerKind != upperKind)
        BuildKindLegend(lowerKind);
}

void AnalyseCBInductionUI::BuildKindLegend(int32_t kind)
{
    VCHTMLViewer* stamp = subDescriptionViewers[1];
    HTMLDocument* doc = KindDocument(kind);
    if (!stamp || !doc || kind < 2 || kind > 14 || legendBar < 0 || legendBar >= int32_t(bars.size()))
        return;
    const BondBar& bar = bars[size_t(legendBar)];
    const BondBar* previous = legendBar > 0 ? &bars[size_t(legendBar) - 1] : nullptr;
    HTMLDocument* shown = stamp->GetDocument();
    stamp->SetDocument(doc, true);
    stamp->Document = { KindLegend(kind, bar, previous) };
    stamp->UpdateDocument(false, 0);
    stamp->SetDocument(shown, true);
}
