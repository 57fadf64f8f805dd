// The bond K-line induction screen's data: the request chain stepped by the
// frame update, the bond's quote subscription, the replies and the page
// frame's notices, and the bars built from the data center's lists with
// today's bar from the quotes and the ranges of the bars in view.
#include "screens/bondinduction/AnalyseCBInductionUI.h"

#include "chart/LegendTexts.h"
#include "datacenter/records/BondRecords.h"
#include "datacenter/records/InstitutionalRecords.h"
#include "datacenter/records/KBarRecords.h"
#include "datacenter/records/ShareholdingRecords.h"
#include "engine/tables/StringPreset.h"
#include "globalfunc/TaiwanTime.h"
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

constexpr int32_t kCbDays = 999;
constexpr size_t kCbEnoughCandles = 31;
constexpr float kCbNextFrame = 0.001f;
constexpr float kCbBondKLineDelay = 0.1f;
constexpr float kCbStrategyTokenDelay = 5.0f;
constexpr int32_t kCbUnauthorized = 401;
constexpr int32_t kCbBondStrategyMessage = 317;
constexpr int kCbOpenHour = 9;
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

template<typename Row>
bool AnalyseCBInductionUI::Holds(const RecordList<Row>& list, const std::string& key, size_t fewest)
{
    RefMutexLock lock(list.mutex());
    return !key.empty() && list.Key() == key && list.Records().size() >= fewest && !list.Records().empty();
}

void AnalyseCBInductionUI::Update(float dt)
{
    CustomUI::Update(dt);
    UpdateStripArrows();
    if (dataPending) {
        LoadBars();
        bondKLineTimer = kCbBondKLineDelay;
        dataPending = false;
    }
    if (!CurrentCode().empty())
        StepChain(dt);
    if (pendingLegendBar >= 0) {
        const int32_t index = pendingLegendBar;
        pendingLegendBar = -1;
        if (index < int32_t(bars.size()))
            BuildCandleLegend(index);
    }
}

void AnalyseCBInductionUI::StepChain(float dt)
{
    GameCenter* center = CurrentCenter();
    if (!center)
        return;
    const std::string code = CurrentCode();
    const std::string tag = ClassName();
    auto expired = [dt](float& timer) {
        if (!(timer > 0))
            return false;
        timer -= dt;
        return timer <= 0;
    };
    if (expired(stockKLineTimer)) {
        if (Holds(center->dailyKLine, code, kCbEnoughCandles))
            corporateTimer = dt;
        else
            center->RequestDailyKLine(code, kCbDays, true, false, tag);
    }
    if (expired(bondKLineTimer)) {
        if (!selectedBondId.empty() && Holds(center->dailyKLine, code, kCbEnoughCandles))
            center->RequestBondKLine(selectedBondId, kCbDays, true, tag);
    }
    if (expired(corporateTimer)) {
        if (!Holds(center->corporateData, code, 1))
            center->RequestCorporateData(code, kCbDays, true, false, tag);
        else
            indicatorTimer = dt;
    }
    if (expired(indicatorTimer)) {
        if (!Holds(center->indicators, code, 1))
            center->RequestIndicatorData(code, kCbDays, true, tag);
        else
            strategyTimer = dt;
    }
    if (expired(strategyTimer)) {
        if (!selectedBondId.empty()) {
            if (triggerListBox)
                triggerListBox->SetItems({});
            bondStrategy = center->bondStrategies.FindByName(selectedBondId);
            if (bondStrategy)
                BuildBondDescription();
            else
                center->RequestBondStrategy(selectedBondId, tag, true);
        }
        dataPending = true;
    }
    if (bondSubscription.empty() && !selectedBondId.empty() &&
        LumenfallCBStockStomp::PoolSubscribe(selectedBondId, bondSubscription, m_feeds)) {
        BuildBondDescription();
        ApplyRealtimeQuote();
        ShowNewestLegend();
    }
}

void AnalyseCBInductionUI::TakeRefusal(int32_t result, bool requestToken)
{
    GameCenter* center = CurrentCenter();
    if (result == kCbUnauthorized) {
        if (!center)
            return;
        if (requestToken)
            center->RequestDataToken(true, std::string());
        else
            center->InvalidateDataToken();
    } else if (result != 0) {
        ShowErrorCode(result);
    }
}

void AnalyseCBInductionUI::OnMessage(UIMessage& message, bool& handled)
{
    if (!IsVisible())
        return;
    const int32_t r = int32_t(message.p1);
    switch (message.id) {
    case ViewPageframeUI::MsgStockShown:
        ClearShownData();
        stockKLineTimer = kCbNextFrame;
        bondKLineTimer = indicatorTimer = corporateTimer = strategyTimer = 0;
        ApplyChartLayout();
        break;
    case ViewPageframeUI::MsgStockShownAgain:
        stockKLineTimer = kCbNextFrame;
        indicatorTimer = corporateTimer = strategyTimer = 0;
        bondStrategy = RefPtr<GameCenter::ConvertibleBondStrategy>();
        break;
    case ViewPageframeUI::MsgQuoteRefreshed:
    case ViewPageframeUI::MsgTicksRefreshed:
        ApplyRealtimeQuote();
        ShowNewestLegend();
        break;
    case GameCenter::kKLineMessage:
        if (r == 0)
            corporateTimer = kCbNextFrame;
        else
            TakeRefusal(r, false);
        handled = true;
        break;
    case GameCenter::kBondKLineMessage:
        if (r == 0) {
            MergeBondKLine();
            ShowNewestLegend();
        } else {
            TakeRefusal(r, false);
        }
        handled = true;
        break;
    case GameCenter::kCorporateMessage:
        if (r == 0)
            indicatorTimer = kCbNextFrame;
        else
            TakeRefusal(r, false);
        handled = true;
        break;
    case GameCenter::kIndicatorDataMessage:
        if (r == 0)
            strategyTimer = kCbNextFrame;
        else
            TakeRefusal(r, true);
        handled = true;
        break;
    case GameCenter::kDataTokenMessage:
        if (r == 0) {
            stockKLineTimer = kCbNextFrame;
            indicatorTimer = corporateTimer = 0;
        } else {
            ShowErrorCode(r);
        }
        break;
    case GameCenter::kBondStrategyTokenMessage:
        if (r == 0)
            strategyTimer = kCbStrategyTokenDelay;
        break;
    case kCbBondStrategyMessage:
        if (r == 0) {
            // The reply names its bond: another bond's record (a late reply
            // after a press on another bond) is not this card's.
            GameCenter* center = CurrentCenter();
            RefPtr<GameCenter::ConvertibleBondStrategy> record = center ? center->bondStrategy : nullptr;
            if (record && record->RecordKey() == selectedBondId) {
                bondStrategy = record;
                BuildBondDescription();
            }
        } else if (r == kCbUnauthorized) {
            if (GameCenter* center = CurrentCenter())
                center->RequestBondStrategyToken(ClassName());
        } else {
            ShowErrorCode(r);
        }
        handled = true;
        break;
    case UIMessageId::DailyReset:
        stockKLineTimer = kCbNextFrame;
        bondKLineTimer = indicatorTimer = corporateTimer = strategyTimer = 0;
        break;
    default: break;
    }
    if (!handled)
        CustomUI::OnMessage(message, handled);
}

// -- bars

void AnalyseCBInductionUI::BuildBars()
{
    bars.clear();
    GameCenter* center = CurrentCenter();
    const std::string code = CurrentCode();
    if (center && !code.empty())
        bars = bondbars::Build(bondbars::RowsOf(center->dailyKLine, code), bondbars::RowsOf(center->corporateData, code),
                               bondbars::RowsOf(center->indicators, code));
    // The chosen bond's days the data center already holds join at once, so
    // a rebuild does not blank the bond's chart until its K-line reply.
    if (center && !selectedBondId.empty())
        bondbars::MergeBondRows(bars, bondbars::RowsOf(center->bondKLine, selectedBondId));
    ApplyRealtimeQuote();
}

void AnalyseCBInductionUI::LoadBars()
{
    BuildBars();
    if (bars.empty())
        return;
    BondIndicators::ComputeAll(bars);
    ShowNewestLegend();
    const int32_t n = int32_t(bars.size());
    visibleCount = std::min(BarsPerView(), n);
    if (VisualComponent* panel = VisibleChartPanel())
        barSpacing = float(panel->Width) / float(visibleCount);
    if (scrollBar0) {
        scrollBar0->Max = std::max(n - visibleCount, 0);
        if (!keepPosition || scrollBar0->Position > scrollBar0->Max)
            scrollBar0->Position = scrollBar0->Max;
    }
    ComputeVisibleRanges();
    SelectLowerKindButton(funcButtons[size_t(FindLowerKindButton(lowerKind))]);
}

void AnalyseCBInductionUI::MergeBondKLine()
{
    GameCenter* center = CurrentCenter();
    if (center && !selectedBondId.empty())
        bondbars::MergeBondRows(bars, bondbars::RowsOf(center->bondKLine, selectedBondId));
    ApplyRealtimeQuote();
    ComputeVisibleRanges();
}

void AnalyseCBInductionUI::ApplyRealtimeQuote()
{
    if (bars.empty() || !IsNowAtOrAfter(kCbOpenHour, 0))
        return;
    bondbars::StockDayQuote quote;
    if (bondbars::ReadStockDayQuote(CurrentCode(), quote))
        bondbars::ApplyQuote(bars, quote, bondQuote);
    BondIndicators::UpdateLast(bars);
    if (crosshairMode)
        SelectCandleAtPointer();
}

void AnalyseCBInductionUI::ComputeVisibleRanges()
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
        if (HTMLDocument* doc = LegendDocument(kind)) {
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
    HTMLDocument* doc = LegendDocument(kind);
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
