// The market K-line screen's sub-chart: the dispatcher and the painters of
// the eleven kinds (volume, KD with J, MACD, RSI, DMI, the three
// institutional amounts, ATR, BIAS and the breakout boxes), each drawn by
// the painters shared with the futures screens (BigKPainters.h).
#include "screens/marketkline/MarketBigKUI.h"
#include "screens/marketkline/BigKPainters.h"

std::string MarketBigKUI::VolumeLabel(int32_t value) const
{
    return bigk::VolumeAxisLabel(value, variant.volumeUnit);
}

std::string MarketBigKUI::AmountLabel(double thousands) { return bigk::AmountAxisLabel(thousands); }

void MarketBigKUI::PaintSubChart(VisualComponent* panel)
{
    if (!panel || bars.empty())
        return;
    bigk::PrepareSubChart(m_numLabel, panel);
    bigk::DispatchSubChart(*this, subChartKind, panel);
}


void MarketBigKUI::PaintForeignChart(VisualComponent* panel)
{
    bigk::PaintAmountChart(ChartStateNow(), panel, &BigKBar::foreignAmount, kScale.foreignMax, kScale.foreignMin);
}

void MarketBigKUI::PaintInvestmentChart(VisualComponent* panel)
{
    bigk::PaintAmountChart(ChartStateNow(), panel, &BigKBar::investmentAmount, kScale.investmentMax,
                           kScale.investmentMin);
}

void MarketBigKUI::PaintDealerChart(VisualComponent* panel)
{
    bigk::PaintAmountChart(ChartStateNow(), panel, &BigKBar::dealerAmount, kScale.dealerMax, kScale.dealerMin);
}
